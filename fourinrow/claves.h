// Position keys: the Park-Miller generator, the per-game key table and the full key computation.
#pragma once

#include "tablero.h"

// Planes of the key table: the number of a 0 piece, of a 1 piece, of an empty cell on each cell.
constexpr int plano_cero = 0;
constexpr int plano_uno = 1;
constexpr int plano_vacia = 2;
constexpr int planos = 3;

// Generator state, always between 1 and 2147483646; 1 at program start.
extern long rnd_seed;

// Key table [plane][column][row], refilled at the start of every game.
extern long zorbist[planos][columnas][filas];

// Key of the board being searched or played; meter and sacar keep it current.
extern long position_key;

// Next output of the generator, which is also its new state.
long rnd();

// Fills the key table with the next 126 outputs of the generator.
void inicia_hash();

// Key of the board computed from scratch.
long calcula_key(const tablero& t);
