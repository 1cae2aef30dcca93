// Board geometry shared by the attack tests and move generation: step tables computed at compile time,
// square masks, and the attack test that looks outward from the target square.
#pragma once

#include <bit>
#include <cstdint>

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

// The squares along each direction from each square, nearest first.
struct tabla_rayos {
    std::int8_t casillas[64][8][7];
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

// True if a pawn of side blancas attacks casilla.
inline bool atacada_por_peon(const tablero& b, int casilla, bool blancas) {
    const int color = blancas ? 0 : 1;
    const int peon_atacante = blancas ? 1 : -1;
    for (int k = 0; k < ataques_peon.n[color][casilla]; ++k) {
        if (b[ataques_peon.origenes[color][casilla][k]] == peon_atacante) return true;
    }
    return false;
}

// True if some piece of side blancas attacks casilla, looking outward from it: pawns by their
// diagonals, knights and kings by their steps, sliders along clear rays. What stands on casilla
// itself does not matter.
inline bool atacada(const tablero& b, int casilla, bool blancas) {
    const int s = blancas ? 1 : -1;
    if (atacada_por_peon(b, casilla, blancas)) return true;
    const std::int8_t* c = saltos_caballo.destinos[casilla];
    for (int k = 0, n = saltos_caballo.n[casilla]; k < n; ++k) {
        if (b[c[k]] == caballo * s) return true;
    }
    for (int d = 0; d < 8; ++d) {
        const std::int8_t* r = rayos.casillas[casilla][d];
        const int largo = rayos.largo[casilla][d];
        for (int k = 0; k < largo; ++k) {
            const int v = b[r[k]] * s;
            if (v == 0) continue;
            if (v == dama || v == (d <= ultima_diagonal ? alfil : torre)) return true;
            if (k == 0 && v == rey) return true;
            break;
        }
    }
    return false;
}

}  // namespace geometria
