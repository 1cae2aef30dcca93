#include "busqueda.h"

#include <array>
#include <cstdlib>

std::vector<int> mejoresjugadas(nivel_raiz + 1, 0);

namespace {

// Below any score, so the first move tried always becomes the best.
constexpr int peor_que_todo = -99;

// The eight lines of the board as square numbers: three columns, three rows, two diagonals.
constexpr std::array<std::array<int, 3>, 8> lineas = {{
    {0, 3, 6},
    {1, 4, 7},
    {2, 5, 8},  // columns
    {0, 1, 2},
    {3, 4, 5},
    {6, 7, 8},  // rows
    {0, 4, 8},
    {2, 4, 6},  // diagonals
}};

char en(const tablero& board, int casilla) {
    return board[casilla / lado_tablero][casilla % lado_tablero];
}

// True when all three squares of the line hold the mark.
bool linea_de(const tablero& board, const std::array<int, 3>& linea, char marca) {
    return en(board, linea[0]) == marca && en(board, linea[1]) == marca && en(board, linea[2]) == marca;
}

// A fair coin from the unseeded standard generator: 1 lets an equal move replace the chosen one.
int moneda() {
    return std::rand() % 2;
}

}  // namespace

int evaluate(const tablero& board, bool side) {
    const char propia = marca_de(side);
    const char contraria = marca_de(!side);
    int valor = 0;
    for (const auto& linea : lineas) {
        if (linea_de(board, linea, propia)) ++valor;
        if (linea_de(board, linea, contraria)) --valor;
    }
    return valor;
}

int negamax(tablero& board, bool side, int level) {
    // 1. A finished game is scored as it stands and chooses nothing.
    if (full(board) || threeonaline(board)) return evaluate(board, side);

    // 2. Try every free square in ascending order.
    int mejor = peor_que_todo;
    for (int m : gen_moves(board)) {
        // 3. Play it, search the reply to the end, take it back.
        fill(board, m, side);
        const int valor = -negamax(board, !side, level - 1);
        unfill(board, m);

        // 4. The coin is drawn after the reply's own draws, once for every move tried.
        const int r = moneda();

        // 5. A better move always wins; an equal one replaces the choice on heads.
        if (valor > mejor) {
            mejor = valor;
            mejoresjugadas[level] = m;
        } else if (valor == mejor && r == 1) {
            mejoresjugadas[level] = m;
        }
    }
    return mejor;
}
