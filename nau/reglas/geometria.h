// Board geometry shared by the attack tests, move generation and the evaluation: step tables computed at
// compile time, square masks, the piece masks read from a board, and the one attacked-square test.
#pragma once

#include <bit>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __SSSE3__
#include <tmmintrin.h>
#endif

#include "alcance.h"
#include "piezas_lado.h"
#include "tablero.h"

namespace geometria {

// Slider directions in generation order (column step, rank step): diagonals 0..3, lines 4..7.
inline constexpr int recorrei[8] = {1, 1, -1, -1, 0, 0, -1, 1};
inline constexpr int recorrej[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr int primera_diagonal = 0, ultima_diagonal = 3, primera_recta = 4, ultima_recta = 7;

// Knight jumps in generation order (column step, rank step).
inline constexpr int salto_col[8] = {2, 2, 1, 1, -1, -1, -2, -2};
inline constexpr int salto_fil[8] = {1, -1, -2, 2, -2, 2, 1, -1};

constexpr bool en_tablero(int col, int fil) {
    return col >= 0 && col <= 7 && fil >= 0 && fil <= 7;
}

constexpr std::uint64_t bit(int casilla) {
    return std::uint64_t{1} << casilla;
}

// The squares along each direction from each square, nearest first (room for eight, so that a ray can
// be read as one 8-byte block).
struct tabla_rayos {
    std::int8_t casillas[64][8][8];
    std::int8_t largo[64][8];
};

constexpr tabla_rayos calcula_rayos() {
    tabla_rayos t{};
    for (int q = 0; q < 64; ++q) {
        for (int d = 0; d < 8; ++d) {
            int n = 0;
            for (int dist = 1; en_tablero(q % 8 + dist * recorrei[d], q / 8 + dist * recorrej[d]); ++dist) {
                t.casillas[q][d][n++] =
                    static_cast<std::int8_t>((q / 8 + dist * recorrej[d]) * 8 + q % 8 + dist * recorrei[d]);
            }
            t.largo[q][d] = static_cast<std::int8_t>(n);
        }
    }
    return t;
}

inline constexpr tabla_rayos rayos = calcula_rayos();

// Targets of a knight or a king from each square, on the board only, in generation order.
struct tabla_saltos {
    std::int8_t destinos[64][8];
    std::int8_t n[64];
};

constexpr tabla_saltos calcula_caballo() {
    tabla_saltos t{};
    for (int q = 0; q < 64; ++q) {
        for (int s = 0; s < 8; ++s) {
            const int c = q % 8 + salto_col[s], f = q / 8 + salto_fil[s];
            if (en_tablero(c, f)) t.destinos[q][t.n[q]++] = static_cast<std::int8_t>(f * 8 + c);
        }
    }
    return t;
}

// King steps: column step -1, 0, +1 outside, rank step -1, 0, +1 inside.
constexpr tabla_saltos calcula_rey() {
    tabla_saltos t{};
    for (int q = 0; q < 64; ++q) {
        for (int dc = -1; dc <= 1; ++dc) {
            for (int df = -1; df <= 1; ++df) {
                const int c = q % 8 + dc, f = q / 8 + df;
                if ((dc != 0 || df != 0) && en_tablero(c, f)) {
                    t.destinos[q][t.n[q]++] = static_cast<std::int8_t>(f * 8 + c);
                }
            }
        }
    }
    return t;
}

inline constexpr tabla_saltos saltos_caballo = calcula_caballo();
inline constexpr tabla_saltos pasos_rey = calcula_rey();

// Squares from which a pawn of the given colour (0 White, 1 Black) attacks each square.
struct tabla_peones {
    std::int8_t origenes[2][64][2];
    std::int8_t n[2][64];
};

constexpr tabla_peones calcula_peones() {
    tabla_peones t{};
    for (int q = 0; q < 64; ++q) {
        const int col = q % 8, fil = q / 8;
        // A white pawn on i attacks i + 9 (column + 1) and i + 7 (column - 1), from ranks below 7.
        if (fil >= 1 && col >= 1) t.origenes[0][q][t.n[0][q]++] = static_cast<std::int8_t>(q - 9);
        if (fil >= 1 && col <= 6) t.origenes[0][q][t.n[0][q]++] = static_cast<std::int8_t>(q - 7);
        // A black pawn on i attacks i - 7 (column + 1) and i - 9 (column - 1), from ranks above 0.
        if (fil <= 6 && col >= 1) t.origenes[1][q][t.n[1][q]++] = static_cast<std::int8_t>(q + 7);
        if (fil <= 6 && col <= 6) t.origenes[1][q][t.n[1][q]++] = static_cast<std::int8_t>(q + 9);
    }
    return t;
}

inline constexpr tabla_peones ataques_peon = calcula_peones();

// Squares from which a pawn of the given colour (0 White, 1 Black) attacks each square, as bit masks.
struct tabla_mascara_peones {
    std::uint64_t m[2][64];
};

constexpr tabla_mascara_peones calcula_mascara_peones() {
    tabla_mascara_peones t{};
    for (int c = 0; c < 2; ++c) {
        for (int q = 0; q < 64; ++q) {
            for (int k = 0; k < ataques_peon.n[c][q]; ++k)
                t.m[c][q] |= bit(ataques_peon.origenes[c][q][k]);
        }
    }
    return t;
}

inline constexpr tabla_mascara_peones mascara_peon = calcula_mascara_peones();

// Columns 0 (h-file) and 7 (a-file), and rank 0 (White's back rank), as bit masks.
constexpr std::uint64_t columna_h = 0x0101010101010101;
constexpr std::uint64_t columna_a = 0x8080808080808080;
constexpr std::uint64_t fila_1 = 0xff;

// Squares attacked by White's pawns (de_blancas) or Black's standing on m: a pawn on i attacks i + 9
// (column + 1) and i + 7 (column - 1) for White, i - 7 and i - 9 for Black.
constexpr std::uint64_t ataques_de_peones(std::uint64_t m, bool de_blancas) {
    return de_blancas ? ((m << 9) & ~columna_h) | ((m << 7) & ~columna_a)
                      : ((m >> 7) & ~columna_h) | ((m >> 9) & ~columna_a);
}

// The squares of rank fil.
constexpr std::uint64_t fila(int fil) {
    return fila_1 << (8 * fil);
}

// The targets of a step table from each square, as bit masks.
struct tabla_mascara_saltos {
    std::uint64_t m[64];
};

constexpr tabla_mascara_saltos mascaras_de(const tabla_saltos& saltos) {
    tabla_mascara_saltos t{};
    for (int q = 0; q < 64; ++q) {
        for (int k = 0; k < saltos.n[q]; ++k)
            t.m[q] |= bit(saltos.destinos[q][k]);
    }
    return t;
}

inline constexpr tabla_mascara_saltos mascara_rey = mascaras_de(pasos_rey);
inline constexpr tabla_mascara_saltos mascara_caballo = mascaras_de(saltos_caballo);

// Squares along each direction from each square, as bit masks (the square itself excluded).
struct tabla_mascaras {
    std::uint64_t rayo[64][8];
};

constexpr tabla_mascaras calcula_mascaras() {
    tabla_mascaras t{};
    for (int q = 0; q < 64; ++q) {
        for (int d = 0; d < 8; ++d) {
            for (int k = 0; k < rayos.largo[q][d]; ++k)
                t.rayo[q][d] |= bit(rayos.casillas[q][d][k]);
        }
    }
    return t;
}

inline constexpr tabla_mascaras mascaras = calcula_mascaras();

// Of each square: the squares of its four diagonal rays (0) and of its four straight rays (1).
struct tabla_lineas {
    std::uint64_t m[64][2];
};

constexpr tabla_lineas calcula_lineas() {
    tabla_lineas t{};
    for (int q = 0; q < 64; ++q) {
        for (int d = primera_diagonal; d <= ultima_recta; ++d)
            t.m[q][d <= ultima_diagonal ? 0 : 1] |= mascaras.rayo[q][d];
    }
    return t;
}

inline constexpr tabla_lineas lineas = calcula_lineas();

// Directions whose squares grow with the distance (+9, +7, +8, +1); the others shrink.
constexpr bool creciente(int d) {
    return d == 0 || d == 2 || d == 4 || d == 7;
}

// Nearest square of the mask m along direction d (m holds squares of that direction's ray only, at least
// one).
template <int d>
inline int mas_cercana(std::uint64_t m) {
    // The builtins skip the zero test of std::countr_zero, which m never needs.
    if constexpr (creciente(d)) {
        return __builtin_ctzll(m);
    } else {
        return 63 - __builtin_clzll(m);
    }
}

// Squares a slider on q reaches along direction d, up to and including the first occupied one.
template <int d>
inline std::uint64_t alcance(int q, std::uint64_t ocupadas) {
    std::uint64_t r = mascaras.rayo[q][d];
    const std::uint64_t bloqueo = r & ocupadas;
    if (bloqueo != 0) r &= ~mascaras.rayo[mas_cercana<d>(bloqueo)][d];
    return r;
}

// The ray of direction d from s without its last square, whose occupancy never changes the reach.
template <int d>
inline std::uint64_t rayo_sin_borde(int s) {
    const std::uint64_t r = mascaras.rayo[s][d];
    if (r == 0) return 0;
    const int ultima = creciente(d) ? 63 - std::countl_zero(r) : std::countr_zero(r);
    return r & ~bit(ultima);
}

// The squares that can block a slider on s along directions primera..primera + 3 (the magic tables' index).
template <int primera>
inline std::uint64_t relevantes_de(int s) {
    return rayo_sin_borde<primera>(s) | rayo_sin_borde<primera + 1>(s) | rayo_sin_borde<primera + 2>(s) |
           rayo_sin_borde<primera + 3>(s);
}

// The reach of a slider on s along directions primera..primera + 3, walked ray by ray (what the magic
// tables must answer).
template <int primera>
inline std::uint64_t alcance_por_rayos(int s, std::uint64_t ocupadas) {
    return alcance<primera>(s, ocupadas) | alcance<primera + 1>(s, ocupadas) |
           alcance<primera + 2>(s, ocupadas) | alcance<primera + 3>(s, ocupadas);
}

// Occupied squares of the board as a bit mask (bit q set when square q is not empty).
inline std::uint64_t ocupacion(const tablero& b) {
#ifdef __SSE2__
    const __m128i cero = _mm_setzero_si128();
    std::uint64_t vacias = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + 16 * k));
        vacias |=
            static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cero))))
            << (16 * k);
    }
    return ~vacias;
