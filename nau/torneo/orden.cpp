// Move ordering of the tournament search: static exchange evaluation, histories and the staged selector.
#include "orden.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "alcance.h"
#include "generador_torneo.h"
#include "geometria.h"

namespace {

// Piece codes are signed, positive for white and negative for black, so the absolute value is the
// type alone; an empty square gives 0.
int tipo_en(const posicion_torneo& p, int casilla) {
    return std::abs(p.b[casilla]);
}

// The least valuable attacker of side blancas among atac: its type, and its square in casilla; 0 when
// none.
int menor_atacante(const posicion_torneo& p, std::uint64_t atac, bool blancas, int& casilla) {
    const int s = blancas ? 1 : -1;
    // The type codes are walked upwards, so the first non-empty mask holds the cheapest attacker,
    // and the king is tried only when nothing else can take. When several pieces of that type
    // attack, the lowest square is chosen.
    for (int tipo = peon; tipo <= rey; ++tipo) {
        const std::uint64_t m = atac & mascara_de(p, tipo * s);
        if (m != 0) {
            casilla = std::countr_zero(m);
            return tipo;
        }
    }
    return 0;
}

// History change with gravity: the more a score already says, the less a new result moves it.
void ajusta(std::int16_t& valor, int bono) {
    constexpr int tope = 16384;
    // The last term pulls the score back in proportion to its size. With valor 8192, a bonus of
    // 1600 adds 1600 - 800 and gives 8992, while -1600 gives 5792. At 16384 a further bonus
    // changes nothing, so repeated results cannot overflow the 16 bits.
    const int v = valor + bono - valor * std::abs(bono) / tope;
    valor = static_cast<std::int16_t>(std::clamp(v, -tope, tope));
}

// Bonus of a cut-off at depth prof.
int bono_de(int prof) {
    // Grows with the square of the depth up to the cap: depth 7 gives 1568, depth 8 would give
    // 2048 and is held at 1600.
    return std::min(32 * prof * prof, 1600);
}

constexpr int bits_correccion = 14;

// The correction table's entry for p's pawns and side to move.
std::size_t indice_correccion(const posicion_torneo& p) {
    return static_cast<std::size_t>(hash_de_peones(mascara_de(p, peon), mascara_de(p, -peon)) >>
                                    (64 - bits_correccion));
}

// The entry of the second correction table for p's pieces other than pawns, kings included.
std::size_t indice_correccion_piezas(const posicion_torneo& p) {
    std::uint64_t h = 0;
    for (int tipo = caballo; tipo <= rey; ++tipo)
        h = std::rotl(h, 9) ^ hash_de_peones(mascara_de(p, tipo), mascara_de(p, -tipo));
    return static_cast<std::size_t>(h >> (64 - bits_correccion));
}

// A correction entry is kept in 256ths of a centipawn, within 64 centipawns either way.
constexpr int grano_correccion = 256;
constexpr int tope_correccion = 64 * grano_correccion;

// What a quiet move of a knight or bishop, a rook or a queen (by type) gains in order when it leaves a
// square a cheaper rival piece attacks for one it does not, and loses when it moves into such an attack.
constexpr int bono_amenaza[7] = {0, 0, 6000, 6000, 10000, 16000, 0};

// The squares where a piece of type tipo stands attacked by a cheaper rival piece.
std::uint64_t amenaza_para(const amenazas_rivales& a, int tipo) {
    switch (tipo) {
        case caballo:
        case alfil:
            return a.peon;
        case torre:
            return a.menor;
        case dama:
            return a.torre;
        default:
            return 0;
    }
}

// Victim first, then the cheaper attacker; a queen promotion counts as taking a queen more.
int puntos_tactica(const posicion_torneo& p, int move) {
    // An empty destination means en passant or a promotion without capture; both are scored as
    // taking a pawn.
    const int victima = p.b[destino_de(move)] != 0 ? tipo_en(p, destino_de(move)) : peon;
    // The factor 8 is larger than any difference between two attacker codes, so the attacker only
    // decides between equal victims.
    const int extra = promocion_de(move) == dama ? 8 * dama : 0;
    return 8 * victima - tipo_en(p, origen_de(move)) + extra;
}

// Index of the largest score among s.puntos[s.siguiente .. n), swapped to s.siguiente; the move it
// names is returned and s.siguiente moves past it.
int toma_mejor(selector_jugadas& s) {
    // Needs s.siguiente < s.movs.n. One selection step per call leaves the remaining moves
    // unsorted, which costs nothing if a cut-off comes first.
    int mejor = s.siguiente;
    for (int i = s.siguiente + 1; i < s.movs.n; ++i)
        if (s.puntos[i] > s.puntos[mejor]) mejor = i;
    // Moves and scores are parallel arrays, so both must be swapped together.
    std::swap(s.movs.movs[mejor], s.movs.movs[s.siguiente]);
    std::swap(s.puntos[mejor], s.puntos[s.siguiente]);
    return s.movs.movs[s.siguiente++];
}

// Quiet moves handed out by selection before the rest is sorted: most nodes stop after a few of them.
constexpr int tranquilas_por_seleccion = 3;

// Brings the first of the highest scores among s.movs[s.siguiente .. n) to s.siguiente, the moves passed
// over keeping their order: the moves come out as a stable sort by descending score would give them.
void adelanta_mejor(selector_jugadas& s) {
    int mejor = s.siguiente;
    for (int i = s.siguiente + 1; i < s.movs.n; ++i)
        if (s.puntos[i] > s.puntos[mejor]) mejor = i;
    const int m = s.movs[mejor], v = s.puntos[mejor];
    for (int i = mejor; i > s.siguiente; --i) {
        s.movs[i] = s.movs[i - 1];
        s.puntos[i] = s.puntos[i - 1];
    }
    s.movs[s.siguiente] = m;
    s.puntos[s.siguiente] = v;
}

// Sorts s.movs[s.siguiente .. n) by descending score, keeping the order of equal scores (insertion sort:
// the quiet moves of a node are few).
void ordena_resto(selector_jugadas& s) {
    for (int i = s.siguiente + 1; i < s.movs.n; ++i) {
        const int m = s.movs[i], v = s.puntos[i];
        int j = i - 1;
        for (; j >= s.siguiente && s.puntos[j] < v; --j) {
            s.movs[j + 1] = s.movs[j];
            s.puntos[j + 1] = s.puntos[j];
        }
        s.movs[j + 1] = m;
        s.puntos[j + 1] = v;
    }
}

// Brings the next quiet move in order of descending score (stable) to s.siguiente.
void prepara_tranquila(selector_jugadas& s) {
    if (s.siguiente < tranquilas_por_seleccion)
        adelanta_mejor(s);
    else if (s.siguiente == tranquilas_por_seleccion)
        ordena_resto(s);
}

// Keeps of s.movs[s.siguiente .. n), and of their scores, only the moves that give check, in their order.
void quita_sin_jaque(selector_jugadas& s, const posicion_torneo& p) {
    int n = s.siguiente;
    for (int i = s.siguiente; i < s.movs.n; ++i) {
        if (!da_jaque_con(p, s.jaques, s.movs[i])) continue;
        s.movs[n] = s.movs[i];
        s.puntos[n++] = s.puntos[i];
    }
    s.movs.n = n;
}

// True when move is one of the special quiet moves handed out before the others.
bool ya_dada(const selector_jugadas& s, int move) {
    // siguiente_jugada empties the slot of a killer or counter-move it did not hand out, so a move
    // skipped there is not lost here.
    return move == s.de_tabla || move == s.asesina[0] || move == s.asesina[1] || move == s.contra;
}

// A killer or counter-move as the selector hands it out: pseudo-legal, quiet, not handed out before, and
// a check when only checks are left.
bool tranquila_valida(const selector_jugadas& s, const posicion_torneo& p, int move, int ya_1, int ya_2,
                      int ya_3) {
    return move != sin_jugada && move != ya_1 && move != ya_2 && move != ya_3 && es_pseudolegal(p, move) &&
           !es_tactica(p, move) && (!s.solo_jaques || da_jaque_con(p, s.jaques, move));
}

}  // namespace

