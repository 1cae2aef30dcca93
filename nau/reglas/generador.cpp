// Move generation: per-square destination codes, the tactical subset, and all moves of a side.
//
// Legality is decided from the king's point of view instead of making every candidate: the checks
// against the mover's king give the squares a non-king move must reach, pins give the line a pinned
// piece must stay on, and a king step is legal when its target is not attacked once the king has left
// its square. En passant, which removes a second pawn, is still made, tested and unmade. Moves that
// give check are found the same way from the enemy king: the squares from which each piece type
// attacks it, and the pieces whose departure opens a line of their own slider onto it.
#include "generador.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#ifdef __SSE4_1__
#include <smmintrin.h>
#endif

#include "ataques.h"
#include "geometria.h"
#include "hacer_movimiento.h"

namespace {

using namespace geometria;

constexpr std::uint64_t todas = ~std::uint64_t{0};

// Promotion piece types in generation order.
constexpr int promociones[4] = {caballo, alfil, torre, dama};

// Castling: code, right byte, squares that must be empty, the king it is for, the square it crosses,
// and where king and rook start and end when the king stands at home. White's two come first.
struct enroque {
    int code, derecho;
    std::uint64_t vacias;
    int rey_propio, cruce, casa, torre_desde, torre_hasta;
};
constexpr enroque enroques[4] = {
    {1, enroque_corto_blancas, bit(1) | bit(2), rey, 2, 3, 0, 2},
    {5, enroque_largo_blancas, bit(4) | bit(5) | bit(6), rey, 4, 3, 7, 4},
    {57, enroque_corto_negras, bit(57) | bit(58), -rey, 58, 59, 56, 58},
    {61, enroque_largo_negras, bit(60) | bit(61) | bit(62), -rey, 60, 59, 63, 60},
};

// Calls f.template operator()<d>() for every slider direction d in index order.
template <typename F>
inline void cada_direccion(F&& f) {
    [&]<int... d>(std::integer_sequence<int, d...>) {
        (f.template operator()<d>(), ...);
    }
    (std::make_integer_sequence<int, 8>{});
}

// calcula_info's work, written once for both of its forms and inlined into each.
[[gnu::always_inline]] inline void completa_info(tablero& b, bool blancas, const piezas_lado& piezas,
                                                 info_legal& info) {
    info.ocupadas = piezas.ocupadas;
    info.propias = piezas.propias;
    info.peones = piezas.peones;
    info.peones_rivales = piezas.peones_rivales;
    info.caballos_rivales = piezas.caballos_rivales;
    info.diagonales_rivales = piezas.diagonales_rivales;
    info.rectas_rivales = piezas.rectas_rivales;
    info.rey_rival = piezas.rey_rival;
    info.blancas = blancas;
    info.evasion = todas;
    info.clavadas = 0;
    info.en_jaque = false;
    info.rey = casilla_del_rey(b, blancas);
    if (info.rey < 0) return;
    const int k = info.rey;

    // Enemy pawns, knights and the king check from fixed squares.
    std::uint64_t respuesta = (mascara_peon.m[blancas ? 1 : 0][k] & info.peones_rivales) |
                              (mascara_caballo.m[k] & info.caballos_rivales) |
                              (mascara_rey.m[k] & info.rey_rival);
    int jaques = std::popcount(respuesta);

    // Along each ray that holds an enemy slider of its kind: the slider checks when it is the nearest
    // piece, and pins an own piece that stands alone between it and the king.
    if ((lineas.m[k][0] & info.diagonales_rivales) | (lineas.m[k][1] & info.rectas_rivales)) {
        cada_direccion([&]<int d>() {
            const std::uint64_t deslizadores =
                d <= ultima_diagonal ? info.diagonales_rivales : info.rectas_rivales;
            const std::uint64_t rayo = mascaras.rayo[k][d];
            if ((rayo & deslizadores) == 0) return;
            const std::uint64_t bloqueo = rayo & info.ocupadas;
            const int f = mas_cercana<d>(bloqueo);
            if ((deslizadores >> f) & 1) {
                ++jaques;
                respuesta |= rayo & ~mascaras.rayo[f][d];
                return;
            }
            if (((info.propias >> f) & 1) == 0) return;
            const int g = mas_cercana<d>(bloqueo ^ bit(f));
            if ((deslizadores >> g) & 1) {
                info.clavadas |= bit(f);
                info.linea[f] = rayo & ~mascaras.rayo[g][d];
            }
        });
    }
    info.en_jaque = jaques > 0;
    if (jaques == 1) info.evasion = respuesta;
    if (jaques >= 2) info.evasion = 0;
}

}  // namespace

