// Attack and check tests: attacked squares, check, no legal move, stalemate.
#include "ataques.h"

#include "generador.h"
#include "geometria.h"

bool ataca(bool blancas, int casilla, tablero& board) {
    using namespace geometria;
    // Only a pawn's diagonal reaches a square held by its own side; every other piece's move list
    // stops short of its own pieces.
    if (casilla < 0 || casilla > 63) return false;  // not a square of the board
    const int v = board[casilla];
    if (blancas ? v > 0 : v < 0)
        return (mascara_peon.m[blancas ? 0 : 1][casilla] & casillas_con(board, blancas ? peon : -peon)) != 0;
    return atacada(board, casilla, blancas);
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