// Tells whether the exchange on the destination leaves the mover at least umbral, by playing out
// captures with the cheapest piece each time and stopping once the outcome is settled. No move is
// made on the position.
bool see_al_menos(const posicion_torneo& p, int move, int umbral) {
    const int from = origen_de(move), to = destino_de(move);
    const int mueve = tipo_en(p, from);
    // Promotions, castling and en passant do not fit the plain exchange below and are taken as
    // even, worth 0.
    if (promocion_de(move) != 0 || (mueve == rey && std::abs(from - to) == 2) ||
        (mueve == peon && p.b[to] == 0 && to == p.b[al_paso]))
        return 0 >= umbral;
    // What the mover is ahead of umbral if nothing recaptures; if even that falls short, the
    // answer is no.
    int balance = valor_see[tipo_en(p, to)] - umbral;
    if (balance < 0) return false;
    // Now what the mover is short of umbral if its piece is lost. With umbral 0, a piece worth 300
    // taking one worth 500 gives -200, enough at once; 500 taking 300 gives 200, and the replies
    // must be played out.
    balance = valor_see[mueve] - balance;
    if (balance <= 0) return true;
    // The mover leaves its origin, so sliders behind it count as attackers of the destination.
    std::uint64_t ocupadas = ocupadas_de(p) ^ geometria::bit(from) ^ geometria::bit(to);
    std::uint64_t atac = atacantes(p, to, ocupadas);
    const std::uint64_t diagonales =
        mascara_de(p, alfil) | mascara_de(p, -alfil) | mascara_de(p, dama) | mascara_de(p, -dama);
    const std::uint64_t rectas =
        mascara_de(p, torre) | mascara_de(p, -torre) | mascara_de(p, dama) | mascara_de(p, -dama);
    bool lado = mueven_blancas(p);
    bool gana = true;  // for the side that played move, as things stand
    for (;;) {
        lado = !lado;
        // Drops the pieces already used, which the slider lookups below can bring back.
        atac &= ocupadas;
        const std::uint64_t propios = atac & piezas_del_lado(p, lado);
        // A side with nothing left to capture with leaves the result as the last capture set it.
        if (propios == 0) break;
        gana = !gana;
        int casilla = 0;
        const int tipo = menor_atacante(p, propios, lado, casilla);
        if (tipo == rey) {
            // The king may take only when nothing of the other side still attacks the square.
            return (atac & piezas_del_lado(p, !lado)) != 0 ? !gana : gana;
        }
        // The balance changes viewpoint: it is what the capturing side lacks if its piece is then
        // taken. After 500 takes 300 (balance 200), a recapture by a piece worth 100 gives -100,
        // and the reply wins even if that piece is lost.
        balance = valor_see[tipo] - balance;
        // A tie favours the side that played move, since reaching umbral is enough: it stops at
        // balance 0 or less, its opponent only below 0.
        if (balance < static_cast<int>(gana)) break;
        ocupadas ^= geometria::bit(casilla);
        // The capturer may have hidden a slider on its own line. Pawns, bishops and queens open
        // diagonals, rooks and queens open ranks and files; a knight uncovers nothing towards the
        // square.
        if (tipo == peon || tipo == alfil || tipo == dama) atac |= alcance_alfil(to, ocupadas) & diagonales;
        if (tipo == torre || tipo == dama) atac |= alcance_torre(to, ocupadas) & rectas;
    }
    return gana;
}

