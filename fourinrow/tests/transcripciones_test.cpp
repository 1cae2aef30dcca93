// Sessions at the console: a stdin script in, the exact output and the table file out.
#include <gtest/gtest.h>

#include <string>

#include "transcripcion.h"

namespace {

// The time and the rate of a report line change from run to run; depth, value and nodes do not.
std::string sin_tiempos(const std::string& texto) {
    return enmascara_con(texto, "^(\\d+\\t\\t-?\\d+\\t\\t\\d+\\t\\t)[^\\t]*\\t\\t.*$",
                         "$1(ms)\t\t(nodos por ms)");
}

class fourinrow_transcripcion : public ::testing::TestWithParam<std::string> {};

TEST_P(fourinrow_transcripcion, igual_que_la_esperada) {
    EXPECT_TRUE(comprueba_caso(BINARIO, GetParam(), sin_tiempos));
}

INSTANTIATE_TEST_SUITE_P(casos, fourinrow_transcripcion, ::testing::ValuesIn(casos_en(CARPETA_CASOS)),
                         nombre_de_caso);

TEST(fourinrow_mascara, solo_tapa_tiempo_y_ritmo) {
    EXPECT_EQ(sin_tiempos("12\t\t0\t\t1193709\t\t31.551\t\t37834.3\n1\t\t5\t\t8\t\t0\t\tPoco tiempo\nFULL\n"),
              "12\t\t0\t\t1193709\t\t(ms)\t\t(nodos por ms)\n1\t\t5\t\t8\t\t(ms)\t\t(nodos por ms)\nFULL\n");
}

}  // namespace
