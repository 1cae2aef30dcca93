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

bool tablero_bien_formado(const tablero& b) {
    int piezas[2] = {0, 0}, reyes[2] = {0, 0};
    for (int q = 0; q < casillas; ++q) {
        const int v = b[q];
        if (v == 0) continue;
        if (v < -rey || v > rey) return false;
        const int lado = v > 0 ? 1 : 0;
        ++piezas[lado];
        if (v == rey || v == -rey) ++reyes[lado];
        const int fila = q / ancho_fila;
        if ((v == peon || v == -peon) && (fila == 0 || fila == 7)) return false;
    }
    if (piezas[0] > 16 || piezas[1] > 16 || reyes[0] != 1 || reyes[1] != 1) return false;
    for (int i = enroque_corto_blancas; i <= turno; ++i) {
        if (b[i] != 0 && b[i] != 1) return false;
    }
    return b[al_paso] < casillas && b[contador_50] >= 0;
}
