// Attack and check tests: ataca, jaque with its king cache, no_moves, ahogado, correct_move.
#include <gtest/gtest.h>

#include "fen.h"
#include "reglas_ayuda.h"

namespace {

TEST(nau_reglas_ataques, posicion_inicial_sin_jaque_y_con_jugadas) {
    tablero b = inicial;
    for (bool lado : {true, false}) {
        EXPECT_FALSE(jaque(b, lado));
        EXPECT_FALSE(no_moves(b, lado));
        EXPECT_FALSE(ahogado(b, lado));
    }
    EXPECT_EQ(b, inicial);
    EXPECT_FALSE(ataca(false, 2, b));
    EXPECT_TRUE(ataca(true, 18, b));  // f3: pawns e2, g2 and the g1 knight
}

TEST(nau_reglas_ataques, mate_del_loco_y_ahogado) {
    tablero mate = tras({1018, 5135, 925, 6024});
    EXPECT_TRUE(jaque(mate, true));
    EXPECT_TRUE(no_moves(mate, true));
    EXPECT_FALSE(ahogado(mate, true));
    EXPECT_FALSE(no_moves(mate, false));

    tablero ahogo{};
    ahogo[7] = 6;
    ahogo[41] = 5;
    ahogo[56] = -6;
    ahogo[turno] = 0;
    ahogo[al_paso] = -1;
    EXPECT_TRUE(ahogado(ahogo, false));
    EXPECT_FALSE(jaque(ahogo, false));
    EXPECT_TRUE(no_moves(ahogo, false));
    EXPECT_FALSE(ahogado(ahogo, true));
}

TEST(nau_reglas_ataques, propias_atacadas_solo_por_diagonales_de_peon) {
    // On squares held by the attacker's own pieces only pawn diagonals count.
    tablero b = desde_fen("4k3/8/8/8/8/3P1P2/4P3/4K1N1 w - - 0 1");
    EXPECT_TRUE(ataca(true, 20, b));   // d3, own pawn, diagonal of the e2 pawn
    EXPECT_TRUE(ataca(true, 18, b));   // f3, own pawn, diagonal of the e2 pawn
    EXPECT_FALSE(ataca(true, 11, b));  // e2, own pawn, reached by the king and not by a pawn
    EXPECT_TRUE(ataca(true, 12, b));   // d2, empty, king
    EXPECT_FALSE(ataca(true, 1, b));   // g1, own knight, next to the king
    // Sliders stop at the first piece; a black target behind a white piece is not attacked.
    tablero r = desde_fen("4k3/8/8/8/r3P2R/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(ataca(true, 31, r));   // a4 behind the e4 pawn
    EXPECT_TRUE(ataca(false, 27, r));   // e4 attacked by the a4 rook
    EXPECT_FALSE(ataca(false, 24, r));  // h4 lies behind e4
}

TEST(nau_reglas_ataques, la_cache_del_rey_sigue_al_rey) {
    tablero b = desde_fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    rbla = 3;
    EXPECT_FALSE(jaque(b, true));
    EXPECT_EQ(rbla, 3);
    makemove(311, b, false);  // king e1-e2
    EXPECT_FALSE(jaque(b, true));
    EXPECT_EQ(rbla, 11);
    tablero vuelta = desde_fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(jaque(vuelta, true));
    EXPECT_EQ(rbla, 3);
    rneg = 59;
    tablero negro = desde_fen("8/8/8/8/8/8/k7/4K3 w - - 0 1");
    EXPECT_FALSE(jaque(negro, false));
    EXPECT_EQ(rneg, 15);
}

TEST(nau_reglas_ataques, correct_move_solo_acepta_jugadas_legales) {
    tablero b = inicial;
    EXPECT_TRUE(correct_move(b, 1127));
    EXPECT_FALSE(correct_move(b, 1135));
    EXPECT_FALSE(correct_move(b, 2735));  // empty origin
    tablero promo = desde_fen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(correct_move(promo, 5563));  // a pawn's step onto the last rank is never confirmed
    EXPECT_TRUE(correct_move(promo, 304));
    tablero enroque = desde_fen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    EXPECT_TRUE(correct_move(enroque, 301));
    EXPECT_FALSE(correct_move(enroque, 55563));  // out of the domain: refused, not read past the board
    EXPECT_FALSE(correct_move(enroque, -5));
}

}  // namespace
