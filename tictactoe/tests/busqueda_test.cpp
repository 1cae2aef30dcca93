// Evaluation and the complete negamax of tictactoe, with its random tie-break.
#include "busqueda.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tablero.h"
#include "tablero_de.h"

namespace {

// Marks every slot, so a slot the search did not write is seen.
constexpr int sin_escribir = -7;

void marca_los_slots() {
    mejoresjugadas.assign(nivel_raiz + 1, sin_escribir);
}

TEST(evaluate, cuenta_lineas_propias_menos_contrarias) {
    struct caso {
        const char* celdas;
        int para_x;
    };
    const std::vector<caso> casos = {
        {"         ", 0},   // empty board
        {"XO XO    ", 0},   // no line yet
        {"XXXOO    ", 1},   // X's row
        {"OX OX O X", -1},  // O's column
        {"XXXXOOXOO", 2},   // one X move closed a row and a column
        {"OOOOXXOXX", -2},  // the same double line for O
        {"XOXOXOOXX", 1},   // X's diagonal closed on the last square
    };
    for (const caso& c : casos) {
        const tablero board = tablero_de(c.celdas);
        EXPECT_EQ(evaluate(board, true), c.para_x) << c.celdas;
        EXPECT_EQ(evaluate(board, false), -c.para_x) << c.celdas;
    }
}

TEST(negamax, posicion_acabada_se_evalua_sin_escribir_ni_sortear) {
    for (const char* celdas : {"XOXXOOOXX", "XXXOO    ", "OX OX O X", "XXXXOOXOO", "XOXOXOOXX"}) {
        for (const bool lado : {true, false}) {
            tablero board = tablero_de(celdas);
            marca_los_slots();
            std::srand(11);
            EXPECT_EQ(negamax(board, lado, nivel_raiz), evaluate(board, lado)) << celdas;
            const int siguiente = std::rand();
            std::srand(11);
            EXPECT_EQ(siguiente, std::rand()) << "la posicion acabada sorteo: " << celdas;
            EXPECT_EQ(mejoresjugadas, std::vector<int>(nivel_raiz + 1, sin_escribir)) << celdas;
            EXPECT_EQ(board, tablero_de(celdas));
        }
    }
}

TEST(negamax, una_casilla_libre_va_al_slot_del_nivel) {
    // X to move on the last square: it closes no line, and the game is drawn.
    tablero board = tablero_de("XOXXOOOX ");
    marca_los_slots();
    EXPECT_EQ(negamax(board, true, 5), 0);
    std::vector<int> esperado(nivel_raiz + 1, sin_escribir);
    esperado[5] = 8;
    EXPECT_EQ(mejoresjugadas, esperado);
    EXPECT_EQ(board, tablero_de("XOXXOOOX "));
}

TEST(negamax, elige_la_jugada_que_gana) {
    struct caso {
        const char* celdas;
        bool lado;
        int valor;
        int jugada;
    };
    const std::vector<caso> casos = {
        {"XX OO    ", true, 1, 2},   // X closes the top row; blocking at 5 only draws
        {"XO  O X X", false, 1, 7},  // O closes the middle column on the square X needs
        {"   XX XOX", true, 2, 0},   // a column and a diagonal at once beat the single lines at 2 and 5
    };
    for (const caso& c : casos) {
        for (const unsigned semilla : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
            std::srand(semilla);
            tablero board = tablero_de(c.celdas);
            EXPECT_EQ(negamax(board, c.lado, nivel_raiz), c.valor) << c.celdas;
            EXPECT_EQ(mejoresjugadas[nivel_raiz], c.jugada) << c.celdas << " semilla " << semilla;
            EXPECT_EQ(board, tablero_de(c.celdas));
        }
    }
}

TEST(negamax, desde_el_tablero_vacio_acaba_en_tablas_y_lo_deja_vacio) {
    tablero board = tablero_de("         ");
    EXPECT_EQ(negamax(board, true, nivel_raiz), 0);
    EXPECT_EQ(board, tablero_de("         "));
    EXPECT_GE(mejoresjugadas[nivel_raiz], 0);
    EXPECT_LT(mejoresjugadas[nivel_raiz], casillas);
}

// X to move with five squares that each close exactly one line: five moves of equal value.
const char* const cinco_empates = "XX XX    ";
const std::array<int, 5> jugadas_empatadas = {2, 5, 6, 7, 8};

TEST(negamax, empate_el_primero_se_toma_y_los_siguientes_con_cara) {
    for (unsigned semilla = 1; semilla <= 200; ++semilla) {
        std::srand(semilla);
        std::array<int, 5> monedas;
        for (int& r : monedas)
            r = std::rand() % 2;
        int esperada = jugadas_empatadas[0];
        for (size_t i = 1; i < monedas.size(); ++i)
            if (monedas[i] == 1) esperada = jugadas_empatadas[i];

        std::srand(semilla);
        tablero board = tablero_de(cinco_empates);
        EXPECT_EQ(negamax(board, true, nivel_raiz), 1);
        EXPECT_EQ(mejoresjugadas[nivel_raiz], esperada) << "semilla " << semilla;
    }
}

TEST(negamax, la_moneda_se_sortea_despues_de_la_respuesta) {
    // O to move on squares 4 and 5; both orders fill the board with no line, so the two tie.
    for (unsigned semilla = 1; semilla <= 100; ++semilla) {
        std::srand(semilla);
        std::array<int, 4> monedas;  // reply to 4, coin of 4, reply to 5, coin of 5
        for (int& r : monedas)
            r = std::rand() % 2;

        std::srand(semilla);
        tablero board = tablero_de("XOXX  OXO");
        EXPECT_EQ(negamax(board, false, nivel_raiz), 0);
        EXPECT_EQ(mejoresjugadas[nivel_raiz], monedas[3] == 1 ? 5 : 4) << "semilla " << semilla;
        EXPECT_EQ(mejoresjugadas[nivel_raiz - 1], 4) << "the last reply searched was to square 5";
        EXPECT_EQ(board, tablero_de("XOXX  OXO"));
    }
}

TEST(negamax, probabilidades_del_desempate) {
    // Last tied move 1/2, then 1/4, 1/8, 1/16, and the first one 1/16 as well.
    const std::map<int, double> probabilidad = {{8, 0.5}, {7, 0.25}, {6, 0.125}, {5, 0.0625}, {2, 0.0625}};
    constexpr int sorteos = 32000;
    std::srand(1);
    std::map<int, int> veces;
    for (int i = 0; i < sorteos; ++i) {
        tablero board = tablero_de(cinco_empates);
        negamax(board, true, nivel_raiz);
        ++veces[mejoresjugadas[nivel_raiz]];
    }
    EXPECT_EQ(veces.size(), probabilidad.size());
    for (const auto& [jugada, p] : probabilidad) {
        const double esperadas = p * sorteos;
        EXPECT_NEAR(veces[jugada], esperadas, 0.1 * esperadas) << "casilla " << jugada;
    }
}

TEST(negamax, misma_secuencia_al_azar_misma_jugada) {
    const std::vector<std::pair<const char*, bool>> posiciones = {
        {"         ", true}, {"    X    ", false}, {"X   O    ", true}, {"XO  X    ", false}};
    for (const auto& [celdas, lado] : posiciones) {
        std::srand(42);
        tablero board = tablero_de(celdas);
        const int valor = negamax(board, lado, nivel_raiz);
        const int jugada = mejoresjugadas[nivel_raiz];
        for (int vez = 0; vez < 3; ++vez) {
            std::srand(42);
            EXPECT_EQ(negamax(board, lado, nivel_raiz), valor) << celdas;
            EXPECT_EQ(mejoresjugadas[nivel_raiz], jugada) << celdas;
        }
        EXPECT_EQ(board, tablero_de(celdas));
    }
}

}  // namespace