amenazas_rivales amenazas_de(const posicion_torneo& p) {
    const bool rival = !mueven_blancas(p);
    const int s = rival ? 1 : -1;  // the sign of the rival's pieces
    const std::uint64_t ocupadas = ocupadas_de(p);
    amenazas_rivales a{};
    a.peon = geometria::ataques_de_peones(mascara_de(p, peon * s), rival);
    a.menor = a.peon;
    for (std::uint64_t m = mascara_de(p, caballo * s); m != 0; m &= m - 1)
        a.menor |= geometria::mascara_caballo.m[std::countr_zero(m)];
    for (std::uint64_t m = mascara_de(p, alfil * s); m != 0; m &= m - 1)
        a.menor |= alcance_alfil(std::countr_zero(m), ocupadas);
    a.torre = a.menor;
    for (std::uint64_t m = mascara_de(p, torre * s); m != 0; m &= m - 1)
        a.torre |= alcance_torre(std::countr_zero(m), ocupadas);
    return a;
}

int puntos_tranquila(const historia_torneo& h, const posicion_torneo& p, const previas_torneo& previas,
                     const amenazas_rivales& amenazas, int move) {
    const int tipo = tipo_en(p, origen_de(move));
    const std::uint64_t amenaza = amenaza_para(amenazas, tipo);
    int v = historia_de(h, p, previas, move);
    if ((amenaza & geometria::bit(destino_de(move))) != 0)
        v -= bono_amenaza[tipo];
    else if ((amenaza & geometria::bit(origen_de(move))) != 0)
        v += bono_amenaza[tipo];
    return v;
}

