// Exactness of the engine: its node counts, scores, moves and remembered moves, depth by depth, are
// those of the plain reference engine, and the figures users see in the report rows are pinned.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "fen.h"
#include "motor_ayuda.h"
#include "reglas_ayuda.h"

namespace {

class motor_exactitud : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepara_claves(); }
};

// Deepens one position with both engines under one setting and compares every depth.
void compara_con_referencia(const posicion_de_prueba& p, int profundidad, int q, modo_de_profundizar modo) {
    SCOPED_TRACE(std::string(p.nombre) + " a profundidad " + std::to_string(profundidad) + ", qprof " +
                 std::to_string(q) + (modo == modo_de_profundizar::turno ? " (turno)" : " (analisis)"));
    const tablero inicio = desde_fen(p.fen);
    std::vector<mejores_por_clave> del_motor, de_referencia;
    const auto filas_motor = profundiza_motor(inicio, profundidad, q, modo, &del_motor);
    const auto filas_referencia = profundiza_referencia(inicio, profundidad, q, modo, &de_referencia);
    EXPECT_EQ(filas_motor, filas_referencia);
    ASSERT_EQ(del_motor.size(), de_referencia.size());
    for (std::size_t d = 0; d < del_motor.size(); ++d)
        EXPECT_TRUE(del_motor[d] == de_referencia[d])
            << "movimientos recordados distintos tras la profundidad " << d + 1;
}

TEST_F(motor_exactitud, igual_que_la_referencia_en_cada_profundidad) {
    for (const posicion_de_prueba& p : posiciones_de_prueba()) {
        compara_con_referencia(p, 3, 2, modo_de_profundizar::turno);
        compara_con_referencia(p, 2, 4, modo_de_profundizar::turno);
        compara_con_referencia(p, 3, 0, modo_de_profundizar::turno);
        compara_con_referencia(p, 4, 2, modo_de_profundizar::turno);
        compara_con_referencia(p, 5, 3, modo_de_profundizar::turno);
    }
}

TEST_F(motor_exactitud, igual_que_la_referencia_sin_vaciar_entre_profundidades) {
    for (const posicion_de_prueba& p : posiciones_de_prueba())
        compara_con_referencia(p, 3, 1, modo_de_profundizar::analisis);
}

// Near the fifty-move count, a leaf value remembered for a placement must not answer for the same
// placement reached with the count run out: the draw comes first. Caches kept across depths and pieces
// that reach a square in one move or in two make such repeats; the count is set so that the deepest
// leaves reach it.
TEST_F(motor_exactitud, igual_que_la_referencia_al_llegar_a_cincuenta) {
    const char* const colocaciones[] = {
        "4k3/8/8/8/8/8/R7/4K2r w - -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "6k1/5ppp/8/8/8/8/q4PPP/3Q2K1 b - -",
    };
    for (const char* colocacion : colocaciones) {
        for (int profundidad = 3; profundidad <= 5; ++profundidad) {
            const std::string fen =
                std::string(colocacion) + " " + std::to_string(tope_cincuenta - profundidad) + " 80";
            compara_con_referencia({"cerca_de_cincuenta", fen.c_str()}, profundidad, 1,
                                   modo_de_profundizar::analisis);
        }
    }
}

// The report figures of the deepening of an engine turn: nodes, score and move of every depth.
struct cifras_fijadas {
    const char* posicion;
    int profundidad;
    int q;
    std::vector<fila_de_profundidad> filas;
};

TEST_F(motor_exactitud, cifras_de_cada_profundidad_fijadas) {
    const cifras_fijadas casos[] = {
        {"inicial",
         5,
         2,
         {{21, 26, 1127}, {103, -5, 1228}, {1200, 24, 1228}, {7507, -5, 621}, {39166, 46, 621}}},
        {"abierta", 4, 2, {{49, 25, 1228}, {289, -38, 925}, {4008, 62, 2936}, {30228, -34, 621}}},
        {"cerrada", 4, 1, {{77, 309, 2837}, {388, 464, 2038}, {3197, 304, 2837}, {14086, 540, 2837}}},
        {"tactica", 4, 2, {{80, 355, 1147}, {757, 11, 1147}, {3618, 232, 1147}, {15838, 3, 1147}}},
        {"al_paso", 3, 3, {{36, 25, 1228}, {649, 7, 432}, {1714, 33, 1228}}},
        {"promociones", 4, 2, {{75, 578, 50900}, {291, 163, 50900}, {900, 907, 50900}, {3407, 609, 50900}}},
        {"final_de_torres",
         5,
         2,
         {{18, 389, 1127}, {296, -25, 1119}, {754, 108, 3026}, {1288, 1, 3026}, {5544, 111, 3026}}},
        {"final_de_peones",
         5,
         4,
         {{7, 10, 1926}, {17, 10, 1926}, {42, 10, 1926}, {104, 3, 1926}, {189, 10, 1926}}},
    };
    for (const cifras_fijadas& c : casos) {
        const auto p =
            std::find_if(posiciones_de_prueba().begin(), posiciones_de_prueba().end(),
                         [&](const posicion_de_prueba& x) { return std::string(x.nombre) == c.posicion; });
        ASSERT_NE(p, posiciones_de_prueba().end()) << c.posicion;
        EXPECT_EQ(profundiza_motor(desde_fen(p->fen), c.profundidad, c.q), c.filas) << c.posicion;
    }
}

}  // namespace
