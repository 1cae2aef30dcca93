// Board, drawing and rules of tictactoe.
#include "tablero.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "tablero_de.h"

namespace {

// Compares whole boards, written as nine characters through tablero_de, with what the board
// functions leave behind or report. Clearing, drawing, line detection, fullness, marking and
// unmarking each start from a known position, and the refusal cases also check that the board is
// unchanged. The tests share no state, so they can run in any order.
TEST(tablero, vacio_sin_linea_ni_lleno_con_todas_las_casillas) {
    tablero board = tablero_de("XOXOXOXOX");
    iniciar(board);
    EXPECT_EQ(board, tablero_de("         "));
    EXPECT_FALSE(threeonaline(board));
    EXPECT_FALSE(full(board));
    EXPECT_EQ(gen_moves(board), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(tablero, dibujo_con_la_clave_de_casillas) {
    const std::string esperado =
        "+---+---+---+   +---+---+---+\n"
        "| X |   | O |   | 1 | 2 | 3 |\n"
        "+---+---+---+   +---+---+---+\n"
        "|   | X |   |   | 4 | 5 | 6 |\n"
        "+---+---+---+   +---+---+---+\n"
        "| O |   |   |   | 7 | 8 | 9 |\n"
        "+---+---+---+   +---+---+---+\n";
    EXPECT_EQ(dibujo_del_tablero(tablero_de("X O X O  ")), esperado);

    // Four separators and three rows make the 7 lines; each is 29 wide, 13 for the board, 3 of gap
    // and 13 for the key.
    std::istringstream lineas(dibujo_del_tablero(tablero_de("         ")));
    std::string linea;
    int cuantas = 0;
    while (std::getline(lineas, linea)) {
        EXPECT_EQ(linea.size(), 29u) << linea;
        ++cuantas;
    }
    EXPECT_EQ(cuantas, 7);
}

TEST(tablero, cada_linea_de_tres_cuenta_para_las_dos_marcas) {
    const std::vector<std::vector<int>> lineas = {{0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 1, 2},
                                                  {3, 4, 5}, {6, 7, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const bool lado : {true, false}) {
        for (const auto& linea : lineas) {
            tablero board;
            iniciar(board);
            for (int k : linea)
                fill(board, k, lado);
            EXPECT_TRUE(threeonaline(board)) << "lado " << lado << " casilla " << linea[0];
            // Two of the line's marks and one of the other side's make no line.
            unfill(board, linea[1]);
            // fill refuses a taken square, so this mark lands only because the middle square was
            // emptied just before; otherwise the line would still be complete.
            fill(board, linea[1], !lado);
            EXPECT_FALSE(threeonaline(board)) << "lado " << lado << " casilla " << linea[0];
        }
    }
}

TEST(tablero, lleno_con_y_sin_linea) {
    // A full board need not hold a line: this one has none, while the other full board has X on 0,
    // 4 and 8.
    const tablero tablas = tablero_de("XOXXOOOXX");
    EXPECT_TRUE(full(tablas));
    EXPECT_FALSE(threeonaline(tablas));
    EXPECT_TRUE(gen_moves(tablas).empty());

    const tablero ganado = tablero_de("XOXOXOOXX");
    EXPECT_TRUE(full(ganado));
    EXPECT_TRUE(threeonaline(ganado));

    EXPECT_FALSE(full(tablero_de("XOXXOOOX ")));
}

TEST(tablero, fill_en_casilla_ocupada_o_inexistente_no_cambia_nada) {
    const tablero antes = tablero_de("X   O    ");
    for (const bool lado : {true, false}) {
        // 0 and 4 are taken and the rest lie off the board; the range must be tested before the
        // cell is read, or the extremes would index far outside the array.
        for (const int move : {0, 4, -1, 9, 10, INT_MIN, INT_MAX}) {
            tablero board = antes;
            EXPECT_FALSE(fill(board, move, lado)) << move;
            EXPECT_EQ(board, antes) << move;
        }
    }
    tablero board = antes;
    for (const int move : {-1, 9, INT_MIN, INT_MAX})
        unfill(board, move);
    EXPECT_EQ(board, antes);
}

TEST(tablero, fill_y_unfill_ponen_y_quitan_la_marca_del_lado) {
    tablero board = tablero_de("X   O    ");
    const tablero antes = board;
    EXPECT_TRUE(fill(board, 8, true));
    EXPECT_TRUE(fill(board, 5, false));
    EXPECT_EQ(board, tablero_de("X   OO  X"));
    EXPECT_EQ(gen_moves(board), (std::vector<int>{1, 2, 3, 6, 7}));
    unfill(board, 5);
    unfill(board, 8);
    EXPECT_EQ(board, antes);

    unfill(board, 3);  // an empty square stays empty
    EXPECT_EQ(board, antes);
}

}  // namespace
