// Attack and check tests: attacked squares, check, no legal move, stalemate.
#pragma once

#include "reyes.h"
#include "tablero.h"

// True if some piece of side blancas attacks casilla (pawns by their diagonals only). The plain
// definition that the generator's attack test is checked against; the rules themselves call that test.
bool ataca(bool blancas, int casilla, tablero& board);

// True if the king of side blancas stands on a square attacked by the other side.
bool jaque(tablero& board, bool blancas);

// True if no piece of side blancas has a legal move; the board comes back unchanged.
bool no_moves(tablero& board, bool blancas);

// True if side blancas has no legal move and is not in check.
bool ahogado(tablero& board, bool blancas);