void limpia_historia(historia_torneo& h) {
    std::memset(&h, 0, sizeof h);
}

void limpia_asesinas(historia_torneo& h) {
    // Only the killers go; the histories and counter-moves stay.
    std::memset(h.asesinas, 0, sizeof h.asesinas);
}

// Must be called with p as it was before move, because the moving piece is read from its origin
// square. The n moves in probadas are penalised by as much as move is rewarded, so move should not
// be among them.
void premia_corte(historia_torneo& h, const posicion_torneo& p, int ply, int prof, int move,
                  const previas_torneo& previas, const int* probadas, int n) {
    const int bono = bono_de(prof);
    const bool lado = mueven_blancas(p);
    const auto ajusta_jugada = [&](int m, int b) {
        // Adding rey shifts the signed piece codes from -rey..rey to 0..2*rey, usable as an index.
        const int from = origen_de(m), to = destino_de(m), pieza = p.b[from] + rey;
        ajusta(h.mariposa[lado][from][to], b);
        for (int k = 0; k < 2; ++k)
            if (previas.pieza[k] != 0)
                ajusta(h.continua[previas.pieza[k] + rey][previas.destino[k]][pieza][to], b);
    };
    ajusta_jugada(move, bono);
    for (int i = 0; i < n; ++i)
        ajusta_jugada(probadas[i], -bono);
    // The test keeps the two killers distinct: with A, B stored, A again changes nothing, while C
    // gives C, A.
    if (h.asesinas[ply][0] != move) {
        h.asesinas[ply][1] = h.asesinas[ply][0];
        h.asesinas[ply][0] = move;
    }
    if (previas.pieza[0] != 0) h.contra[previas.pieza[0] + rey][previas.destino[0]] = move;
}

int corrige_eval(const historia_torneo& h, const posicion_torneo& p, int eval) {
    const bool lado = mueven_blancas(p);
    return eval + (h.correccion[lado][indice_correccion(p)] +
                   h.correccion_piezas[lado][indice_correccion_piezas(p)]) /
                      grano_correccion;
}

void aprende_correccion(historia_torneo& h, const posicion_torneo& p, int prof, int valor, int eval) {
    const bool lado = mueven_blancas(p);
    std::int16_t& peones = h.correccion[lado][indice_correccion(p)];
    std::int16_t& piezas = h.correccion_piezas[lado][indice_correccion_piezas(p)];
    const int peso = std::min(prof + 1, 16);  // of 256: a deep search moves the entries more
    const int diferencia = (valor - eval) * grano_correccion;
    const auto acerca = [&](std::int16_t& c, int otra) {
        const int objetivo = std::clamp(diferencia - otra, -tope_correccion, tope_correccion);
        c = static_cast<std::int16_t>((c * (256 - peso) + objetivo * peso) / 256);
    };
    const int antes_peones = peones;
    acerca(peones, piezas);
    acerca(piezas, antes_peones);
}

void inicia_selector(selector_jugadas& s, const historia_torneo& h, int ply, int de_tabla,
                     const previas_torneo& previas) {
    s.etapa = etapa_orden::tabla;
    s.quiescencia = false;
    s.con_jaques = false;
    s.de_tabla = de_tabla;
    s.asesina[0] = h.asesinas[ply][0];
    s.asesina[1] = h.asesinas[ply][1];
    s.contra = previas.pieza[0] != 0 ? h.contra[previas.pieza[0] + rey][previas.destino[0]] : sin_jugada;
    s.previas = previas;
    s.malas.n = 0;
    s.siguiente_mala = 0;
    s.salta_tranquilas = false;
    s.solo_jaques = false;
}

void inicia_selector_quiescencia(selector_jugadas& s, const posicion_torneo& p, int de_tabla,
                                 bool con_jaques) {
    s.etapa = etapa_orden::tabla;
    s.quiescencia = true;
    s.con_jaques = con_jaques;
    s.de_tabla = de_tabla != sin_jugada && es_tactica(p, de_tabla) ? de_tabla : sin_jugada;
    s.asesina[0] = s.asesina[1] = s.contra = sin_jugada;
    s.malas.n = 0;
    s.siguiente_mala = 0;
    s.salta_tranquilas = false;
    s.solo_jaques = false;
}

