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

#include "alcance.h"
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

// Squares a slider on from reaches along the directions primera..ultima of one kind or both, each ray up
// to and including its first occupied square.
template <int primera, int ultima>
inline std::uint64_t alcance_de(int from, std::uint64_t ocupadas) {
    if constexpr (ultima == ultima_diagonal) {
        return alcance_alfil(from, ocupadas);
    } else if constexpr (primera == primera_recta) {
        return alcance_torre(from, ocupadas);
    } else {
        return alcance_alfil(from, ocupadas) | alcance_torre(from, ocupadas);
    }
}

// Squares strictly between a and b, which share a line of the slider kind of directions primera..
// primera + 3.
template <int primera>
inline std::uint64_t entre(int a, int b) {
    return alcance_de<primera, primera + 3>(a, bit(b)) & alcance_de<primera, primera + 3>(b, bit(a));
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
    return ((alcance_alfil(casilla, ocupadas) & info.diagonales_rivales) |
            (alcance_torre(casilla, ocupadas) & info.rectas_rivales)) != 0;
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

// Slider on from using directions primera..ultima when no target cuts a ray short before its end (no
// check to answer, no target picked): each ray's allowed targets are its first squares, copied as a block.
template <int primera, int ultima>
inline int* copia_rayos(int from, std::uint64_t ocupadas, std::uint64_t permitido, int* out, int base) {
    const std::uint64_t alcanzadas = alcance_de<primera, ultima>(from, ocupadas) & permitido;
    [&]<int... d>(std::integer_sequence<int, d...>) {
        (
            [&] {
                const std::uint64_t m = alcanzadas & mascaras.rayo[from][primera + d];
                if (m != 0)
                    out = emite_prefijo(out, rayos.casillas[from][primera + d], std::popcount(m), base);
            }(),
            ...);
    }
    (std::make_integer_sequence<int, ultima - primera + 1>{});
    return out;
}

// Appends base + each square of m (two or more of the slider on from's reach along directions
// primera..ultima), ray by ray in direction order, nearest first.
template <int primera, int ultima>
[[gnu::noinline]] int* emite_rayos(int from, std::uint64_t m, int* out, int base) {
    [&]<int... d>(std::integer_sequence<int, d...>) {
        ((out = emite_rayo<primera + d>(out, m & mascaras.rayo[from][primera + d], base)), ...);
    }
    (std::make_integer_sequence<int, ultima - primera + 1>{});
    return out;
}

// Slider on from with the directions primera..ultima of its kind: each ray up to and including the first
// occupied square, nearest first, keeping the targets of permitido. Few targets are the common case here
// and take no ray walk.
template <int primera, int ultima>
[[gnu::always_inline]] inline int* elige_deslizador(int from, std::uint64_t ocupadas, std::uint64_t permitido,
                                                    int* out, int base) {
    const std::uint64_t m = alcance_de<primera, ultima>(from, ocupadas) & permitido;
    if (m == 0) return out;
    if ((m & (m - 1)) == 0) {
        *out = base + std::countr_zero(m);
        return out + 1;
    }
    return emite_rayos<primera, ultima>(from, m, out, base);
}

// elige_deslizador, or by block copies when `prefijo` allows it.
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
        return copia_rayos<primera, ultima>(from, ocupadas, permitido, out, base);
    }
    return elige_deslizador<primera, ultima>(from, ocupadas, permitido, out, base);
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

// True if a castling of side blancas keeps its right and has the squares between king and rook empty:
// only then can genera_enroques give anything.
inline bool puede_enrocar(const tablero& b, bool blancas, std::uint64_t ocupadas) {
    // Each side's pair read with constant squares and masks.
    auto abierto = [&](const enroque& e) { return b[e.derecho] == 1 && (ocupadas & e.vacias) == 0; };
    return blancas ? abierto(enroques[0]) || abierto(enroques[1])
                   : abierto(enroques[2]) || abierto(enroques[3]);
}

