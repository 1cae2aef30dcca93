// Where the kings stand: the squares where each was last found, and the scan behind them.
#pragma once

#include "tablero.h"

// Squares where the white and the black king were last found; a cache that casilla_del_rey verifies.
extern int rbla;
extern int rneg;

// Square of the king of side blancas by scanning as jaque does (White from square 0 up, Black from 63
// down), storing what it finds in the cache; -1 if that side has no king.
int busca_rey(tablero& board, bool blancas);

// Square of the king of side blancas, trying the cache first (inline: nearly every call ends there),
// then busca_rey.
inline int casilla_del_rey(tablero& board, bool blancas) {
    if (blancas) return board[rbla] == rey ? rbla : busca_rey(board, true);
    return board[rneg] == -rey ? rneg : busca_rey(board, false);
}
