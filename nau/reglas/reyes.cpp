// Where the kings stand: the cache of their squares and the scan that refills it.
#include "reyes.h"

int rbla = casilla_rey_blanco;
int rneg = casilla_rey_negro;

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
