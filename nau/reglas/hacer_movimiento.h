// Make and unmake: playing a move on a board in place and taking it back exactly.
#pragma once

#include <array>

#include "tablero.h"

// Undo record: bytes 64..70 before the move, then the piece that stood on the destination.
using array_final = std::array<int, 8>;

// Undo record of board with elements 0..6 filled and element 7 still 0.
array_final estado_previo(const tablero& board);

// Plays a generated move on board; with actualiza_key, keeps position_key equal to calcula_key(board).
void makemove(int move, tablero& board, bool actualiza_key);

// Takes back makemove(move, board, actualiza_key) using the record filled before it.
void unmakemove(int move, tablero& board, const array_final& registro, bool actualiza_key);
