// Board of four-in-a-row: 7 columns of 6 cells into which pieces drop, its moves, win test and drawing.
#pragma once

#include <cstdint>
#include <vector>

constexpr int columnas = 7;
constexpr int filas = 6;
constexpr int celdas = columnas * filas;

// Cell contents.
constexpr unsigned char vacia = ' ';
constexpr unsigned char cero = '0';  // a piece of the side that moves first
constexpr unsigned char uno = '1';   // a piece of the side that moves second

// Cells indexed [column][row]; column 0 is the leftmost, row 0 the bottom one.
using tablero = unsigned char[columnas][filas];

// Makes every cell empty.
void poneracero(tablero& t);

// Drops a piece of the side (true = the 0s) into the column; false, changing nothing, when it is full
// or is no column of the board.
bool meter(tablero& t, const int& columna, const bool& lado);

// Lifts the topmost piece of the column, if it has one.
void sacar(tablero& t, int columna);

// The playable columns in ascending order.
std::vector<int> gen_moves(const tablero& t);

// True when four equal pieces stand in a line (column, row or diagonal).
bool vortalin(const tablero& t);

// True when every column is full.
bool estalleno(const tablero& t);

// The number of full columns.
int nosepuede(const tablero& t);

// True when the game on the board is over: full board or four in a line.
bool acabado(const tablero& t);

// Writes the drawing of the board to standard output.
void mostrartablero(const tablero& t);

// Bit masks: cell [c][r] is bit c * 7 + r; the seventh bit of each column stays clear, so that shifting
// a mask never carries a line from the top of one column into the next.
constexpr int bits_por_columna = filas + 1;

// Bit of cell [columna][fila].
constexpr std::uint64_t bit_de(int columna, int fila) {
    return std::uint64_t{1} << (columna * bits_por_columna + fila);
}

// Mask of the cells that exist on the board.
constexpr std::uint64_t mascara_tablero = [] {
    std::uint64_t mascara = 0;
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r)
            mascara |= bit_de(c, r);
    return mascara;
}();

// Mask of the cells holding the given content.
std::uint64_t mascara_de(const tablero& t, unsigned char contenido);
