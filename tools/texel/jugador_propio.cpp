// A small self-contained player for the data generator: iterative deepening alpha-beta with a capture
// search over the rules' legal moves and the tournament evaluation, stopped by a node budget.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ataques.h"
#include "claves.h"
#include "evaluacion_torneo.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "jugador.h"

namespace {

// elige searches the root with busca at depth 1, 2, 3 and so on; each busca leaf hands over to
// capturas, which settles pending captures before trusting the evaluation. Scores are always for
// the side to move, so each level negates its child's result and swaps the bounds. Positions are
// copied for each move, so nothing is unmade. The jugador carries the node count, the stop flag
// and the key list, which elige must reset before searching.
constexpr int infinito = 1000000;
constexpr int mate = 100000;
constexpr int prof_capturas = 6;  // plies of the capture search
constexpr int prof_maxima = 64;

constexpr int valor_orden[7] = {0, 1, 3, 3, 5, 9, 20};

}  // namespace

struct jugador {
    cache_peones cache;
    std::vector<std::uint64_t> claves;  // the game's and the current line's keys
    long nodos = 0, limite = 0;
    bool parar = false;
};

// Defined here because the header only declares jugador, and delete needs the complete type.
void borra_jugador::operator()(jugador* j) const {
    delete j;
}

std::unique_ptr<jugador, borra_jugador> crea_jugador() {
    return std::unique_ptr<jugador, borra_jugador>(new jugador());
}

// Only the pawn cache outlives a move; elige resets the keys and counters itself.
void nueva_partida(jugador& j) {
    j.cache = cache_peones{};
}

namespace {

// A position on the search's stack: the board, its summary and its key, brought forward by make together.
struct nodo {
    tablero b;
    resumen_torneo r;
    std::uint64_t clave;
};

struct sigue_todo {
    sigue_resumen_torneo resumen;
    sigue_clave clave;
    void quita(int s, int c) { resumen.quita(s, c), clave.quita(s, c); }
    void pon(int s, int c) { resumen.pon(s, c), clave.pon(s, c); }
    void turno(std::int8_t t) { clave.turno(t); }
};

nodo tras(const nodo& n, int m) {
    nodo h = n;
    sigue_todo s{{h.r}, {h.clave}};
    makemove_con(m, h.b, s);
    return h;
}

// An en passant capture lands on an empty square, so it needs its own test.
bool es_captura(const tablero& b, int m) {
    return b[destino_de(m)] != 0 || promocion_de(m) != 0 || toma_al_paso(b[origen_de(m)], destino_de(m), b);
}

// Ordering value: promotions and the most valuable victim by the least valuable attacker first.
int orden(const tablero& b, int m) {
    const int victima = std::abs(b[destino_de(m)]);
    const int atacante = std::abs(b[origen_de(m)]);
    // Pawn takes queen gives 10*9 - 1 + 50 = 139, queen takes pawn 10 - 9 + 50 = 51. The 50 keeps
    // even king takes pawn (40) above quiet moves, which score 0.
    return 100 * promocion_de(m) +
           (victima != 0 ? 10 * valor_orden[victima] - valor_orden[atacante] + 50 : 0);
}

void ordena(const tablero& b, lista_movs& l, int primera) {
    std::stable_sort(l.begin(), l.end(), [&](int x, int y) {
        const int ox = x == primera ? infinito : orden(b, x), oy = y == primera ? infinito : orden(b, y);
        return ox > oy;
    });
}

int capturas(jugador& j, const nodo& n, int alfa, int beta, int prof) {
    ++j.nodos;
    const int estatico = evaluacion_torneo(n.b, n.r, &j.cache);
    if (estatico >= beta || prof == 0) return estatico;
    // The side to move may decline every capture, so the static value is a floor for the result.
    alfa = std::max(alfa, estatico);
    lista_movs l = gen_all_moves(const_cast<tablero&>(n.b), n.b[turno] == 1, false);
    lista_movs c;
    for (int m : l)
        if (es_captura(n.b, m)) c.push_back(m);
    ordena(n.b, c, -1);
    for (int m : c) {
        const int v = -capturas(j, tras(n, m), -beta, -alfa, prof - 1);
        if (v >= beta) return v;
        alfa = std::max(alfa, v);
    }
    return alfa;
}

int busca(jugador& j, const nodo& n, int prof, int alfa, int beta, int ply, int& mejor) {
    // The budget is tested only here, while capturas just counts, so a search can run somewhat
    // past the limit.
    if (j.nodos >= j.limite) j.parar = true;
    if (j.parar) return 0;
    // One earlier occurrence already scores as a draw. The root is exempt because it must yield a
    // move.
    if (ply > 0 && (n.b[contador_50] >= tope_cincuenta ||
                    std::find(j.claves.begin(), j.claves.end(), n.clave) != j.claves.end()))
        return 0;
    if (prof <= 0) return capturas(j, n, alfa, beta, prof_capturas);
    ++j.nodos;
    tablero& b = const_cast<tablero&>(n.b);
    lista_movs l = gen_all_moves(b, b[turno] == 1, false);
    // Adding ply makes nearer mates score higher: mated at ply 3 is -99997, at ply 5 -99995.
    if (l.empty()) return jaque(b, b[turno] == 1) ? -mate + ply : 0;
    ordena(n.b, l, mejor);
    j.claves.push_back(n.clave);
    int mejor_valor = -infinito;
    for (int m : l) {
        int sin_mejor = -1;
        const int v = -busca(j, tras(n, m), prof - 1, -beta, -alfa, ply + 1, sin_mejor);
        // Once stopped, v is a placeholder and must not be compared; the key pushed above is still
        // popped.
        if (j.parar) break;
        if (v > mejor_valor) {
            mejor_valor = v;
            if (ply == 0) mejor = m;
        }
        alfa = std::max(alfa, v);
        if (alfa >= beta) break;
    }
    j.claves.pop_back();
    return mejor_valor;
}

}  // namespace

resultado_jugador elige(jugador& j, const tablero& b, const std::vector<tablero>& anteriores, long nodos) {
    nodo raiz{b, resumen_torneo_de(b), calcula_key(b)};
    j.claves.clear();
    for (const tablero& a : anteriores)
        j.claves.push_back(calcula_key(a));
    j.nodos = 0;
    j.limite = nodos;
    j.parar = false;
    resultado_jugador r{};
    const int estatico = evaluacion_torneo(raiz.b, raiz.r, &j.cache);
    // With an open window the two are equal exactly when no capture line within six plies beats
    // standing still. These nodes count against the budget.
    r.tranquila = capturas(j, raiz, -infinito, infinito, prof_capturas) == estatico;
    lista_movs l = gen_all_moves(raiz.b, b[turno] == 1, false);
    // Fallback if the budget ends before depth 1 completes; b must have a legal move.
    r.jugada = l[0];
    for (int prof = 1; prof <= prof_maxima; ++prof) {
        int mejor = r.jugada;
        const int v = busca(j, raiz, prof, -infinito, infinito, 0, mejor);
        // An unfinished depth is discarded, keeping the last complete one's move and score.
        if (j.parar) break;
        r.jugada = mejor;
        r.puntos = v;
        if (std::abs(v) >= mate - prof_maxima) break;
    }
    return r;
}
