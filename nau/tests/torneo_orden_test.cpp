// The tournament search's correction of its static evaluation: learnt by side to move and pawn
// structure, bounded, and forgotten with the histories.
#include <gtest/gtest.h>

#include <memory>

#include "orden.h"
#include "posicion_torneo.h"
#include "torneo_ayuda.h"

namespace {

TEST(torneo_correccion, se_aprende_por_peones_y_lado) {
    auto h = std::make_unique<historia_torneo>();
    limpia_historia(*h);
    const posicion_torneo p =
        posicion_de(tablero_de("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
    const posicion_torneo mismos_peones =
        posicion_de(tablero_de("rnbqkbnr/pppppppp/8/8/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 1"));
    const posicion_torneo otro_lado =
        posicion_de(tablero_de("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1"));
    const posicion_torneo otros_peones =
        posicion_de(tablero_de("rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1"));
    EXPECT_EQ(corrige_eval(*h, p, 10), 10);

    // Searches that keep finding 40 more than the evaluation: the correction comes to 40.
    for (int i = 0; i < 300; ++i)
        aprende_correccion(*h, p, 12, 50, 10);
    EXPECT_NEAR(corrige_eval(*h, p, 10), 50, 1);
    EXPECT_EQ(corrige_eval(*h, mismos_peones, -7), corrige_eval(*h, p, -7));
    EXPECT_EQ(corrige_eval(*h, otro_lado, 10), 10);
    EXPECT_EQ(corrige_eval(*h, otros_peones, 10), 10);

    // However far the searches find it off, the correction stays within 64 centipawns.
    for (int i = 0; i < 300; ++i)
        aprende_correccion(*h, p, 12, -5000, 0);
    EXPECT_NEAR(corrige_eval(*h, p, 0), -64, 1);

    limpia_historia(*h);
    EXPECT_EQ(corrige_eval(*h, p, 10), 10);
}

}  // namespace
