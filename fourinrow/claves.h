// Position keys: the Park-Miller generator, the per-game key table, and the file of lost positions.
#pragma once

#include <string>
#include <vector>

#include "tablero.h"

// Planes of the key table: the number of a 0 piece, of a 1 piece, of an empty cell on each cell.
constexpr int plano_cero = 0;
constexpr int plano_uno = 1;
constexpr int plano_vacia = 2;
constexpr int planos = 3;

// Value under which the keys of the table file are loaded: a lost position.
constexpr int valor_del_archivo = -10000;

// Leaf values below this mean the side to move is lost, and their keys are saved.
constexpr int umbral_de_perdida = -100;

// The file of lost positions, in the current directory.
extern const char* const archivo_hash;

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

// Replaces the leaf cache with the keys of the table file, each valued as lost.
void carga_hash();

// Appends the newly found lost positions to the table file and prints its size.
void guarda_hash();

// The distinct keys of a table file in ascending order, read as numbers up to the first token that is
// not one; none when it is missing or unreadable.
std::vector<long long> lee_claves(const std::string& ruta);

// carga_hash on the file at ruta.
void carga_hash_de(const std::string& ruta);

// guarda_hash on the file at ruta.
void guarda_hash_en(const std::string& ruta);
