// Static evaluation: its tables and terms on hand-computed positions, the pawn structure, the cache,
// and the one-pass evaluation against the plain two-pass one over many positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cache_ayuda.h"
#include "evaluacion.h"
#include "fen.h"
#include "motor_ayuda.h"
#include "referencia_motor.h"
#include "reglas_ayuda.h"

namespace {

class motor_evaluacion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepara_claves(); }
    void SetUp() override { vacia(evaluaciones); }
};

// Evaluation of a fresh position, for side blancas, with an empty cache.
int evalua(const std::string& fen, bool blancas) {
    tablero b = desde_fen(fen);
    position_key = calcula_key(b);
    vacia(evaluaciones);
    return evaluate(b, blancas);
}

TEST_F(motor_evaluacion, posicion_inicial_y_reyes_solos) {
    EXPECT_EQ(evalua("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true), -5);
    EXPECT_EQ(evalua("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", false), 5);
    EXPECT_EQ(evalua("4k3/8/8/8/8/8/8/4K3 w - - 0 1", true), 0);
}

// Piece alone with the kings on a1 and h8 (their terms are 0): material + centro + its own term.
TEST_F(motor_evaluacion, terminos_de_movilidad_y_tablas) {
    struct caso {
        const char* fen;
        int esperado;
    };
    const caso casos[] = {
        {"7k/8/8/8/3R4/8/8/K7 w - - 0 1", 500 + 15 + 2 * 14 - 6},     // rook d4: 14 squares
        {"7k/8/8/8/3r4/8/8/K7 w - - 0 1", -(500 + 15 + 2 * 14 - 6)},  // the same rook, black
        {"7k/8/8/8/3B4/8/8/K7 w - - 0 1", 320 + 15 + 2 * 12},       // own king stops a ray, enemy king counts
        {"7k/8/8/8/3Q4/8/8/K7 w - - 0 1", 900 + 15 + 26 + 15 - 5},  // queen: centro twice
        {"7k/8/8/8/3N4/8/8/K7 w - - 0 1", 300 + 15 + 15},           // knight: caballos, no mobility
        {"7k/8/8/8/8/8/8/K6n w - - 0 1", -(300 + 0 - 20)},          // black knight h1 reads a8
        {"7k/8/8/8/8/8/3P4/K7 w - - 0 1", 100 + 8 - 5 + 20 - 10},   // pawn d2: passed and isolated
        {"7k/3p4/8/8/8/8/8/K7 w - - 0 1", -(100 + 8 - 5 + 20 - 10)},  // pawn d7 mirrors it
    };
    for (const caso& c : casos)
        EXPECT_EQ(evalua(c.fen, true), c.esperado) << c.fen;
}

// Moving the white king from e1 to d1 changes rey by +5 and rey_final by 0; which table the kings
// read turns on the material total: 2500 (8 knights and a pawn) reads rey_final, 2520 reads rey.
TEST_F(motor_evaluacion, tabla_del_rey_segun_piezas) {
    const std::string con_2500 = "n3k3/1n6/n7/1n6/8/NN6/P7/NN2K3 w - - 0 1";
    const std::string con_2500_d1 = "n3k3/1n6/n7/1n6/8/NN6/P7/NN1K4 w - - 0 1";
    const std::string con_2520 = "b3k3/1n6/n7/1n6/8/NN6/P7/NN2K3 w - - 0 1";  // a8 bishop, shut in
    const std::string con_2520_d1 = "b3k3/1n6/n7/1n6/8/NN6/P7/NN1K4 w - - 0 1";
    EXPECT_EQ(evalua(con_2500_d1, true) - evalua(con_2500, true), 0);
    EXPECT_EQ(evalua(con_2520_d1, true) - evalua(con_2520, true), 5);
}

TEST_F(motor_evaluacion, estructura_de_peones) {
    struct caso {
        std::vector<int> blancas, negras;
        int esperado;
    };
    const std::vector<caso> casos = {
        {{3, 3}, {}, 2 * 20 - 2 * 10 - 14},     // doubled, passed and isolated
        {{}, {3, 3}, -(2 * 20 - 2 * 10 - 14)},  // the mirror for Black
        {{3}, {4}, -10 + 10},                   // a pawn one file over stops passing, wherever it is
        {{0, 1}, {}, 2 * 20},                   // h and g files cover each other
        {{0}, {}, 20 - 10},                     // a lone h pawn is isolated
        {{5, 3, 5}, {}, 3 * 20 - 3 * 10 - 14},  // unsorted input: doubling found after sorting
        {{7, 6, 6, 1}, {0, 2}, -10 + 20 + 20 - 14 + 20 + 10 + 10},  // g pawns doubled; b, h pawns isolated
    };
    for (const caso& c : casos) {
        std::vector<int> blancas = c.blancas, negras = c.negras;
        EXPECT_EQ(estructura_de_peones(blancas, negras), c.esperado);
        EXPECT_TRUE(std::is_sorted(blancas.begin(), blancas.end()) &&
                    std::is_sorted(negras.begin(), negras.end()));
    }
}

TEST_F(motor_evaluacion, la_cache_devuelve_el_primer_valor_para_cualquier_lado) {
    tablero b = inicial;
    position_key = calcula_key(b);
    EXPECT_EQ(evaluate(b, true), -5);
    EXPECT_EQ(evaluate(b, false), -5);
    EXPECT_EQ(tamano(evaluaciones), 1u);
    // A hit is read by key alone, whatever the board holds.
    tablero otro = desde_fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(evaluate(otro, true), -5);
    vacia(evaluaciones);
    EXPECT_EQ(evaluate(b, false), 5);
}

TEST_F(motor_evaluacion, igual_que_la_evaluacion_de_dos_pasadas) {
    int comparadas = 0;
    partidas_aleatorias(inicial, 40, 120, [&](tablero& b) {
        for (const bool blancas : {true, false}) {
            vacia(evaluaciones);
            referencia::evaluaciones.clear();
            const int rapida = evaluate(b, blancas);
            ASSERT_EQ(rapida, referencia::evaluate(b, blancas));
            const cotas_evaluacion cotas = cotas_de_resumen(resumen_de(b), blancas);
            ASSERT_LE(cotas.menor, rapida);
            ASSERT_GE(cotas.mayor, rapida);
            ASSERT_EQ(evaluacion_con_cotas(resumen_de(b), cotas, blancas), rapida);
            ++comparadas;
        }
        for (int s = 0; s < 64; ++s) {
            const int tipo = std::abs(b[s]);
            if (tipo >= alfil && tipo <= dama) {
                ASSERT_EQ(movilidad(b, s), gen_moves(b, s, false).size());
            }
        }
    });
    EXPECT_GT(comparadas, 1000);
}

// The bounds are reached: a queen that no piece blocks scores all it can, and a side without sliders
// scores no mobility at all.
TEST_F(motor_evaluacion, cotas_alcanzadas_por_una_dama_libre) {
    const std::string fen = "8/k7/8/4Q3/8/8/8/1K6 w - - 0 1";
    const resumen_tablero r = resumen_de(desde_fen(fen));
    EXPECT_EQ(cotas_de_resumen(r, true).mayor, evalua(fen, true));
    EXPECT_EQ(cotas_de_resumen(r, false).menor, evalua(fen, false));
    EXPECT_EQ(r.movilidad_maxima, (std::array<int, 2>{0, 27}));
}

}  // namespace
