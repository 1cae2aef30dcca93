// Board display: the board drawn as text, from the side of the player to move.
#pragma once

#include "tablero.h"

// Prints board framed, with rank labels and file letters, the side to move at the bottom.
void print_board(const tablero& board);
