// Exactness of the engine: its node counts, scores, moves and remembered moves, depth by depth, are
// those of the plain reference engine, and the figures users see in the report rows are pinned.
#include <gtest/gtest.h>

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
    }
}

TEST_F(motor_exactitud, igual_que_la_referencia_sin_vaciar_entre_profundidades) {
    for (const posicion_de_prueba& p : posiciones_de_prueba())
        compara_con_referencia(p, 3, 1, modo_de_profundizar::analisis);
}

}  // namespace