void deja_solo_jaques(selector_jugadas& s, const posicion_torneo& p) {
    prepara_jaques(p, s.jaques);
    s.solo_jaques = true;
    if (s.etapa == etapa_orden::tranquilas) quita_sin_jaque(s, p);
}

int siguiente_jugada(selector_jugadas& s, const posicion_torneo& p, const historia_torneo& h) {
    for (;;) {
        switch (s.etapa) {
            case etapa_orden::tabla:
                s.etapa = etapa_orden::genera_tacticas;
                if (s.de_tabla != sin_jugada && es_pseudolegal(p, s.de_tabla)) return s.de_tabla;
                s.de_tabla = sin_jugada;
                break;
            case etapa_orden::genera_tacticas:
                s.movs.n = 0;
                genera_tacticas(p, s.movs);
                for (int i = 0; i < s.movs.n; ++i)
                    s.puntos[i] = puntos_tactica(p, s.movs[i]);
                s.siguiente = 0;
                s.etapa = etapa_orden::buenas_tacticas;
                break;
            case etapa_orden::buenas_tacticas:
                while (s.siguiente < s.movs.n) {
                    const int m = toma_mejor(s);
                    if (m == s.de_tabla) continue;
                    if (see_al_menos(p, m, 0)) return m;
                    if (!s.quiescencia) s.malas.push_back(m);
                }
                s.etapa = s.quiescencia ? (s.con_jaques ? etapa_orden::genera_jaques : etapa_orden::fin)
                                        : etapa_orden::asesina_1;
                break;
            case etapa_orden::asesina_1:
                s.etapa = etapa_orden::asesina_2;
                if (!s.salta_tranquilas &&
                    tranquila_valida(s, p, s.asesina[0], s.de_tabla, sin_jugada, sin_jugada))
                    return s.asesina[0];
                s.asesina[0] = sin_jugada;
                break;
            case etapa_orden::asesina_2:
                s.etapa = etapa_orden::contrajugada;
                if (!s.salta_tranquilas &&
                    tranquila_valida(s, p, s.asesina[1], s.de_tabla, s.asesina[0], sin_jugada))
                    return s.asesina[1];
                s.asesina[1] = sin_jugada;
                break;
            case etapa_orden::contrajugada:
                s.etapa = etapa_orden::genera_tranquilas;
                if (!s.salta_tranquilas &&
                    tranquila_valida(s, p, s.contra, s.de_tabla, s.asesina[0], s.asesina[1]))
                    return s.contra;
                s.contra = sin_jugada;
                break;
            case etapa_orden::genera_tranquilas:
                s.movs.n = 0;
                s.siguiente = 0;
                s.etapa = etapa_orden::tranquilas;
                if (s.salta_tranquilas) break;
                genera_tranquilas(p, s.movs);
                if (s.solo_jaques) quita_sin_jaque(s, p);
                {
                    const amenazas_rivales amenazas = amenazas_de(p);
                    for (int i = 0; i < s.movs.n; ++i)
                        s.puntos[i] = puntos_tranquila(h, p, s.previas, amenazas, s.movs[i]);
                }
                break;
            case etapa_orden::tranquilas:
                while (!s.salta_tranquilas && s.siguiente < s.movs.n) {
                    prepara_tranquila(s);
                    const int m = s.movs[s.siguiente++];
                    if (!ya_dada(s, m)) return m;
                }
                s.etapa = etapa_orden::malas_tacticas;
                break;
            case etapa_orden::malas_tacticas:
                if (s.siguiente_mala < s.malas.n) return s.malas[s.siguiente_mala++];
                s.etapa = etapa_orden::fin;
                break;
            case etapa_orden::genera_jaques:
                s.movs.n = 0;
                prepara_jaques(p, s.jaques);
                genera_jaques(p, s.jaques, s.movs);
                s.siguiente = 0;
                s.etapa = etapa_orden::jaques;
                break;
            case etapa_orden::jaques:
                while (s.siguiente < s.movs.n) {
                    const int m = s.movs[s.siguiente++];
                    if (see_al_menos(p, m, 0)) return m;
                }
                s.etapa = etapa_orden::fin;
                break;
            case etapa_orden::fin:
                return sin_jugada;
        }
    }
}
