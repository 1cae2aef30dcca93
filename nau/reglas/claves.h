// Position keys: the Zobrist table, its generator and the key of the game board.
#pragma once

#include <cstdint>

#include "tablero.h"

// Random entries indexed [key row][square]; a white piece of type t uses row t - 1, a black one 5 + t.
extern std::uint64_t zobrist[12][64];

// State of lngrand, 0 at start-up.
extern std::uint64_t seed;

// Key of principal, kept current by makemove/unmakemove with key update.
extern std::uint64_t position_key;

// Advances seed by one step of the 64-bit linear congruential generator and returns it.
std::uint64_t lngrand();

// Fills zobrist row by row from lngrand; called once at start-up.
void inicia_hash();

// Key of b computed from scratch: 1 XOR the pieces' entries XOR the side-to-move byte.
std::uint64_t calcula_key(const tablero& b);

// Key row of a non-empty piece code.
constexpr int fila_clave(int pieza) {
    return pieza > 0 ? pieza - 1 : 5 - pieza;
}