void calcula_info(tablero& b, bool blancas, info_legal& info) {
    completa_info(b, blancas, lee_piezas(b, blancas), info);
}

void calcula_info(tablero& b, bool blancas, const piezas_lado& piezas, info_legal& info) {
    completa_info(b, blancas, piezas, info);
}

namespace {

// True if a piece of the side opposing info's attacks casilla when the occupied squares are ocupadas;
// what stands on casilla itself does not matter.
bool atacada_por_rivales(const info_legal& info, std::uint64_t ocupadas, int casilla) {
    if ((mascara_peon.m[info.blancas ? 1 : 0][casilla] & info.peones_rivales) |
        (mascara_caballo.m[casilla] & info.caballos_rivales) | (mascara_rey.m[casilla] & info.rey_rival)) {
        return true;
    }
    const std::uint64_t diagonales = lineas.m[casilla][0] & info.diagonales_rivales;
    const std::uint64_t rectas = lineas.m[casilla][1] & info.rectas_rivales;
    if ((diagonales | rectas) == 0) return false;
    bool atacada = false;
    cada_direccion([&]<int d>() {
        const std::uint64_t deslizadores = d <= ultima_diagonal ? diagonales : rectas;
        const std::uint64_t rayo = mascaras.rayo[casilla][d];
        if (atacada || (rayo & deslizadores) == 0) return;
        atacada = (deslizadores >> mas_cercana<d>(rayo & ocupadas)) & 1;
    });
    return atacada;
}

// Makes, tests and unmakes one candidate: true if the mover's king is then not attacked.
bool legal_por_prueba(tablero& b, int from, int code, bool blancas) {
    array_final registro = estado_previo(b);
    const int to = code % factor_origen;
    registro[7] = b[to];
    const int move = from * factor_origen + code;
    makemove(move, b, false);
    const int k = casilla_del_rey(b, blancas);
    const bool legal = k < 0 || !atacada(b, k, !blancas);
    unmakemove(move, b, registro, false);
    return legal;
}

// Appends base + each square of m along direction d, nearest first.
template <int d>
inline int* emite_rayo(int* out, std::uint64_t m, int base) {
    while (m != 0) {
        const int t = mas_cercana<d>(m);
        *out++ = base + t;
        m ^= bit(t);
    }
    return out;
}

// Appends base + the first n squares of a ray (nearest first); writes up to eight entries, so the list
// needs its spare room past the end.
inline int* emite_prefijo(int* out, const std::int8_t* casillas, int n, int base) {
#ifdef __SSE4_1__
    const __m128i bases = _mm_set1_epi32(base);
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(casillas));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi32(_mm_cvtepi8_epi32(bytes), bases));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4),
                     _mm_add_epi32(_mm_cvtepi8_epi32(_mm_srli_si128(bytes, 4)), bases));
#else
    for (int i = 0; i < n; ++i)
        out[i] = base + casillas[i];
#endif
    return out + n;
}

// Slider on from using directions primera..ultima: each ray up to and including the first occupied
// square, keeping the targets of permitido. With `prefijo`, permitido cuts no ray short before its
// end (no check to answer), so each ray's targets are its first squares, copied as a block.
template <int primera, int ultima, bool prefijo>
inline int* genera_deslizador(int from, std::uint64_t ocupadas, std::uint64_t permitido, int* out, int base) {
    [&]<int... d>(std::integer_sequence<int, d...>) {
        if constexpr (prefijo) {
            (
                [&] {
                    const std::uint64_t m = alcance<primera + d>(from, ocupadas) & permitido;
                    if (m != 0)
                        out = emite_prefijo(out, rayos.casillas[from][primera + d], std::popcount(m), base);
                }(),
                ...);
        } else {
            ((out = emite_rayo<primera + d>(out, alcance<primera + d>(from, ocupadas) & permitido, base)),
             ...);
        }
    }
    (std::make_integer_sequence<int, ultima - primera + 1>{});
    return out;
}

