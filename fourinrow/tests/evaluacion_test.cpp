// The evaluation by windows of four, and its agreement with the cell-by-cell reference.
#include "evaluacion.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "busqueda.h"
#include "referencia.h"

namespace {

using piezas = std::vector<std::pair<int, int>>;

// One position with its value for each side. Pieces are {column, row} pairs set directly on the
// board, so they may float or be uneven in number, which no real game allows.
struct caso_evaluacion {
    const char* nombre;
    piezas ceros;
    piezas unos;
    int para_ceros;  // evaluate(t, true)
    int para_unos;   // evaluate(t, false)
};

// Remaining depth the loss values of these cases carry.
constexpr int profundidad_de_prueba = 3;

TEST(fourinrow_evaluacion, ventanas_contadas_desde_su_primera_celda) {
    // A window counts only from its own first cell. With pieces in columns 1 to 3, the window 1-4
    // gives 5 but 0-3 starts on a hole and gives nothing, so the total is 5 and not 10. For the
    // same reason columns 4 to 6 score 0. Five in a row fill two windows, 20000, which becomes
    // 100000.
    const std::vector<caso_evaluacion> casos = {
        {"tablero vacio", {}, {}, 0, 0},
        {"tres en columna con hueco encima", {{0, 0}, {0, 1}, {0, 2}}, {}, 5, -5},
        {"tres en fila con huecos a ambos lados", {{1, 0}, {2, 0}, {3, 0}}, {}, 5, -5},
        {"tres en fila tapados a la derecha", {{1, 0}, {2, 0}, {3, 0}}, {{4, 0}}, 0, 0},
        {"hueco en medio", {{0, 0}, {2, 0}, {3, 0}}, {}, 5, -5},
        {"hueco antes de la ventana no cuenta", {{4, 0}, {5, 0}, {6, 0}}, {}, 0, 0},
        {"cuatro de los unos",
         {{0, 1}, {1, 1}, {2, 1}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         -100000 - profundidad_de_prueba,
         100000},
        {"cinco en fila",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         {},
         100000,
         -100000 - profundidad_de_prueba},
        {"tres con dos huecos no cuenta", {{0, 0}, {1, 0}}, {}, 0, 0},
        {"diagonal izquierda con hueco", {{6, 0}, {5, 1}, {3, 3}}, {}, 5, -5},
    };
    // evaluate takes the remaining depth from this global and subtracts it from a loss, so it must
    // be set before the cases run: -100000 - 3 = -100003.
    profundidadrecursiva = profundidad_de_prueba;
    for (const caso_evaluacion& caso : casos) {
        tablero t;
        poneracero(t);
        for (const auto& [c, r] : caso.ceros)
            t[c][r] = cero;
        for (const auto& [c, r] : caso.unos)
            t[c][r] = uno;
        EXPECT_EQ(evaluate(t, true), caso.para_ceros) << caso.nombre;
        EXPECT_EQ(evaluate(t, false), caso.para_unos) << caso.nombre;
        EXPECT_EQ(ref_evaluate(t, true), caso.para_ceros) << caso.nombre;
        EXPECT_EQ(ref_evaluate(t, false), caso.para_unos) << caso.nombre;
    }
}

TEST(fourinrow_evaluacion, solo_una_ventaja_de_mas_de_100_decide) {
    // The limit is strict on both sides: 100 passes through unchanged and 101 is a win. Only the
    // loss carries the depth, -100000 - 7, so a loss met with more depth remaining, that is
    // sooner, is worse.
    EXPECT_EQ(valor_de_diferencia(100, 7), 100);
    EXPECT_EQ(valor_de_diferencia(-100, 7), -100);
    EXPECT_EQ(valor_de_diferencia(101, 7), 100000);
    EXPECT_EQ(valor_de_diferencia(-101, 7), -100007);
}

TEST(fourinrow_evaluacion, igual_que_la_referencia_en_tableros_al_azar) {
    std::mt19937 azar(2026);
    for (int prueba = 0; prueba < 3000; ++prueba) {
        tablero t;
        poneracero(t);
        // Random heights and random pieces: threats and fours of every shape, legal or not.
        const int densidad = 1 + static_cast<int>(azar() % 6);
        for (int c = 0; c < columnas; ++c) {
            // The height runs from 0 to densidad, so low densities give nearly empty boards and 6
            // allows full columns.
            const int altura = static_cast<int>(azar() % (densidad + 1));
            for (int r = 0; r < altura && r < filas; ++r)
                t[c][r] = azar() % 2 ? cero : uno;
        }
        profundidadrecursiva = static_cast<int>(azar() % 20);
        for (bool lado : {true, false}) {
            ASSERT_EQ(evaluate(t, lado), ref_evaluate(t, lado)) << "prueba " << prueba;
            const std::uint64_t propias = mascara_de(t, lado ? cero : uno);
            const std::uint64_t ajenas = mascara_de(t, lado ? uno : cero);
            // evalua_sin_cuatro is compared only where neither side has four, the condition its
            // name states; boards with a four are left to evaluate.
            if (!hay_cuatro(propias) && !hay_cuatro(ajenas)) {
                ASSERT_EQ(evalua_sin_cuatro(propias, ajenas, mascara_de(t, vacia), profundidadrecursiva),
                          ref_evaluate(t, lado))
                    << "prueba " << prueba;
            }
        }
        // The bit-mask test for either side must agree with the win test that works on the board's
        // cells.
        ASSERT_EQ(hay_cuatro(mascara_de(t, cero)) || hay_cuatro(mascara_de(t, uno)), vortalin(t)) << prueba;
    }
}

}  // namespace
