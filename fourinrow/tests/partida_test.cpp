// The driver's reading of the user's words and its depth rules.
#include "partida.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "referencia.h"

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

// The drawing of a board as mostrartablero prints it.
std::string dibujo(const tablero& t) {
    ::testing::internal::CaptureStdout();
    mostrartablero(t);
    return ::testing::internal::GetCapturedStdout();
}

// What the driver prints after the move that left the board t.
std::string tras_la_jugada(const tablero& t) {
    ::testing::internal::CaptureStdout();
    muestra_jugada(t);
    return ::testing::internal::GetCapturedStdout();
}

TEST(fourinrow_partida, final_de_cada_clase) {
    tablero t;
    pon_jugadas(t, {3, 3, 2});
    EXPECT_EQ(tras_la_jugada(t), dibujo(t));

    pon_jugadas(t, {0, 6, 1, 6, 2, 6, 3});
    EXPECT_EQ(tras_la_jugada(t), dibujo(t) + "VORTALIN\n" + dibujo(t) + "Ha ganado los 0's\n");

    pon_jugadas(t, {0, 6, 1, 6, 2, 6, 5, 6});
    EXPECT_EQ(tras_la_jugada(t), dibujo(t) + "VORTALIN\n" + dibujo(t) + "Ha ganado los 1's\n");

    // A full board: in drawn colours (no line of more than two alike), then with a four of the 1s made
    // by the last piece in column 0.
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r)
            t[c][r] = (c + r / 2) % 2 ? uno : cero;
    EXPECT_EQ(tras_la_jugada(t), dibujo(t) + "FULL\n" + dibujo(t));
    for (int r = 0; r < filas; ++r)
        t[0][r] = r < 4 ? uno : cero;
    EXPECT_EQ(tras_la_jugada(t),
              dibujo(t) + "FULL\n" + dibujo(t) + "VORTALIN\n" + dibujo(t) + "Ha ganado los 1's\n");
}

}  // namespace