// Slider on from with the directions of its kind, by block copies when `prefijo` allows it.
template <int primera, int ultima>
inline int* genera_deslizador(int from, std::uint64_t ocupadas, std::uint64_t permitido, bool prefijo,
                              int* out, int base) {
    if (prefijo) {
        // A ray whose first square is not allowed has no allowed square: most sliders shut in by their own
        // pieces are done with one test.
        std::uint64_t vecinos = mascara_rey.m[from];
        if constexpr (ultima == ultima_diagonal) vecinos &= lineas.m[from][0];
        if constexpr (primera == primera_recta) vecinos &= lineas.m[from][1];
        if ((vecinos & permitido) == 0) return out;
        return genera_deslizador<primera, ultima, true>(from, ocupadas, permitido, out, base);
    }
    // Only targets on the lines through from can be reached: a few targets off them need no ray walked.
    std::uint64_t alineadas = 0;
    if constexpr (primera == primera_diagonal) alineadas |= lineas.m[from][0];
    if constexpr (ultima == ultima_recta) alineadas |= lineas.m[from][1];
    if ((alineadas & permitido) == 0) return out;
    return genera_deslizador<primera, ultima, false>(from, ocupadas, permitido, out, base);
}

// Knight on from: its jumps in table order, keeping the targets of permitido.
inline int* genera_caballo(int from, std::uint64_t permitido, int* out, int base) {
    const std::int8_t* destinos = saltos_caballo.destinos[from];
    for (int k = 0, n = saltos_caballo.n[from]; k < n; ++k) {
        const int t = destinos[k];
        *out = base + t;  // written always, kept only when allowed: no branch to mispredict
        out += (permitido >> t) & 1;
    }
    return out;
}

// Shifts the squares of m by delta, toward higher squares for a positive delta.
constexpr std::uint64_t desplaza(std::uint64_t m, int delta) {
    return delta > 0 ? m << delta : m >> -delta;
}

// The pawn targets of one side, each set gathered over all its pawns at once. Pawns that promote, stand
// on the far rank or have a target on the en-passant square are left `aparte`, to be generated one by
// one; the sets hold the targets of the others.
struct avances_peon {
    std::uint64_t uno;        // single advances
    std::uint64_t dos;        // double advances
    std::uint64_t derecha;    // captures toward column + 1
    std::uint64_t izquierda;  // captures toward column - 1
    std::uint64_t aparte;     // pawns generated one by one
};

[[gnu::always_inline]] inline avances_peon calcula_avances(const tablero& b, std::uint64_t peones,
                                                           std::uint64_t ocupadas, std::uint64_t propias,
                                                           int s) {
    const int adelante = 8 * s;
    constexpr std::uint64_t promocionan_blancos = fila(6) | fila(7), promocionan_negros = fila(1) | fila(0);
    const std::uint64_t promocionan = s > 0 ? promocionan_blancos : promocionan_negros;
    const std::uint64_t normales = peones & ~promocionan;
    const std::uint64_t vacias = ~ocupadas;
    const std::uint64_t enemigas = ocupadas & ~propias;
    avances_peon a;
    a.uno = desplaza(normales, adelante) & vacias;
    a.dos = desplaza(a.uno & fila(s > 0 ? 2 : 5), adelante) & vacias;
    a.derecha = desplaza(normales & ~columna_a, adelante + 1) & enemigas;
    a.izquierda = desplaza(normales & ~columna_h, adelante - 1) & enemigas;
    a.aparte = peones & promocionan;
    const int e = b[al_paso];
    if (e >= 0 && e <= 63) {
        const std::uint64_t destino = bit(e);
        a.aparte |= peones & (desplaza(destino, -adelante) | desplaza(destino, -2 * adelante) |
                              desplaza(destino, -adelante - 1) | desplaza(destino, 1 - adelante));
    }
    return a;
}

// Pawn of colour s on from, not `aparte`: advance, double advance, then the captures toward column + 1
// and column - 1, kept where the sets and permitido allow. Writes all four entries, keeps the allowed.
inline int* emite_peon(int from, int s, const avances_peon& a, std::uint64_t permitido, int* out, int base) {
    const int uno = from + 8 * s, dos = from + 16 * s, derecha = uno + 1, izquierda = uno - 1;
    *out = base + uno;
    out += ((a.uno & permitido) >> uno) & 1;
    *out = base + dos;
    out += ((a.dos & permitido) >> dos) & 1;
    *out = base + derecha;
    out += ((a.derecha & permitido) >> derecha) & 1;
    *out = base + izquierda;
    out += ((a.izquierda & permitido) >> izquierda) & 1;
    return out;
}

