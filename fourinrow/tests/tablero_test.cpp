// Dropping and lifting pieces, the end-of-game tests and the drawing.
#include "tablero.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "claves.h"
#include "referencia.h"

namespace {

// Gives each test an empty board t and a position_key that matches it. The key is a global that
// outlives a test, so it is computed again here from the cleared board; tests that play moves then
// compare it before and after.
class fourinrow_tablero : public ::testing::Test {
protected:
    void SetUp() override {
        rnd_seed = 1;
        inicia_hash();
        poneracero(t);
        position_key = calcula_key(t);
    }
    tablero t;
};

// A board holding the given pieces on an otherwise empty board (gravity not enforced).
using piezas = std::vector<std::pair<int, int>>;
// Writes cells directly as column and row, row 0 at the bottom, leaving the other cells and
// position_key as they were.
void pon(tablero& t, const piezas& celdas, unsigned char pieza) {
    for (const auto& [c, r] : celdas)
        t[c][r] = pieza;
}

TEST_F(fourinrow_tablero, vacio_todo_jugable_y_nada_acabado) {
    EXPECT_EQ(gen_moves(t), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(nosepuede(t), 0);
    EXPECT_FALSE(estalleno(t));
    EXPECT_FALSE(vortalin(t));
    EXPECT_FALSE(acabado(t));
}

TEST_F(fourinrow_tablero, las_piezas_caen_y_la_columna_se_llena) {
    // The 0s take the even rows and the 1s the odd ones, so the column fills without four alike.
    for (int r = 0; r < filas; ++r) {
        ASSERT_TRUE(meter(t, 2, r % 2 == 0));
        EXPECT_EQ(t[2][r], r % 2 == 0 ? cero : uno);
    }
    tablero antes;
    std::memcpy(antes, t, sizeof t);
    const long clave = position_key;
    // The column is full: a refused move must leave both the board and the key untouched.
    EXPECT_FALSE(meter(t, 2, true));
    EXPECT_EQ(std::memcmp(antes, t, sizeof t), 0);
    EXPECT_EQ(position_key, clave);
    EXPECT_EQ(gen_moves(t), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    // nosepuede counts full columns: one here, none on the empty board, seven on a full one.
    EXPECT_EQ(nosepuede(t), 1);
}

TEST_F(fourinrow_tablero, columnas_inexistentes_no_tocan_nada) {
    // A piece on the board gives a stray sacar something to disturb.
    meter(t, 4, true);
    tablero antes;
    std::memcpy(antes, t, sizeof t);
    const long clave = position_key;
    // -1 and 7 lie just outside the valid 0 to 6; the extreme values would expose index arithmetic
    // done before a range check.
    for (int columna : {-1, 7, 100, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(meter(t, columna, false)) << columna;
        sacar(t, columna);
    }
    EXPECT_EQ(std::memcmp(antes, t, sizeof t), 0);
    EXPECT_EQ(position_key, clave);
}

TEST_F(fourinrow_tablero, sacar_quita_la_pieza_de_arriba_y_nada_en_columna_vacia) {
    pon_jugadas(t, {3, 3, 3});
    // Computed from the board, so the comparisons below hold whatever key the setup left.
    position_key = calcula_key(t);
    const long clave = position_key;
    ASSERT_TRUE(meter(t, 3, false));
    sacar(t, 3);
    EXPECT_EQ(t[3][3], vacia);
    EXPECT_EQ(t[3][2], cero);
    // Undoing a move must bring back the exact key, since ref_negamax plays and takes back its
    // moves on one board.
    EXPECT_EQ(position_key, clave);
    sacar(t, 0);
    EXPECT_EQ(position_key, clave);
    EXPECT_EQ(gen_moves(t).size(), 7u);
}

struct caso_cuatro {
    const char* nombre;
    piezas ceros;
    piezas unos;
    bool cuatro;
};

TEST_F(fourinrow_tablero, cuatro_en_linea_en_cada_direccion_y_borde) {
    // The last two cases are runs only in memory order: column by column, with six rows, {0,4},
    // {0,5}, {1,0}, {1,1} would be cells 4 to 7; row by row, with seven columns, the other four
    // would be cells 5 to 8.
    const std::vector<caso_cuatro> casos = {
        {"diagonal de unos", {}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true},
        {"diagonal izquierda de ceros", {{3, 0}, {2, 1}, {1, 2}, {0, 3}}, {}, true},
        {"columna arriba del todo", {{6, 2}, {6, 3}, {6, 4}, {6, 5}}, {{6, 0}, {6, 1}}, true},
        {"fila en el borde derecho", {{3, 5}, {4, 5}, {5, 5}, {6, 5}}, {}, true},
        {"diagonal que acaba arriba a la derecha", {}, {{3, 2}, {4, 3}, {5, 4}, {6, 5}}, true},
        {"diagonal desde la esquina derecha", {{6, 0}, {5, 1}, {4, 2}, {3, 3}}, {}, true},
        {"colores alternos", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, false},
        {"solo tres", {{1, 0}, {2, 0}, {3, 0}}, {}, false},
        {"tres y una del otro", {{1, 0}, {2, 0}, {3, 0}}, {{4, 0}}, false},
        {"no pasa de una columna a la siguiente", {{0, 4}, {0, 5}, {1, 0}, {1, 1}}, {}, false},
        {"no pasa de una fila a la siguiente", {{5, 0}, {6, 0}, {0, 1}, {1, 1}}, {}, false},
    };
    for (const caso_cuatro& caso : casos) {
        poneracero(t);
        pon(t, caso.ceros, cero);
        pon(t, caso.unos, uno);
        EXPECT_EQ(vortalin(t), caso.cuatro) << caso.nombre;
        // None of these boards is full, so acabado can be true only through a four.
        EXPECT_EQ(acabado(t), caso.cuatro) << caso.nombre;
    }
}

TEST_F(fourinrow_tablero, tablero_lleno_sin_cuatro_acaba_en_tablas) {
    // Colours alternate by column and by pairs of rows: no line holds more than two alike.
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r)
            t[c][r] = (c + r / 2) % 2 ? uno : cero;
    EXPECT_TRUE(estalleno(t));
    EXPECT_EQ(nosepuede(t), 7);
    EXPECT_FALSE(vortalin(t));
    // With no four present, only the full board can end the game.
    EXPECT_TRUE(acabado(t));
    EXPECT_TRUE(gen_moves(t).empty());
}

TEST_F(fourinrow_tablero, dibujo_del_tablero) {
    // Column 3 receives 1, 0, 0, 1, 0, 1 from the bottom up; the drawing shows the top row first
    // and numbers the columns from 1.
    pon_jugadas(t, {0, 3, 3, 6, 3, 3, 3, 3});
    ::testing::internal::CaptureStdout();
    mostrartablero(t);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "|   1   |\n"
              "|   0   |\n"
              "|   1   |\n"
              "|   0   |\n"
              "|   0   |\n"
              "|0  1  1|\n"
              "\\-------/\n"
              " 1234567 \n"
              "\n");
}

TEST_F(fourinrow_tablero, mascaras_de_cada_contenido) {
    pon_jugadas(t, {0, 6, 6});
    EXPECT_EQ(mascara_de(t, cero), bit_de(0, 0) | bit_de(6, 1));
    EXPECT_EQ(mascara_de(t, uno), bit_de(6, 0));
    // Together the three contents must cover every cell and set no bit outside the board.
    EXPECT_EQ(mascara_de(t, vacia) | mascara_de(t, cero) | mascara_de(t, uno), mascara_tablero);
}

}  // namespace
