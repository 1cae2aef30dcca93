// Whole console sessions of tictactoe: a stdin script in, the exact stdout out.
#include <gtest/gtest.h>

#include "transcripcion.h"

namespace {

class transcripcion : public ::testing::TestWithParam<std::string> {};

// The program prints no timing, so nothing is masked.
TEST_P(transcripcion, coincide) {
    EXPECT_TRUE(comprueba_caso(BINARIO, GetParam(), sin_mascara));
}

INSTANTIATE_TEST_SUITE_P(casos, transcripcion, ::testing::ValuesIn(casos_en(CARPETA_CASOS)), nombre_de_caso);

// Two runs fed the same input play the same games, since the random sequence is never seeded.
TEST(tictactoe_repeticion, misma_entrada_mismas_partidas) {
    const std::string entrada = "3\ns\n3\ns\n1\n5\n2\n3\n4\n6\n7\n8\n9\nn\n";
    const ejecucion primera = ejecuta_programa(BINARIO, entrada);
    const ejecucion segunda = ejecuta_programa(BINARIO, entrada);
    EXPECT_EQ(primera.estado, 0);
    EXPECT_FALSE(primera.salida.empty());
    EXPECT_EQ(primera.salida, segunda.salida);
}

}  // namespace
