// The tournament search's position key: Zobrist over the pieces, the side to move, the castling rights
// and the en-passant column, so that positions that differ in the moves they allow never share a key.
#pragma once

#include <cstdint>

#include "geometria.h"
#include "tablero.h"

// The random terms of the key, drawn at compile time from a fixed seed (the same on every run).
struct tablas_clave_torneo {
    std::uint64_t pieza[12][64];  // by key row (fila_clave of the piece code) and square
    std::uint64_t enroque[16];    // by the mask of castling rights (derechos_de)
    std::uint64_t al_paso[8];     // by the column of a takeable en-passant square
    std::uint64_t negras;         // Black to move
};

namespace detalle_clave {
// One step of the splitmix64 generator: a well mixed 64-bit value from a counter.
constexpr std::uint64_t mezcla(std::uint64_t& estado) {
    std::uint64_t z = (estado += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr tablas_clave_torneo calcula_tablas() {
    tablas_clave_torneo t{};
    std::uint64_t estado = 0x6E6175546F726E65ULL;
    for (auto& fila : t.pieza)
        for (auto& z : fila)
            z = mezcla(estado);
    // No rights at all adds nothing, so that a board without castling keys as its placement and side.
    for (int d = 1; d < 16; ++d)
        t.enroque[d] = mezcla(estado);
    for (auto& z : t.al_paso)
        z = mezcla(estado);
    t.negras = mezcla(estado);
    return t;
}
}  // namespace detalle_clave

inline constexpr tablas_clave_torneo zobrist_torneo = detalle_clave::calcula_tablas();

// Castling rights of b as a 4-bit mask: bit i set when byte 64 + i is 1.
inline int derechos_de(const tablero& b) {
    return (b[enroque_corto_blancas] == 1) | (b[enroque_largo_blancas] == 1) << 1 |
           (b[enroque_corto_negras] == 1) << 2 | (b[enroque_largo_negras] == 1) << 3;
}

// Column of b's en-passant square when a pawn of the side to move stands ready to take there
// (pseudo-legally), -1 otherwise: a square no pawn can take on does not change the position.
// peones_propios are the side to move's pawns.
inline int columna_al_paso(const tablero& b, std::uint64_t peones_propios) {
    const int t = b[al_paso];
    if (t < 0 || t > 63) return -1;
    const int fila = t / ancho_fila;
    if (fila != 2 && fila != 5) return -1;
    const bool blancas = b[turno] != 0;
    return (geometria::mascara_peon.m[blancas ? 0 : 1][t] & peones_propios) != 0 ? t % ancho_fila : -1;
}

// Key of b computed from scratch.
std::uint64_t clave_torneo(const tablero& b);
