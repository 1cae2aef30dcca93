// Attack and check tests: attacked squares, check, no legal move, stalemate.
#pragma once

#include "tablero.h"

// Squares where the white and the black king were last found; a cache that jaque verifies.
extern int rbla;
extern int rneg;

// True if some piece of side blancas attacks casilla (pawns by their diagonals only).
bool ataca(bool blancas, int casilla, tablero& board);

// Square of the king of side blancas by scanning as jaque does (White from square 0 up, Black from 63
// down), storing what it finds in the cache; -1 if that side has no king.
int busca_rey(tablero& board, bool blancas);

// Square of the king of side blancas, trying the cache first (inline: nearly every call ends there),
// then busca_rey.
inline int casilla_del_rey(tablero& board, bool blancas) {
    if (blancas) return board[rbla] == rey ? rbla : busca_rey(board, true);
    return board[rneg] == -rey ? rneg : busca_rey(board, false);
}

// True if the king of side blancas stands on a square attacked by the other side.
bool jaque(tablero& board, bool blancas);

// True if no piece of side blancas has a legal move; the board comes back unchanged.
bool no_moves(tablero& board, bool blancas);

// True if side blancas has no legal move and is not in check.
bool ahogado(tablero& board, bool blancas);
