// Attack and check tests: attacked squares, check, no legal move, stalemate, legality of a plain move.
#include "ataques.h"

#include <algorithm>

#include "generador.h"

int rbla = 3;
int rneg = 59;

bool ataca(bool blancas, int casilla, tablero& board) {
    for (int i = 0; i < 64; ++i) {
        const int p = board[i];
        if (blancas ? p <= 0 : p >= 0) continue;
        if (p == 1 || p == -1) {
            // Pawns attack their two forward diagonals, whatever stands there.
            const int fila = i / 8 + p;
            const int col = i % 8;
            if (fila < 0 || fila > 7) continue;
            if (col + 1 <= 7 && i + 8 * p + 1 == casilla) return true;
            if (col - 1 >= 0 && i + 8 * p - 1 == casilla) return true;
            continue;
        }
        const lista_movs destinos = gen_moves(board, i, false);
        if (std::find(destinos.begin(), destinos.end(), casilla) != destinos.end()) return true;
    }
    return false;
}

bool jaque(tablero& board, bool blancas) {
    if (blancas) {
        if (board[rbla] != rey) {
            int k = 0;
            while (k < 64 && board[k] != rey)
                ++k;
            if (k == 64) return false;  // no white king on the board
            rbla = k;
        }
        return ataca(false, rbla, board);
    }
    if (board[rneg] != -rey) {
        int k = 63;
        while (k >= 0 && board[k] != -rey)
            --k;
        if (k < 0) return false;  // no black king on the board
        rneg = k;
    }
    return ataca(true, rneg, board);
}

bool no_moves(tablero& board, bool blancas) {
    if (blancas) {
        for (int q = 0; q < 64; ++q) {
            if (board[q] > 0 && !gen_moves(board, q, true).empty()) return false;
        }
    } else {
        for (int q = 63; q >= 0; --q) {
            if (board[q] < 0 && !gen_moves(board, q, true).empty()) return false;
        }
    }
    return true;
}

bool ahogado(tablero& board, bool blancas) {
    if (!no_moves(board, blancas)) return false;
    return !jaque(board, blancas);
}

bool correct_move(tablero& board, int move) {
    const int fr = move / factor_origen;
    const int to = move % factor_origen;
    if (move < 0 || fr > 63) return false;  // not a plain move of this board
    const lista_movs destinos = gen_moves(board, fr, true);
    return std::find(destinos.begin(), destinos.end(), to) != destinos.end();
}
