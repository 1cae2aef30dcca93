// Target sets of sliders, knights and pawns, and the writing of their codes into a move list: the
// pieces' own movement, shared by every form of move generation.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#ifdef __SSE4_1__
#include <smmintrin.h>
#endif

#include "alcance.h"
#include "geometria.h"
#include "tablero.h"

namespace generacion {

using namespace geometria;

// Every square: no target left out.
inline constexpr std::uint64_t todas = ~std::uint64_t{0};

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

}  // namespace generacion