// Pawn of colour s on from: advance, double advance, then the captures toward column + 1 and column - 1,
// each promotion as four codes. With `legal`, a target must be in permitido, except the en-passant
// square, whose capture removes a second pawn and is tried on the board.
template <bool legal>
int* genera_peon(tablero& b, int from, int s, std::uint64_t permitido, int* out, int base) {
    const int fil = from / 8, col = from % 8;
    if (s > 0 ? fil == 7 : fil == 0) return out;  // no pawn stands on its far rank
    const int adelante = 8 * s;
    const int derecha = adelante + 1;    // toward column + 1: +9 White, -7 Black
    const int izquierda = adelante - 1;  // toward column - 1: +7 White, -9 Black
    const bool promociona = s > 0 ? fil >= 6 : fil <= 1;
    const int fila_al_paso = s > 0 ? 4 : 3;
    const int al_paso_b = b[al_paso];
    auto agrega = [&](int t) {
        if (legal && !(t == al_paso_b ? legal_por_prueba(b, from, t, s > 0) : ((permitido >> t) & 1) != 0))
            return;
        if (!promociona) {
            *out++ = base + t;
            return;
        }
        for (int tipo : promociones)
            *out++ = base + tipo * factor_promocion + t;
    };
    if (b[from + adelante] == 0) {
        agrega(from + adelante);
        if (!promociona && fil == (s > 0 ? 1 : 6) && b[from + 2 * adelante] == 0) agrega(from + 2 * adelante);
    }
    if (col <= 6 && (b[from + derecha] * s < 0 || (fil == fila_al_paso && from + derecha == al_paso_b))) {
        agrega(from + derecha);
    }
    if (col >= 1 && (b[from + izquierda] * s < 0 || (fil == fila_al_paso && from + izquierda == al_paso_b))) {
        agrega(from + izquierda);
    }
    return out;
}

// Castling codes of the king p on from, in the order 1, 5, 57, 61: right byte 1, squares between
// empty, the crossed square not attacked, the king not in check, and the landing square not attacked
// once king and rook stand on their new squares.
int* genera_enroques(tablero& b, int from, int p, const info_legal& info, int* out, int base) {
    const bool blancas = p > 0;
    // Only the two castlings of the king's own colour can pass the test p == e.rey_propio.
    for (int i = blancas ? 0 : 2, fin = i + 2; i < fin; ++i) {
        const enroque& e = enroques[i];
        if (b[e.derecho] != 1 || (info.ocupadas & e.vacias) != 0 || p != e.rey_propio) continue;
        // The crossed square is empty, so it is attacked in the plain sense; the check is the one
        // already found against this side's king.
        if (atacada_por_rivales(info, info.ocupadas, e.cruce) || info.en_jaque) continue;
        bool legal;
        if (from == e.casa && b[e.torre_desde] == (blancas ? torre : -torre)) {
            const std::uint64_t despues =
                (info.ocupadas & ~bit(from) & ~bit(e.torre_desde)) | bit(e.torre_hasta) | bit(e.code);
            legal = !atacada_por_rivales(info, despues, e.code);
        } else {
            legal = legal_por_prueba(b, from, e.code, blancas);  // a king away from home: play it out
        }
        if (legal) *out++ = base + e.code;
    }
    return out;
}

// The steps of the king on from, in table order, onto squares of objetivos not held by its own side;
// with `legal`, only onto squares not attacked once the king has left from.
template <bool legal>
int* genera_pasos_rey(int from, const info_legal& info, int* out, int base, std::uint64_t objetivos) {
    const std::uint64_t libres = mascara_rey.m[from] & ~info.propias & objetivos;
    // Without the king on its square, so that a step back along a checking ray stays attacked.
    const std::uint64_t sin_rey = info.ocupadas & ~bit(from);
    if (libres != 0) {
        const std::int8_t* destinos = pasos_rey.destinos[from];
        for (int k = 0, n = pasos_rey.n[from]; k < n; ++k) {
            const int t = destinos[k];
            if (((libres >> t) & 1) && (!legal || !atacada_por_rivales(info, sin_rey, t))) *out++ = base + t;
        }
    }
    return out;
}

// King p on from: its steps in table order onto squares not held by its own side; with `legal`, only
// onto squares not attacked once the king has left from, then castling.
template <bool legal>
int* genera_rey(tablero& b, int from, int p, const info_legal& info, int* out, int base,
                std::uint64_t objetivos) {
    out = genera_pasos_rey<legal>(from, info, out, base, objetivos);
    if (legal) out = genera_enroques(b, from, p, info, out, base);
    return out;
}

