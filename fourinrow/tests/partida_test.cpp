// The driver's reading of the user's words and its depth rules.
#include "partida.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct caso_palabra {
    std::string palabra;
    std::optional<int> valor;
};

TEST(fourinrow_partida, columnas_del_1_al_7_y_nada_mas) {
    const std::vector<caso_palabra> casos = {
        {"1", 1},
        {"7", 7},
        {"+4", 4},
        {"0", std::nullopt},
        {"8", std::nullopt},
        {"-3", std::nullopt},
        {"4x", std::nullopt},
        {"x4", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0004", 4},
    };
    for (const caso_palabra& caso : casos)
        EXPECT_EQ(columna_de_palabra(caso.palabra), caso.valor) << caso.palabra;
}

TEST(fourinrow_partida, profundidades_positivas_hasta_42) {
    const std::vector<caso_palabra> casos = {
        {"1", 1},
        {"12", 12},
        {"+3", 3},
        {"42", 42},
        {"43", 42},
        {"99999999999999999999999999999999", 42},
        {"0", std::nullopt},
        {"-0", std::nullopt},
        {"-7", std::nullopt},
        {"-99999999999999999999999999", std::nullopt},
        {"abc", std::nullopt},
        {"1e", std::nullopt},
        {"0x", std::nullopt},
        {"+", std::nullopt},
    };
    for (const caso_palabra& caso : casos)
        EXPECT_EQ(profundidad_de_palabra(caso.palabra), caso.valor) << caso.palabra;
}

TEST(fourinrow_partida, la_profundidad_sube_segun_se_llenan_columnas) {
    const std::vector<int> esperadas = {4, 6, 8, 14, 14, 14, 14, 14};
    for (int llenas = 0; llenas <= columnas; ++llenas)
        EXPECT_EQ(profundidad_del_turno(4, llenas), esperadas[llenas]) << llenas;
    EXPECT_EQ(profundidad_del_turno(profundidad_maxima, 3), 52);
}

}  // namespace
