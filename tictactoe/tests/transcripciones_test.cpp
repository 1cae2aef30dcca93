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

// A word that never ends is skipped as it arrives: the program holds no more memory than on a short input.
TEST(tictactoe_entrada, palabra_sin_fin_en_memoria_acotada) {
    constexpr long holgura_kb = 8 * 1024;
    const ejecucion corta = ejecuta_programa(BINARIO, "");
    const ejecucion sin_fin = ejecuta_programa(BINARIO, "", {}, std::chrono::seconds(2), entrada_de_ceros());
    EXPECT_TRUE(sin_fin.expirado) << "una entrada sin fin no acaba";
    EXPECT_LT(sin_fin.memoria_maxima_kb, corta.memoria_maxima_kb + holgura_kb);
}

// When its output can no longer be written the program stops, quietly, with status 1.
TEST(tictactoe_entrada, salida_cerrada_acaba_con_estado_1) {
    std::string partidas;
    for (int i = 0; i < 300; ++i)
        partidas += "3\ns\n";
    const ejecucion hecha =
        ejecuta_programa(BINARIO, partidas, {}, std::chrono::seconds(60), salida_cerrada());
    EXPECT_EQ(hecha.estado, 1);
    EXPECT_EQ(hecha.errores, "");
}

}  // namespace