// Targets not held by the mover's side on from; in legal mode also answering a check and keeping a pin.
template <bool legal>
inline std::uint64_t permitido_en(const info_legal& info, int from) {
    std::uint64_t permitido = ~info.propias;
    if (legal) permitido &= info.evasion & ((info.clavadas >> from) & 1 ? info.linea[from] : todas);
    return permitido;
}

// Appends base + code for every code of the piece on from, in generation order, from out on; returns
// the new end. With `legal`, only the moves that keep the mover's king safe (info describes that king),
// castling included. permitido is permitido_en(info, from); the targets of a knight, a slider or a
// king's step are further limited to objetivos, and `prefijo` says that neither objetivos nor a check
// cuts a slider's rays short. avances holds the pawn sets of the mover's side.
template <bool legal>
[[gnu::always_inline]] inline int* genera_con(tablero& b, int from, const info_legal& info,
                                              const avances_peon& avances, std::uint64_t permitido,
                                              bool prefijo, int* out, int base, std::uint64_t objetivos) {
    const int p = b[from];
    const int s = p > 0 ? 1 : -1;
    const std::uint64_t destinos = permitido & objetivos;
    switch (p * s) {
        case alfil:
            if (destinos != 0)
                out = genera_deslizador<primera_diagonal, ultima_diagonal>(from, info.ocupadas, destinos,
                                                                           prefijo, out, base);
            break;
        case torre:
            if (destinos != 0)
                out = genera_deslizador<primera_recta, ultima_recta>(from, info.ocupadas, destinos, prefijo,
                                                                     out, base);
            break;
        case dama:
            if (destinos != 0)
                out = genera_deslizador<primera_diagonal, ultima_recta>(from, info.ocupadas, destinos,
                                                                        prefijo, out, base);
            break;
        case caballo:
            if ((mascara_caballo.m[from] & destinos) != 0) out = genera_caballo(from, destinos, out, base);
            break;
        case peon:
            if ((avances.aparte >> from) & 1) {
                out = genera_peon<legal>(b, from, s, permitido, out, base);
            } else {
                out = emite_peon(from, s, avances, permitido, out, base);
            }
            break;
        case rey:
            out = genera_rey<legal>(b, from, p, info, out, base, objetivos);
            break;
        default:
            break;
    }
    return out;
}

// genera_con with permitido and prefijo worked out for the piece on from.
template <bool legal>
[[gnu::always_inline]] inline int* genera(tablero& b, int from, const info_legal& info,
                                          const avances_peon& avances, int* out, int base,
                                          std::uint64_t objetivos = todas) {
    // A pin keeps a slider on one line through it, which its rays leave or follow from the start.
    const bool prefijo = objetivos == todas && !(legal && info.en_jaque);
    return genera_con<legal>(b, from, info, avances, permitido_en<legal>(info, from), prefijo, out, base,
                             objetivos);
}

// The pawn sets of the side whose pieces info describes.
[[gnu::always_inline]] inline avances_peon avances_de(const tablero& b, const info_legal& info,
                                                      bool blancas) {
    return calcula_avances(b, info.peones, info.ocupadas, info.propias, blancas ? 1 : -1);
}

// Appends the codes of the piece on from to r, as genera does.
template <bool legal>
void genera_en(tablero& b, int from, const info_legal& info, lista_movs& r, int base) {
    const avances_peon avances = avances_de(b, info, b[from] > 0);
    r.n = static_cast<int>(genera<legal>(b, from, info, avances, r.movs.data() + r.n, base) - r.movs.data());
}

// The origins of the common pawns whose single advance, double advance, capture toward column + 1 and
// capture toward column - 1 land on an allowed square.
struct origenes_peon {
    std::uint64_t uno, dos, derecha, izquierda;
};

origenes_peon origenes_libres(const avances_peon& a, std::uint64_t libres, int adelante) {
    return {desplaza(a.uno & libres, -adelante), desplaza(a.dos & libres, -2 * adelante),
            desplaza(a.derecha & libres, -adelante - 1), desplaza(a.izquierda & libres, 1 - adelante)};
}

// emite_peon for an unpinned common pawn on from, reading the origin sets.
inline int* emite_peon_libre(int from, int adelante, const origenes_peon& o, int* out, int base) {
    const int uno = base + from + adelante;
    out[0] = uno;
    out += (o.uno >> from) & 1;
    out[0] = uno + adelante;
    out += (o.dos >> from) & 1;
    out[0] = uno + 1;
    out += (o.derecha >> from) & 1;
    out[0] = uno - 1;
    out += (o.izquierda >> from) & 1;
    return out;
}