#else
    std::uint64_t m = 0;
    for (int q = 0; q < 64; ++q) {
        if (b[q] != 0) m |= bit(q);
    }
    return m;
#endif
}

// Squares holding exactly the value v, as a bit mask.
inline std::uint64_t casillas_con(const tablero& b, int v) {
#ifdef __SSE2__
    const __m128i valor = _mm_set1_epi8(static_cast<char>(v));
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + 16 * k));
        m |= static_cast<std::uint64_t>(
                 static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, valor))))
             << (16 * k);
    }
    return m;
#else
    std::uint64_t m = 0;
    for (int q = 0; q < 64; ++q) {
        if (b[q] == v) m |= bit(q);
    }
    return m;
#endif
}

// The masks of piezas_lado for side blancas, read in one pass over the board.
inline piezas_lado lee_piezas(const tablero& b, bool blancas) {
    piezas_lado m{};
#ifdef __SSSE3__
    // Kinds are read on the absolute values, so that both sides come out of one compare each.
    auto valor = [](int v) { return _mm_set1_epi8(static_cast<char>(v)); };
    const __m128i cero = _mm_setzero_si128(), v_peon = valor(peon), v_caballo = valor(caballo),
                  v_alfil = valor(alfil), v_torre = valor(torre), v_dama = valor(dama), v_rey = valor(rey);
    std::uint64_t vacias = 0, blancas_m = 0, peones = 0, caballos = 0, diagonales = 0, rectas = 0, reyes = 0;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + 16 * k));
        const __m128i tipo = _mm_abs_epi8(c);
        // pmovmskb already clears the upper bits: no narrowing needed before the shift.
        auto mascara = [&](__m128i x) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(x))) << (16 * k);
        };
        const __m128i dama = _mm_cmpeq_epi8(tipo, v_dama);
        vacias |= mascara(_mm_cmpeq_epi8(c, cero));
        blancas_m |= mascara(_mm_cmpgt_epi8(c, cero));
        peones |= mascara(_mm_cmpeq_epi8(tipo, v_peon));
        caballos |= mascara(_mm_cmpeq_epi8(tipo, v_caballo));
        diagonales |= mascara(_mm_or_si128(_mm_cmpeq_epi8(tipo, v_alfil), dama));
        rectas |= mascara(_mm_or_si128(_mm_cmpeq_epi8(tipo, v_torre), dama));
        reyes |= mascara(_mm_cmpeq_epi8(tipo, v_rey));
    }
    m.ocupadas = ~vacias;
    m.propias = blancas ? blancas_m : m.ocupadas & ~blancas_m;
    const std::uint64_t rivales = m.ocupadas & ~m.propias;
    m.peones = peones & m.propias;
    m.peones_rivales = peones & rivales;
    m.caballos_rivales = caballos & rivales;
    m.diagonales_rivales = diagonales & rivales;
    m.rectas_rivales = rectas & rivales;
    m.rey_rival = reyes & rivales;
