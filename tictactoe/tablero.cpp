// The tic-tac-toe board: clearing, marking and unmarking squares, drawing, and the line and full tests.
#include "tablero.h"

#include <iostream>

namespace {

// Separator line above, between and below the rows, for the board and for its key.
constexpr const char* separador = "+---+---+---+   +---+---+---+\n";

// Gap between the board and its key on a row line.
constexpr const char* hueco = "   |";

bool es_casilla(int move) {
    return move >= 0 && move < casillas;
}

char& celda(tablero& board, int move) {
    return board[move / lado_tablero][move % lado_tablero];
}

// True when the three cells hold the same mark.
bool tres_iguales(char a, char b, char c) {
    return a != vacia && a == b && b == c;
}

}  // namespace

void iniciar(tablero& board) {
    for (auto& fila : board)
        fila.fill(vacia);
}

std::string dibujo_del_tablero(const tablero& board) {
    std::string dibujo = separador;
    for (int fila = 0; fila < lado_tablero; ++fila) {
        dibujo += '|';
        for (int columna = 0; columna < lado_tablero; ++columna) {
            dibujo += ' ';
            dibujo += board[fila][columna];
            dibujo += " |";
        }
        dibujo += hueco;
        for (int columna = 0; columna < lado_tablero; ++columna)
            dibujo += ' ' + std::to_string(fila * lado_tablero + columna + 1) + " |";
        dibujo += '\n';
        dibujo += separador;
    }
    return dibujo;
}

void print_board(const tablero& board) {
    std::cout << dibujo_del_tablero(board);
}

bool threeonaline(const tablero& board) {
    for (int i = 0; i < lado_tablero; ++i) {
        if (tres_iguales(board[0][i], board[1][i], board[2][i])) return true;
        if (tres_iguales(board[i][0], board[i][1], board[i][2])) return true;
    }
    return tres_iguales(board[1][1], board[0][0], board[2][2]) ||
           tres_iguales(board[1][1], board[0][2], board[2][0]);
}

bool full(const tablero& board) {
    for (const auto& fila : board)
        for (char c : fila)
            if (c == vacia) return false;
    return true;
}

bool fill(tablero& board, int move, bool side) {
    if (!es_casilla(move) || celda(board, move) != vacia) return false;
    celda(board, move) = marca_de(side);
    return true;
}

void unfill(tablero& board, int move) {
    if (es_casilla(move)) celda(board, move) = vacia;
}

std::vector<int> gen_moves(const tablero& board) {
    std::vector<int> moves;
    moves.reserve(casillas);
    for (int fila = 0; fila < lado_tablero; ++fila)
        for (int columna = 0; columna < lado_tablero; ++columna)
            if (board[fila][columna] == vacia) moves.push_back(fila * lado_tablero + columna);
    return moves;
}
