// Board and move encoding: the initial position and the game board.
#include "tablero.h"

const tablero inicial = {
    4,  2,  3,  6,  5,  3,  2,  4,   // rank 1, h-file first
    1,  1,  1,  1,  1,  1,  1,  1,   // rank 2
    0,  0,  0,  0,  0,  0,  0,  0,   // rank 3
    0,  0,  0,  0,  0,  0,  0,  0,   // rank 4
    0,  0,  0,  0,  0,  0,  0,  0,   // rank 5
    0,  0,  0,  0,  0,  0,  0,  0,   // rank 6
    -1, -1, -1, -1, -1, -1, -1, -1,  // rank 7
    -4, -2, -3, -6, -5, -3, -2, -4,  // rank 8
    1,  1,  1,  1,  1,  -4, 0,       // castling rights, side, en passant, counter
};

tablero principal{};

void inicialize_board(tablero& input) {
    input = inicial;
}