#else
    const int s = blancas ? 1 : -1;
    for (int q = 0; q < 64; ++q) {
        const int v = b[q] * s;
        if (v == 0) continue;
        m.ocupadas |= bit(q);
        if (v > 0) m.propias |= bit(q);
        if (v == peon) m.peones |= bit(q);
        if (v == -peon) m.peones_rivales |= bit(q);
        if (v == -caballo) m.caballos_rivales |= bit(q);
        if (v == -alfil || v == -dama) m.diagonales_rivales |= bit(q);
        if (v == -torre || v == -dama) m.rectas_rivales |= bit(q);
        if (v == -rey) m.rey_rival |= bit(q);
    }
#endif
    return m;
}

// Squares holding a piece of side blancas, as a bit mask.
inline std::uint64_t piezas_de(const tablero& b, bool blancas) {
#ifdef __SSE2__
    const __m128i cero = _mm_setzero_si128();
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + 16 * k));
        const __m128i c = blancas ? _mm_cmpgt_epi8(v, cero) : _mm_cmpgt_epi8(cero, v);
        m |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(c))) << (16 * k);
    }
    return m;
#else
    std::uint64_t m = 0;
    for (int q = 0; q < 64; ++q) {
        if (blancas ? b[q] > 0 : b[q] < 0) m |= bit(q);
    }
    return m;
#endif
}

// True if a piece of the other side than the one whose pieces m describes (blancas) attacks casilla when
// the occupied squares are ocupadas: pawns by their diagonals, knights and kings by their steps, sliders
// along clear rays. What stands on casilla itself does not matter.
inline bool atacada_por_rivales(const piezas_lado& m, bool blancas, std::uint64_t ocupadas, int casilla) {
    if ((mascara_peon.m[blancas ? 1 : 0][casilla] & m.peones_rivales) |
        (mascara_caballo.m[casilla] & m.caballos_rivales) | (mascara_rey.m[casilla] & m.rey_rival)) {
        return true;
    }
    return ((alcance_alfil(casilla, ocupadas) & m.diagonales_rivales) |
            (alcance_torre(casilla, ocupadas) & m.rectas_rivales)) != 0;
}

// True if some piece of side blancas attacks casilla on b, as atacada_por_rivales.
inline bool atacada(const tablero& b, int casilla, bool blancas) {
    const piezas_lado m = lee_piezas(b, !blancas);
    return atacada_por_rivales(m, !blancas, m.ocupadas, casilla);
}

}  // namespace geometria
