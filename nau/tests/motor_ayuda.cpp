// Helpers shared by the engine tests.
#include "motor_ayuda.h"

#include <bit>
#include <cstdlib>

#include "alcance.h"
#include "busqueda.h"
#include "claves.h"
#include "evaluacion.h"
#include "geometria.h"
#include "profundizacion.h"
#include "referencia_motor.h"

// GoogleTest prints rows through this operator when a comparison of deepenings fails.
std::ostream& operator<<(std::ostream& os, const fila_de_profundidad& f) {
    return os << "{nodos " << f.nodos << ", score " << f.score << ", move " << f.move << "}";
}

// The queen takes both branches and joins the two reaches. Other pieces and empty squares enter
// neither and give 0. Squares held by the enemy count, being captures: a rook on a1 with its own
// king on e1 and nothing else near has a2 to a8 plus b1 to d1, 10 squares.
int movilidad(const tablero& board, int s) {
    const int c = board[s];
    const std::uint64_t ocupadas = geometria::ocupacion(board);
    const std::uint64_t propias = geometria::piezas_de(board, c > 0);
    std::uint64_t alcance = 0;
    const int tipo = std::abs(c);
    if (tipo == alfil || tipo == dama) alcance |= alcance_alfil(s, ocupadas);
    if (tipo == torre || tipo == dama) alcance |= alcance_torre(s, ocupadas);
    return std::popcount(alcance & ~propias);
}

bool posicion_anterior = false;

// Reads the globals principal and position_key, so both must describe the same position before the
// call. The comparison is strict: moves with equal keys give false both ways, as std::sort
// requires of a comparator.
bool ordenar(int a, int b) {
    const int* guardada = posicion_anterior ? busca(ultima_mejorjugada, position_key) : nullptr;
    const int recordada = guardada != nullptr ? *guardada : sin_jugada;
    return clave_de_orden(a, principal, recordada) > clave_de_orden(b, principal, recordada);
}

namespace {

// Live entries of a cache as an ordered map.
mejores_por_clave contenido(const cache_claves& c) {
    // Sorting by key makes the result independent of where the cache stores its entries, so it can
    // be compared directly with the reference engine's map.
    mejores_por_clave m;
    recorre(c, [&](std::uint64_t clave, int valor) { m[clave] = valor; });
    return m;
}

void vacia_todo() {
    vacia(valoraciones);
    vacia(evaluaciones);
    vacia(ultima_mejorjugada);
}

}  // namespace

std::vector<fila_de_profundidad> profundiza_motor(const tablero& inicio, int profundidad, int q,
                                                  modo_de_profundizar modo,
                                                  std::vector<mejores_por_clave>* recordadas) {
    vacia_todo();
    principal = inicio;
    // Not set back at the end: a caller that needs another quiescence depth afterwards must set
    // qprof again.
    qprof = q;
    std::vector<fila_de_profundidad> filas;
    // Runs right after each depth, while ultima_mejorjugada still holds what that depth left; the
    // next depth would overwrite it, so a copy is taken.
    const auto anota = [&](const profundidad_terminada& hecha) {
        filas.push_back({hecha.nodos, hecha.score, hecha.move});
        if (recordadas != nullptr) recordadas->push_back(contenido(ultima_mejorjugada));
        return true;
    };
    if (modo == modo_de_profundizar::turno) {
        profundiza(profundidad, anota);
    } else {
        // Calling busca_profundidad directly leaves the caches filled from one depth to the next
        // and goes on after a mate score.
        for (int d = 1; d <= profundidad; ++d)
            anota(busca_profundidad(d));
    }
    vacia_todo();
    return filas;
}

std::vector<fila_de_profundidad> profundiza_referencia(const tablero& inicio, int profundidad, int q,
                                                       modo_de_profundizar modo,
                                                       std::vector<mejores_por_clave>* recordadas) {
    referencia::reinicia();
    principal = inicio;
    referencia::qprof = q;
    std::vector<fila_de_profundidad> filas;
    for (int d = 1; d <= profundidad; ++d) {
        // The key is recomputed from principal before each depth, since the search starts from
        // this global and not from a key passed to it.
        position_key = calcula_key(principal);
        referencia::nodos = 0;
        const int score = referencia::search(principal, -999999999, 999999999, d);
        filas.push_back({referencia::nodos, score, referencia::mejormove[d]});
        if (recordadas != nullptr) recordadas->push_back(referencia::ultima_mejorjugada);
        if (modo == modo_de_profundizar::analisis) continue;
        // The remembered moves are not cleared here, so they still guide the move order of the
        // next depth.
        referencia::valoraciones.clear();
        referencia::evaluaciones.clear();
        // Mate scores are 500000 plus the remaining depth, with either sign, so this bound catches
        // both sides. A mate in one found at depth 1 scores 500000 and ends the loop with one row,
        // already stored above.
        if (score > 499999 || score < -499999) break;
    }
    referencia::reinicia();
    return filas;
}

const std::vector<posicion_de_prueba>& posiciones_de_prueba() {
    // Built once on the first call, so the returned reference stays valid for the tests that loop
    // over it.
    static const std::vector<posicion_de_prueba> posiciones = {
        {"inicial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"abierta", "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"},
        {"cerrada", "r1bq1rk1/pp2nppp/2n1p3/2ppP3/3P4/2PB1N2/PP3PPP/RNBQ1RK1 w - - 0 8"},
        {"tactica", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
        {"al_paso", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"},
        {"promociones", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1"},
        {"final_de_torres", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
        {"final_de_peones", "8/8/4k3/3p4/3P4/4K3/8/8 w - - 0 1"},
    };
    return posiciones;
}
