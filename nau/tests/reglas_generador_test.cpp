// Move generation: the exact order of every list, castling, en passant, promotions, gen_caps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fen.h"
#include "reglas_ayuda.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(nau_reglas_generador, posicion_inicial_en_orden_exacto) {
    tablero b = inicial;
    EXPECT_EQ(como_vector(gen_all_moves(b, true, false)),
              (std::vector<int>{118,  116,  623,  621,  816,  824,  917,  925,  1018, 1026,
                                1119, 1127, 1220, 1228, 1321, 1329, 1422, 1430, 1523, 1531}));
    const std::vector<int> negras = como_vector(gen_all_moves(b, false, false));
    ASSERT_EQ(negras.size(), 20u);
    EXPECT_EQ(std::vector<int>(negras.begin(), negras.begin() + 4),
              (std::vector<int>{4840, 4832, 4941, 4933}));
    EXPECT_EQ(std::vector<int>(negras.end() - 4, negras.end()), (std::vector<int>{5742, 5740, 6247, 6245}));
    EXPECT_THAT(como_vector(gen_all_moves(b, true, true)), IsEmpty());
    EXPECT_EQ(b, inicial);
}

TEST(nau_reglas_generador, cualquier_lado_sin_importar_el_turno) {
    tablero b = inicial;
    EXPECT_THAT(como_vector(gen_moves(b, 49, true)), ElementsAre(41, 33));
    EXPECT_THAT(como_vector(gen_moves(b, 62, true)), ElementsAre(47, 45));
    EXPECT_THAT(como_vector(gen_moves(b, 30, true)), IsEmpty());  // empty square
}

TEST(nau_reglas_generador, el_enroque_va_tras_los_pasos_del_rey) {
    tablero b = tras({1127, 5135, 118, 6245, 229, 5837});
    EXPECT_THAT(como_vector(gen_moves(b, 3, true)), ElementsAre(2, 11, 1));
    EXPECT_THAT(como_vector(gen_moves(b, 3, false)), ElementsAre(2, 11));
    EXPECT_THAT(como_vector(gen_all_moves(b, true, true)), ElementsAre(1835, 2950));
    EXPECT_THAT(como_vector(gen_all_moves(b, false, true)), ElementsAre(3710));
}

TEST(nau_reglas_generador, gen_caps_incluye_los_jaques_tranquilos) {
    tablero b = tras({1127, 5042});
    EXPECT_THAT(como_vector(gen_all_moves(b, true, true)), ElementsAre(432));
}

TEST(nau_reglas_generador, al_paso_es_tranquila_para_gen_caps) {
    tablero b = tras({1127, 5547, 2735, 5236});
    EXPECT_EQ(b[al_paso], 44);
    EXPECT_THAT(como_vector(gen_moves(b, 35, true)), ElementsAre(43, 44));
    EXPECT_THAT(como_vector(gen_caps(b, 35, true)), IsEmpty());
    // An en-passant capture that gives check does stay.
    tablero jaque_al_paso = desde_fen("8/2k5/8/3pP3/8/8/8/4K3 w - d6 0 1");
    EXPECT_THAT(como_vector(gen_caps(jaque_al_paso, 35, true)), ElementsAre(44));
}