// Squares a slider on from reaches along directions primera..ultima.
template <int primera, int ultima>
inline std::uint64_t alcance_de(int from, std::uint64_t ocupadas) {
    return [&]<int... d>(std::integer_sequence<int, d...>) {
        return (alcance<primera + d>(from, ocupadas) | ...);
    }
    (std::make_integer_sequence<int, ultima - primera + 1>{});
}

// True if the piece on from has a legal move; knights and sliders answer from their target masks.
bool tiene_jugada(tablero& b, int from, const info_legal& info) {
    const int p = b[from];
    const std::uint64_t permitido =
        ~info.propias & info.evasion & ((info.clavadas >> from) & 1 ? info.linea[from] : todas);
    switch (p > 0 ? p : -p) {
        case caballo:
            return (mascara_caballo.m[from] & permitido) != 0;
        case alfil:
            return (alcance_de<primera_diagonal, ultima_diagonal>(from, info.ocupadas) & permitido) != 0;
        case torre:
            return (alcance_de<primera_recta, ultima_recta>(from, info.ocupadas) & permitido) != 0;
        case dama:
            return (alcance_de<primera_diagonal, ultima_recta>(from, info.ocupadas) & permitido) != 0;
        default: {
            lista_movs codes;
            genera_en<true>(b, from, info, codes, 0);
            return !codes.empty();
        }
    }
}

// What the mover's side can do to the enemy king: the squares from which each piece type would attack
// it, and the own pieces that uncover an attack on it by leaving their line.
struct info_jaque {
    int rey;                  // the enemy king square, -1 without one
    bool ya_atacado;          // the enemy king is attacked already: every quiet move is tried instead
    std::uint64_t desde[7];   // by piece type: squares attacking the enemy king (with this occupancy)
    std::uint64_t descubre;   // own pieces standing alone between an own slider and the enemy king
    std::uint64_t linea[64];  // of such a piece: the squares between the king and the slider
};

// True if some square of m holds the piece codigo.
bool alguna_con(const tablero& b, std::uint64_t m, int codigo) {
    for (; m != 0; m &= m - 1) {
        if (b[std::countr_zero(m)] == codigo) return true;
    }
    return false;
}

void calcula_info_jaque(tablero& b, bool blancas, std::uint64_t ocupadas, info_jaque& info) {
    info.rey = casilla_del_rey(b, !blancas);
    info.descubre = 0;
    for (auto& d : info.desde)
        d = 0;
    info.ya_atacado = false;
    if (info.rey < 0) return;
    const int k = info.rey;
    const int s = blancas ? 1 : -1;
    info.desde[peon] = mascara_peon.m[blancas ? 0 : 1][k];
    info.desde[caballo] = mascara_caballo.m[k];
    // The enemy king is attacked already when one of these squares, or the nearest piece along a ray,
    // holds a piece of ours that attacks from there.
    info.ya_atacado =
        alguna_con(b, info.desde[peon], peon * s) || alguna_con(b, info.desde[caballo], caballo * s);
    cada_direccion([&]<int d>() {
        constexpr int deslizador = d <= ultima_diagonal ? alfil : torre;
        const std::uint64_t rayo = mascaras.rayo[k][d];
        info.desde[deslizador] |= alcance<d>(k, ocupadas);
        const std::uint64_t bloqueo = rayo & ocupadas;
        if (bloqueo == 0) return;
        const int f = mas_cercana<d>(bloqueo);
        const int v = b[f] * s;
        if (v == dama || v == deslizador || (v == rey && ((mascara_rey.m[k] >> f) & 1)))
            info.ya_atacado = true;
        if (v <= 0) return;
        const std::uint64_t detras = bloqueo ^ bit(f);
        if (detras == 0) return;
        const int g = mas_cercana<d>(detras);
        const int w = b[g] * s;
        if (w == dama || w == deslizador) {
            info.descubre |= bit(f);
            info.linea[f] = rayo & ~mascaras.rayo[g][d];
        }
    });
    info.desde[dama] = info.desde[alfil] | info.desde[torre];
}

