// Tic-tac-toe board: its squares, drawing and rules.
#pragma once

#include <array>
#include <string>
#include <vector>

// Cells indexed [row][column], row 0 at the top; square k (0 to 8) is the cell [k / 3][k % 3].
using tablero = std::array<std::array<char, 3>, 3>;

// Side of the board and number of squares.
constexpr int lado_tablero = 3;
constexpr int casillas = lado_tablero * lado_tablero;

// Cell contents: an empty square, then the marks of X (side true, moves first) and O (side false).
constexpr char vacia = ' ';
constexpr char marca_x = 'X';
constexpr char marca_o = 'O';

// Mark written by a side: X for true, O for false.
constexpr char marca_de(bool lado) {
    return lado ? marca_x : marca_o;
}

// Clears all nine cells.
void iniciar(tablero& board);

// The seven-line drawing of the board beside its key of square numbers 1 to 9.
std::string dibujo_del_tablero(const tablero& board);

// Writes the drawing of the board to standard output.
void print_board(const tablero& board);

// True when some row, column or diagonal holds three equal marks.
bool threeonaline(const tablero& board);

// True when no cell is empty.
bool full(const tablero& board);

// Puts the side's mark on square move and gives true; gives false and changes nothing when the
// square is taken or is no square of the board.
bool fill(tablero& board, int move, bool side);

// Empties square move; any number outside 0 to 8 is ignored.
void unfill(tablero& board, int move);

// The empty squares in ascending order.
std::vector<int> gen_moves(const tablero& board);