TEST(nau_reglas_generador, promociones_caballo_alfil_torre_dama) {
    tablero b = desde_fen("r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    const std::vector<int> esperado = {20062, 30062, 40062, 50062, 20063, 30063, 40063, 50063};
    EXPECT_EQ(como_vector(gen_moves(b, 54, true)), esperado);
    EXPECT_EQ(como_vector(gen_caps(b, 54, true)), esperado);
    // Black: straight step, then toward the h-file side (-7), then -9.
    tablero n = desde_fen("4k3/8/8/8/8/8/1p6/R1R1K3 b - - 0 1");
    EXPECT_EQ(como_vector(gen_moves(n, 14, false)),
              (std::vector<int>{20006, 30006, 40006, 50006, 20007, 30007, 40007, 50007, 20005, 30005, 40005,
                                50005}));
}

TEST(nau_reglas_generador, enroque_por_o_hacia_casillas_atacadas) {
    tablero pasa = desde_fen("4k3/8/b7/8/8/8/8/4K2R w K - 0 1");
    EXPECT_THAT(como_vector(gen_moves(pasa, 3, true)), ElementsAre(10, 4, 12));
    tablero llega = desde_fen("4k3/8/1b6/8/8/8/8/4K2R w K - 0 1");
    EXPECT_THAT(como_vector(gen_moves(llega, 3, true)), ElementsAre(2, 11, 4, 12));
    tablero libre = desde_fen("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    EXPECT_THAT(como_vector(gen_moves(libre, 59, true)), ElementsAre(50, 58, 51, 52, 60, 57, 61));
    EXPECT_THAT(como_vector(gen_moves(libre, 3, true)), ElementsAre(2, 10, 11, 4, 12, 1, 5));
    // A rook on c8 covers the landing square c1; one on b8 covers only b1, which need just be empty.
    tablero c8 = desde_fen("2r1k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    EXPECT_THAT(como_vector(gen_moves(c8, 3, true)), ElementsAre(2, 10, 11, 4, 12));
    tablero b8 = desde_fen("1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    EXPECT_THAT(como_vector(gen_moves(b8, 3, true)), ElementsAre(2, 10, 11, 4, 12, 5));
}

TEST(nau_reglas_generador, pieza_clavada_conserva_las_pseudolegales) {
    tablero b = desde_fen("4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1");
    EXPECT_THAT(como_vector(gen_moves(b, 11, true)), IsEmpty());
    EXPECT_EQ(gen_moves(b, 11, false).size(), 9);
    EXPECT_EQ(b, desde_fen("4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1"));
}

TEST(nau_reglas_generador, capturas_de_peon_sin_dar_la_vuelta_al_tablero) {
    tablero b = desde_fen("4k3/p7/1p6/P7/8/8/8/4K3 w - - 0 1");
    b[48] = -1;  // a black pawn on h7, one index step beyond b6
    b[al_paso] = 48;
    EXPECT_THAT(como_vector(gen_moves(b, 39, true)), ElementsAre(47, 46));
    tablero n = desde_fen("4k3/8/8/8/7p/6P1/P7/4K3 b - - 0 1");
    EXPECT_THAT(como_vector(gen_moves(n, 24, false)), ElementsAre(16, 17));
}

// The legal-move search says whether the move it found may be castling or en passant, whose legality
// the state bytes decide, or is one that the placement alone makes legal.
TEST(nau_reglas_generador, busca_jugada_legal_dice_lo_que_hallo) {
    struct caso {
        const char* fen;
        jugada_hallada esperada;
    };
    const caso casos[] = {
        {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", jugada_hallada::ordinaria},     // a knight
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", jugada_hallada::ordinaria},     // a common pawn
        {"7k/5Q2/8/8/8/8/8/K7 b - - 0 1", jugada_hallada::ninguna},         // stalemate
        {"7k/5QQ1/8/8/8/8/8/K7 b - - 0 1", jugada_hallada::ninguna},        // mate
        {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", jugada_hallada::ordinaria},      // the rook before the king
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", jugada_hallada::quiza_especial},  // the king's steps
        {"8/8/8/8/k1pP4/8/8/1R2K3 b - d3 0 1",
         jugada_hallada::quiza_especial},  // a pawn that may take en passant
    };
    for (const caso& c : casos) {
        tablero b = desde_fen(c.fen);
        info_legal info;
        calcula_info(b, b[turno] != 0, info);
        EXPECT_EQ(busca_jugada_legal(b, info), c.esperada) << c.fen;
        EXPECT_EQ(hay_jugada_legal(b, info), c.esperada != jugada_hallada::ninguna) << c.fen;
    }
}

}  // namespace
