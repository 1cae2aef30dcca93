// Boards for the tests written as nine characters, square 0 to 8 row by row ("X O  O  X").
#pragma once

#include <string>

#include "tablero.h"

inline tablero tablero_de(const std::string& celdas) {
    tablero board;
    for (int k = 0; k < casillas; ++k)
        board[k / lado_tablero][k % lado_tablero] = celdas[k];
    return board;
}