// The steps of the king on from, in table order, onto squares of objetivos not held by its own side;
// with `legal`, only onto squares not attacked once the king has left from.
template <bool legal>
int* genera_pasos_rey(int from, const info_legal& info, int* out, int base, std::uint64_t objetivos) {
    // Without the king on its square, so that a step back along a checking ray stays attacked.
    const std::uint64_t sin_rey = info.ocupadas & ~bit(from);
    const std::int8_t* destinos = pasos_rey.destinos[from];
    // The walk stops after the last free step.
    for (std::uint64_t libres = mascara_rey.m[from] & ~info.propias & objetivos; libres != 0; ++destinos) {
        const int t = *destinos;
        if (((libres >> t) & 1) == 0) continue;
        libres &= ~bit(t);
        if (!legal || !atacada_por_rivales(info, sin_rey, t)) *out++ = base + t;
    }
    return out;
}

// King p on from: its steps in table order onto squares not held by its own side; with `legal`, only
// onto squares not attacked once the king has left from, then castling.
template <bool legal>
int* genera_rey(tablero& b, int from, int p, const info_legal& info, int* out, int base) {
    out = genera_pasos_rey<legal>(from, info, out, base, todas);
    if (legal && puede_enrocar(b, p > 0, info.ocupadas)) out = genera_enroques(b, from, p, info, out, base);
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
// castling included. permitido is permitido_en(info, from), and `prefijo` says that no check cuts a
// slider's rays short. avances holds the pawn sets of the mover's side.
template <bool legal>
[[gnu::always_inline]] inline int* genera_con(tablero& b, int from, const info_legal& info,
                                              const avances_peon& avances, std::uint64_t permitido,
                                              bool prefijo, int* out, int base) {
    const int p = b[from];
    const int s = p > 0 ? 1 : -1;
    switch (p * s) {
        case alfil:
            if (permitido != 0)
                out = genera_deslizador<primera_diagonal, ultima_diagonal>(from, info.ocupadas, permitido,
                                                                           prefijo, out, base);
            break;
        case torre:
            if (permitido != 0)
                out = genera_deslizador<primera_recta, ultima_recta>(from, info.ocupadas, permitido, prefijo,
                                                                     out, base);
            break;
        case dama:
            if (permitido != 0)
                out = genera_deslizador<primera_diagonal, ultima_recta>(from, info.ocupadas, permitido,
                                                                        prefijo, out, base);
            break;
        case caballo:
            if ((mascara_caballo.m[from] & permitido) != 0) out = genera_caballo(from, permitido, out, base);
            break;
        case peon:
            if ((avances.aparte >> from) & 1) {
                out = genera_peon<legal>(b, from, s, permitido, out, base);
            } else {
                out = emite_peon(from, s, avances, permitido, out, base);
            }
            break;
        case rey:
            out = genera_rey<legal>(b, from, p, info, out, base);
            break;
        default:
            break;
    }
    return out;
}

// genera_con with permitido and prefijo worked out for the piece on from.
template <bool legal>
[[gnu::always_inline]] inline int* genera(tablero& b, int from, const info_legal& info,
                                          const avances_peon& avances, int* out, int base) {
    // A pin keeps a slider on one line through it, which its rays leave or follow from the start.
    const bool prefijo = !(legal && info.en_jaque);
    return genera_con<legal>(b, from, info, avances, permitido_en<legal>(info, from), prefijo, out, base);
}

// The moves of the knight or slider of type tipo on from onto the squares of destinos (each allowed, and
// some of them picked), as genera gives them.
inline int* genera_por_objetivos(int from, int tipo, const info_legal& info, std::uint64_t destinos, int* out,
                                 int base) {
    switch (tipo) {
        case caballo: {
            const std::uint64_t m = mascara_caballo.m[from] & destinos;
            if (m == 0) return out;
            if ((m & (m - 1)) == 0) {
                *out = base + std::countr_zero(m);
                return out + 1;
            }
            return genera_caballo(from, m, out, base);
        }
        case alfil:
            return elige_deslizador<primera_diagonal, ultima_diagonal>(from, info.ocupadas, destinos, out,
                                                                       base);
        case torre:
            return elige_deslizador<primera_recta, ultima_recta>(from, info.ocupadas, destinos, out, base);
        default:
            return elige_deslizador<primera_diagonal, ultima_recta>(from, info.ocupadas, destinos, out, base);
    }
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

inline origenes_peon origenes_libres(const avances_peon& a, std::uint64_t libres, int adelante) {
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
    bool ya_atacado;          // the enemy king is attacked already: every quiet move is tried instead, and
                              // descubre is left empty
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

// True if one of the own pieces nearest to the enemy king k along the rays of the kind of primera
// (cerca) attacks it: a slider of that kind, or the own king a step away. s is the own side's sign.
template <int primera>
bool rayo_ataca(const tablero& b, int k, std::uint64_t cerca, int s) {
    constexpr int deslizador = primera == primera_diagonal ? alfil : torre;
    for (; cerca != 0; cerca &= cerca - 1) {
        const int f = std::countr_zero(cerca);
        const int v = b[f] * s;
        if (v == dama || v == deslizador || (v == rey && ((mascara_rey.m[k] >> f) & 1))) return true;
    }
    return false;
}

// Adds to info the own pieces among cerca (the own pieces nearest to the enemy king k along the rays of
// the kind of primera, vistas being what k reaches along them) that have an own slider of that kind
// right behind them.
template <int primera>
void descubiertas(const tablero& b, int k, std::uint64_t ocupadas, std::uint64_t vistas, std::uint64_t cerca,
                  std::uint64_t propias, int s, info_jaque& info) {
    constexpr int deslizador = primera == primera_diagonal ? alfil : torre;
    if (cerca == 0) return;
    // Seen through the nearest own pieces, the squares newly reached end on the pieces right behind them.
    const std::uint64_t detras = alcance_de<primera, primera + 3>(k, ocupadas ^ cerca) & ~vistas & propias;
    for (std::uint64_t m = detras; m != 0; m &= m - 1) {
        const int g = std::countr_zero(m);
        const int w = b[g] * s;
        if (w != dama && w != deslizador) continue;
        const std::uint64_t linea = entre<primera>(k, g);
        const int f = std::countr_zero(linea & cerca);
        info.descubre |= bit(f);
        info.linea[f] = linea | bit(g);
    }
}

// Fills info for the moves of side blancas, whose pieces stand on propias, with the occupied squares
// ocupadas.
void calcula_info_jaque(tablero& b, bool blancas, std::uint64_t ocupadas, std::uint64_t propias,
                        info_jaque& info) {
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
    info.desde[alfil] = alcance_alfil(k, ocupadas);
    info.desde[torre] = alcance_torre(k, ocupadas);
    info.desde[dama] = info.desde[alfil] | info.desde[torre];
    info.desde[rey] = mascara_rey.m[k];
    const std::uint64_t cerca_diagonal = info.desde[alfil] & propias,
                        cerca_recta = info.desde[torre] & propias;
    // The enemy king is attacked already when one of these squares, or the nearest piece along a ray,
    // holds a piece of ours that attacks from there; then every quiet move is tried and nothing more is
    // needed.
    info.ya_atacado = alguna_con(b, info.desde[peon] & propias, peon * s) ||
                      alguna_con(b, info.desde[caballo] & propias, caballo * s) ||
                      rayo_ataca<primera_diagonal>(b, k, cerca_diagonal, s) ||
                      rayo_ataca<primera_recta>(b, k, cerca_recta, s);
    if (info.ya_atacado) return;
    descubiertas<primera_diagonal>(b, k, ocupadas, info.desde[alfil], cerca_diagonal, propias, s, info);
    descubiertas<primera_recta>(b, k, ocupadas, info.desde[torre], cerca_recta, propias, s, info);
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
    if ((info.desde[tipo] >> to) & 1) return true;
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
    calcula_info_jaque(estado, estado[from] > 0, ocupacion(estado), piezas_de(estado, estado[from] > 0),
                       info);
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
            out = genera_con<true>(estado, q, info, avances, permitido, prefijo, out, q * factor_origen);
        }
        all_moves.n = static_cast<int>(out - all_moves.movs.data());
        return all_moves;
    }
    info_jaque rival;
    calcula_info_jaque(estado, blancas, info.ocupadas, info.propias, rival);
    // The moves of the piece on q, each put through the test.
    auto probadas = [&](int q, int base) {
        const int desde = static_cast<int>(out - all_moves.movs.data());
        out = genera<true>(estado, q, info, avances, out, base);
        all_moves.n = static_cast<int>(out - all_moves.movs.data());
        filtra_tacticas(estado, q, all_moves, desde, base, rival);
        out = all_moves.movs.data() + all_moves.n;
    };
    if (rival.ya_atacado) {
        // Beside an attacked king no move is picked by target.
        for (; piezas != 0; piezas &= piezas - 1) {
            const int q = std::countr_zero(piezas);
            probadas(q, q * factor_origen);
        }
        all_moves.n = static_cast<int>(out - all_moves.movs.data());
        return all_moves;
    }
    const std::uint64_t enemigas = info.ocupadas & ~info.propias;
    // The common pawns that are neither pinned nor uncover a check capture anything they reach and
    // advance only onto the squares from which a pawn attacks the enemy king: told apart as a set.
    const std::uint64_t peones_en_bloque = info.peones & ~avances.aparte & ~info.clavadas & ~rival.descubre;
    const int adelante = blancas ? 8 : -8;
    avances_peon con_jaque = avances;
    con_jaque.uno &= rival.desde[peon];
    con_jaque.dos &= rival.desde[peon];
    const std::uint64_t libres = ~info.propias & info.evasion;  // what an unpinned piece may reach
    const origenes_peon tacticos = origenes_libres(con_jaque, libres, adelante);
    // Most of those pawns have nothing tactical: they are not visited.
    piezas &= ~(peones_en_bloque & ~(tacticos.uno | tacticos.dos | tacticos.derecha | tacticos.izquierda));
    for (; piezas != 0; piezas &= piezas - 1) {
        const int q = std::countr_zero(piezas);
        const int base = q * factor_origen;
        if ((peones_en_bloque >> q) & 1) {
            out = emite_peon_libre(q, adelante, tacticos, out, base);
            continue;
        }
        const int tipo = estado[q] > 0 ? estado[q] : -estado[q];
        if (tipo == peon) {
            // The other pawns are not picked by target either.
            probadas(q, base);
            continue;
        }
        // A move is tactical when it captures, lands where its kind attacks the enemy king, or leaves the
        // line of an own slider onto that king.
        std::uint64_t objetivos = enemigas | rival.desde[tipo];
        if ((rival.descubre >> q) & 1) objetivos |= ~rival.linea[q];
        if (tipo == rey) {
            // The king's steps picked by target are tactical; its castlings, which move a rook too, are
            // tested.
            if ((mascara_rey.m[q] & ~info.propias & objetivos) != 0)
                out = genera_pasos_rey<true>(q, info, out, base, objetivos);
            if (!puede_enrocar(estado, blancas, info.ocupadas)) continue;
            const int a_probar = static_cast<int>(out - all_moves.movs.data());
            out = genera_enroques(estado, q, estado[q], info, out, base);
            all_moves.n = static_cast<int>(out - all_moves.movs.data());
            filtra_tacticas(estado, q, all_moves, a_probar, base, rival);
            out = all_moves.movs.data() + all_moves.n;
            continue;
        }
        std::uint64_t destinos = libres & objetivos;
        if ((info.clavadas >> q) & 1) destinos &= info.linea[q];
        out = genera_por_objetivos(q, tipo, info, destinos, out, base);
    }
    all_moves.n = static_cast<int>(out - all_moves.movs.data());
    return all_moves;
}

bool hay_jugada_legal(tablero& estado, bool blancas) {
    info_legal info;
    calcula_info(estado, blancas, info);
    return hay_jugada_legal(estado, info);
}

namespace {

// busca_jugada_legal for the pawns and then the king, once no knight or slider has a move.
[[gnu::noinline]] jugada_hallada jugada_de_peon_o_rey(tablero& estado, const info_legal& info) {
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
    if (info.rey >= 0 && tiene_jugada(estado, info.rey, info)) return jugada_hallada::quiza_especial;
    return jugada_hallada::ninguna;
}

}  // namespace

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
    return jugada_de_peon_o_rey(estado, info);
}

bool es_legal(tablero& estado, int move) {
    const lista_movs legales = gen_all_moves(estado, estado[turno] != 0, false);
    return std::find(legales.begin(), legales.end(), move) != legales.end();
}
