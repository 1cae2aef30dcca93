// Drawing the board as text, with the side to move at the bottom.
#include "dibujo.h"

#include <iostream>
#include <string>

namespace {

const std::string marco = "  +---+---+---+---+---+---+---+---+";
const std::string columnas_blancas = "    A   B   C   D   E   F   G   H";
const std::string columnas_negras = "    H   G   F   E   D   C   B   A";

// Letters of white pieces by code 1..6, then black ones at 6 minus the code.
const std::string pieza = " PCATDRpcatdr";

// The three characters of one square: <X> for White, -x- for Black, a dot on empty dark squares.
std::string celda(const tablero& board, int casilla) {
    const int p = board[casilla];
    if (p > 0) return std::string("<") + pieza[p] + ">";
    if (p < 0) return std::string("-") + pieza[6 - p] + "-";
    return (casilla / ancho_fila + casilla) % 2 == 1 ? " . " : "   ";
}

}  // namespace

void print_board(const tablero& board) {
    const bool blancas = board[turno] != 0;
    std::string dibujo = marco + "\n";
    // White to move walks a8..h1 (63 down to 0); Black to move walks h1..a8 (0 up to 63).
    dibujo += blancas ? "8 " : "1 ";
    for (int k = 0; k < casillas; ++k) {
        const int casilla = blancas ? casillas - 1 - k : k;
        dibujo += "|" + celda(board, casilla);
        const bool fin_de_fila = blancas ? casilla % ancho_fila == 0 : (casilla + 1) % ancho_fila == 0;
        if (!fin_de_fila) continue;
        dibujo += "|\n" + marco;
        const bool ultima = blancas ? casilla == 0 : casilla == casillas - 1;
        if (!ultima) {
            const int siguiente = blancas ? casilla - ancho_fila : casilla + ancho_fila;
            dibujo += "\n";
            dibujo += digito_fila(siguiente);
            dibujo += " ";
        }
    }
    dibujo += "\n" + (blancas ? columnas_blancas : columnas_negras) + "\n\n";
    std::cout << dibujo;
}
