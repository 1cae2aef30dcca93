// Attack and check tests: attacked squares, check, no legal move, stalemate.
#include "ataques.h"

#include "generador.h"
#include "geometria.h"

int rbla = casilla_rey_blanco;
int rneg = casilla_rey_negro;

bool ataca(bool blancas, int casilla, tablero& board) {
    // Only a pawn's diagonal reaches a square held by its own side; every other piece's move list
    // stops short of its own pieces.
    if (casilla < 0 || casilla > 63) return false;  // not a square of the board
    const int v = board[casilla];
    if (blancas ? v > 0 : v < 0) return geometria::atacada_por_peon(board, casilla, blancas);
    return geometria::atacada(board, casilla, blancas);
}

int busca_rey(tablero& board, bool blancas) {
    if (blancas) {
        for (int k = 0; k < 64; ++k) {
            if (board[k] == rey) return rbla = k;
        }
        return -1;
    }
    for (int k = 63; k >= 0; --k) {
        if (board[k] == -rey) return rneg = k;
    }
    return -1;
}

bool jaque(tablero& board, bool blancas) {
    const int k = casilla_del_rey(board, blancas);
    return k >= 0 && geometria::atacada(board, k, !blancas);
}

bool no_moves(tablero& board, bool blancas) {
    return !hay_jugada_legal(board, blancas);
}

bool ahogado(tablero& board, bool blancas) {
    if (!no_moves(board, blancas)) return false;
    return !jaque(board, blancas);
}