// True if the quiet move (its destination empty, no promotion) of the piece on from gives check.
bool da_jaque(tablero& b, int from, int code, const info_jaque& info) {
    if (info.rey < 0) return false;
    const int p = b[from];
    const int tipo = p > 0 ? p : -p;
    const int to = code % factor_origen;
    const int move = from * factor_origen + code;
    const bool con_torre = tipo == rey && (move == enroque_corto_blanco || move == enroque_largo_blanco ||
                                           move == enroque_corto_negro || move == enroque_largo_negro);
    if (info.ya_atacado || con_torre || (tipo == peon && to == b[al_paso])) {
        // Castling and en passant move or remove a second piece: try them.
        const bool blancas = p > 0;
        array_final registro = estado_previo(b);
        registro[7] = b[to];
        makemove(move, b, false);
        const bool atacado = atacada(b, info.rey, blancas);
        unmakemove(move, b, registro, false);
        return atacado;
    }
    // A king attacks only next to it; any piece checks by discovery when it leaves the line of an own
    // slider onto the enemy king.
    const std::uint64_t ataca_desde = tipo == rey ? mascara_rey.m[info.rey] : info.desde[tipo];
    if ((ataca_desde >> to) & 1) return true;
    return ((info.descubre >> from) & 1) && !((info.linea[from] >> to) & 1);
}

// Keeps from r[desde..] the entries that are tactical: promotions, captures, or checks.
void filtra_tacticas(tablero& b, int from, lista_movs& r, int desde, int base, const info_jaque& info) {
    int quedan = desde;
    for (int i = desde; i < r.size(); ++i) {
        const int code = r[i] - base;
        if (code > factor_promocion || b[code % factor_origen] != 0 || da_jaque(b, from, code, info)) {
            r[quedan++] = r[i];
        }
    }
    r.n = quedan;
}

}  // namespace

lista_movs gen_moves(tablero& estado, int from, bool siguente) {
    lista_movs resultado;
    if (from < 0 || from > 63) return resultado;  // not a square of the board
    const int p = estado[from];
    if (p == 0) return resultado;
    info_legal info;
    if (!siguente) {
        info.ocupadas = ocupacion(estado);
        info.propias = piezas_de(estado, p > 0);
        info.peones = casillas_con(estado, p > 0 ? peon : -peon);
        genera_en<false>(estado, from, info, resultado, 0);
        return resultado;
    }
    calcula_info(estado, p > 0, info);
    genera_en<true>(estado, from, info, resultado, 0);
    return resultado;
}

lista_movs gen_caps(tablero& estado, int from, bool siguente) {
    lista_movs resultado = gen_moves(estado, from, siguente);
    if (resultado.empty()) return resultado;
    info_jaque info;
    calcula_info_jaque(estado, estado[from] > 0, ocupacion(estado), info);
    filtra_tacticas(estado, from, resultado, 0, 0, info);
    return resultado;
}

lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas) {
    info_legal info;
    calcula_info(estado, blancas, info);
    return gen_all_moves(estado, blancas, capturas, info);
}

lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas, const info_legal& info) {
    lista_movs all_moves;
    const avances_peon avances = avances_de(estado, info, blancas);
    int* out = all_moves.movs.data();
    std::uint64_t piezas = info.propias;
    if (!capturas) {
        const bool prefijo = !info.en_jaque;
        const std::uint64_t libres = ~info.propias & info.evasion;  // what an unpinned piece may reach
        const std::uint64_t clavadas = info.clavadas;
        // The common unpinned pawn is told apart by its mask, before the dispatch on the piece.
        const std::uint64_t peones_en_bloque = info.peones & ~avances.aparte & ~clavadas;
        const int adelante = blancas ? 8 : -8;
        const origenes_peon origenes = origenes_libres(avances, libres, adelante);
        for (; piezas != 0; piezas &= piezas - 1) {
            const int q = std::countr_zero(piezas);
            if ((peones_en_bloque >> q) & 1) {
                out = emite_peon_libre(q, adelante, origenes, out, q * factor_origen);
                continue;
            }
            const std::uint64_t permitido = (clavadas >> q) & 1 ? libres & info.linea[q] : libres;
            {
                out = genera_con<true>(estado, q, info, avances, permitido, prefijo, out, q * factor_origen,
                                       todas);
            }
        }
        all_moves.n = static_cast<int>(out - all_moves.movs.data());
        return all_moves;
    }
    info_jaque rival;
    calcula_info_jaque(estado, blancas, info.ocupadas, rival);
    const std::uint64_t enemigas = info.ocupadas & ~info.propias;
    // The common pawns that are neither pinned nor uncover a check capture anything they reach and
    // advance only onto the squares from which a pawn attacks the enemy king: told apart as a set.
    const std::uint64_t peones_en_bloque =
        rival.ya_atacado ? 0 : info.peones & ~avances.aparte & ~info.clavadas & ~rival.descubre;
    const int adelante = blancas ? 8 : -8;
    avances_peon con_jaque = avances;
    con_jaque.uno &= rival.desde[peon];
    con_jaque.dos &= rival.desde[peon];
    const origenes_peon tacticos = origenes_libres(con_jaque, ~info.propias & info.evasion, adelante);
    for (; piezas != 0; piezas &= piezas - 1) {
        const int q = std::countr_zero(piezas);
        if ((peones_en_bloque >> q) & 1) {
            out = emite_peon_libre(q, adelante, tacticos, out, q * factor_origen);
            continue;
        }
        const int tipo = estado[q] > 0 ? estado[q] : -estado[q];
        const int desde = static_cast<int>(out - all_moves.movs.data());
        std::uint64_t objetivos = todas;
        if (tipo >= caballo && !rival.ya_atacado) {
            // A move is tactical when it captures, lands where its kind attacks the enemy king (for a
            // king: next to it), or leaves the line of an own slider onto that king.
            const std::uint64_t descubre = (rival.descubre >> q) & 1 ? ~rival.linea[q] : std::uint64_t{0};
            const std::uint64_t ataca = tipo != rey      ? rival.desde[tipo]
                                        : rival.rey >= 0 ? mascara_rey.m[rival.rey]
                                                         : std::uint64_t{0};
            objetivos = enemigas | ataca | descubre;
        }
        int a_probar = desde;
        if (tipo == rey && objetivos != todas) {
            // The king's steps picked by target are tactical; its castlings, which move a rook too, are
            // tested.
            out = genera_pasos_rey<true>(q, info, out, q * factor_origen, objetivos);
            a_probar = static_cast<int>(out - all_moves.movs.data());
            out = genera_enroques(estado, q, estado[q], info, out, q * factor_origen);
        } else {
            out = genera<true>(estado, q, info, avances, out, q * factor_origen, objetivos);
        }
        all_moves.n = static_cast<int>(out - all_moves.movs.data());
        // The other pawns and the moves beside an attacked king are not picked by target: they go
        // through the test too.
        if (objetivos == todas || tipo == rey)
            filtra_tacticas(estado, q, all_moves, a_probar, q * factor_origen, rival);
        out = all_moves.movs.data() + all_moves.n;
    }
    all_moves.n = static_cast<int>(out - all_moves.movs.data());
    return all_moves;
}

bool hay_jugada_legal(tablero& estado, bool blancas) {
    info_legal info;
    calcula_info(estado, blancas, info);
    return hay_jugada_legal(estado, info);
}

bool hay_jugada_legal(tablero& estado, const info_legal& info) {
    return busca_jugada_legal(estado, info) != jugada_hallada::ninguna;
}

jugada_hallada busca_jugada_legal(tablero& estado, const info_legal& info) {
    // Knights and sliders first, answered by their target masks; then the pawns, the common ones as a
    // set; the king last, since its steps need attack tests.
    const std::uint64_t del_rey = info.rey >= 0 ? bit(info.rey) : 0;
    for (std::uint64_t piezas = info.propias & ~del_rey & ~info.peones; piezas != 0; piezas &= piezas - 1) {
        if (tiene_jugada(estado, std::countr_zero(piezas), info)) return jugada_hallada::ordinaria;
    }
    if (info.peones != 0) {
        const avances_peon avances = avances_de(estado, info, info.blancas);
        const std::uint64_t libres = ~info.propias & info.evasion;
        const origenes_peon o = origenes_libres(avances, libres, info.blancas ? 8 : -8);
        const std::uint64_t en_bloque = info.peones & ~avances.aparte & ~info.clavadas;
        if ((o.uno | o.dos | o.derecha | o.izquierda) & en_bloque) return jugada_hallada::ordinaria;
        for (std::uint64_t resto = info.peones & ~en_bloque; resto != 0; resto &= resto - 1) {
            if (tiene_jugada(estado, std::countr_zero(resto), info)) return jugada_hallada::quiza_especial;
        }
    }
    if (del_rey != 0 && tiene_jugada(estado, info.rey, info)) return jugada_hallada::quiza_especial;
    return jugada_hallada::ninguna;
}

bool es_legal(tablero& board, int move) {
    const lista_movs legales = gen_all_moves(board, board[turno] != 0, false);
    return std::find(legales.begin(), legales.end(), move) != legales.end();
}
