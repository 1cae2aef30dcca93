// Tic-tac-toe evaluation and the complete negamax search, with a random choice among equal moves.
#include "busqueda.h"

#include <array>
#include <cstdlib>

std::vector<int> mejoresjugadas(nivel_raiz + 1, 0);

namespace {

// Below any score, so the first move tried always becomes the best.
constexpr int peor_que_todo = -99;

// A cell of the board by row and column.
struct celda {
    int fila;
    int columna;
};

// The eight lines of the board: three columns, three rows, two diagonals.
constexpr std::array<std::array<celda, 3>, 8> lineas = {{
    {{{0, 0}, {1, 0}, {2, 0}}},
    {{{0, 1}, {1, 1}, {2, 1}}},
    {{{0, 2}, {1, 2}, {2, 2}}},
    {{{0, 0}, {0, 1}, {0, 2}}},
    {{{1, 0}, {1, 1}, {1, 2}}},
    {{{2, 0}, {2, 1}, {2, 2}}},
    {{{0, 0}, {1, 1}, {2, 2}}},
    {{{0, 2}, {1, 1}, {2, 0}}},
}};

// The mark that fills all three cells of the line, or an empty cell when none does.
char dueno_de(const tablero& board, const std::array<celda, 3>& linea) {
    const char primera = board[linea[0].fila][linea[0].columna];
    const bool completa = primera == board[linea[1].fila][linea[1].columna] &&
                          primera == board[linea[2].fila][linea[2].columna];
    return completa ? primera : vacia;
}

// A fair coin from the unseeded standard generator: 1 lets an equal move replace the chosen one.
int moneda() {
    return std::rand() % 2;
}

}  // namespace

int evaluate(const tablero& board, bool side) {
    const char propia = marca_de(side);
    int valor = 0;
    for (const auto& linea : lineas) {
        const char dueno = dueno_de(board, linea);
        if (dueno == vacia) continue;
        valor += dueno == propia ? 1 : -1;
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
