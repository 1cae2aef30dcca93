// The UCI front end's pieces: coordinate notation, FEN checking, go limits and the time plan.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "claves.h"
#include "fen.h"
#include "jugada_uci.h"
#include "reglas_ayuda.h"
#include "tiempo_uci.h"

namespace {

class uci_notacion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepara_claves(); }
};

TEST_F(uci_notacion, texto_de_jugadas) {
    EXPECT_EQ(texto_uci(1127), "e2e4");
    EXPECT_EQ(texto_uci(8), "h1h2");
    EXPECT_EQ(texto_uci(301), "e1g1");
    EXPECT_EQ(texto_uci(5961), "e8c8");
    EXPECT_EQ(texto_uci(5 * factor_promocion + 5563), "a7a8q");
    EXPECT_EQ(texto_uci(2 * factor_promocion + 800), "h2h1n");
    EXPECT_EQ(texto_uci(sin_jugada), "0000");
}

TEST_F(uci_notacion, lectura_de_jugadas_legales_y_rechazos) {
    tablero b = inicial;
    EXPECT_EQ(jugada_de_texto(b, "e2e4"), 1127);
    EXPECT_EQ(jugada_de_texto(b, "g1f3"), 118);
    struct caso {
        const char* texto;
        const char* por_que;
    };
    for (const caso& c : {caso{"e2e5", "not a legal move"}, caso{"e7e5", "the other side's move"},
                          caso{"e2e4q", "promotion letter on a plain move"}, caso{"e2", "too short"},
                          caso{"e2e4qq", "too long"}, caso{"i2i4", "no such file"},
                          caso{"e0e9", "no such rank"}, caso{"", "empty"}, caso{"0000", "the null move"}}) {
        EXPECT_EQ(jugada_de_texto(b, c.texto), sin_jugada) << c.texto << ": " << c.por_que;
    }
    EXPECT_EQ(b, inicial);

    tablero enroque;
    ASSERT_TRUE(lee_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", enroque));
    EXPECT_EQ(jugada_de_texto(enroque, "e1g1"), 301);
    EXPECT_EQ(jugada_de_texto(enroque, "e1c1"), 305);
    tablero promocion;
    ASSERT_TRUE(lee_fen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1", promocion));
    EXPECT_EQ(jugada_de_texto(promocion, "a7a8q"), 5 * factor_promocion + 5563);
    EXPECT_EQ(jugada_de_texto(promocion, "a7a8N"), 2 * factor_promocion + 5563);
    EXPECT_EQ(jugada_de_texto(promocion, "a7a8"), sin_jugada);
    EXPECT_EQ(jugada_de_texto(promocion, "a7a8k"), sin_jugada);
    EXPECT_EQ(jugada_de_texto(promocion, "a7a8p"), sin_jugada);
}

TEST(uci_fen, posiciones_que_se_leen) {
    tablero b{};
    ASSERT_TRUE(lee_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", b));
    tablero esperado = inicial;
    esperado[al_paso] = -1;  // the initial position's own "none" value is -4
    EXPECT_EQ(b, esperado);
    ASSERT_TRUE(
        lee_fen("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6", b));  // counters optional
    EXPECT_EQ(b[al_paso], casilla_de("f6"));
    ASSERT_TRUE(lee_fen("4k3/8/8/8/8/8/8/4K3 b - - 250 300", b));
    EXPECT_EQ(b[contador_50], tope_cincuenta);
    EXPECT_EQ(b[turno], 0);
    ASSERT_TRUE(lee_fen("4k3/8/8/8/8/8/4P3/4K3 b - - 7", b));  // the move number alone left out
    EXPECT_EQ(b[contador_50], 7);
}

TEST(uci_fen, derechos_y_al_paso_imposibles_se_descartan) {
    tablero b{};
    ASSERT_TRUE(lee_fen("4k3/8/8/8/8/8/8/R3K3 w KQkq e3 0 1", b));
    EXPECT_EQ(b[enroque_corto_blancas], 0);  // no rook on h1
    EXPECT_EQ(b[enroque_largo_blancas], 1);
    EXPECT_EQ(b[enroque_corto_negras], 0);
    EXPECT_EQ(b[enroque_largo_negras], 0);
    EXPECT_LT(b[al_paso], 0);  // White to move cannot take on e3, and no black pawn passed it
    ASSERT_TRUE(lee_fen("4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", b));
    EXPECT_LT(b[al_paso], 0);  // no black pawn on d5
}

TEST(uci_fen, se_rechazan_sin_tocar_el_tablero) {
    const char* const malas[] = {
        "",
        "8/8/8/8 w - - 0 1",                                          // four ranks
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // a rank of nine
        "rnbqkbnr/pppppppp/7/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // a rank of seven
        "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // unknown piece
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",   // side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",   // castling letters
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KK - 0 1",     // castling twice
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 1",  // en-passant square
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",   // counter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",              // two fields
        "8/8/8/8/8/8/8/4K3 w - - 0 1",                                // no black king
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                             // two white kings
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                             // pawn on the last rank
        "4k3/8/8/8/8/8/8/p3K3 b - - 0 1",                             // pawn on the first rank
        "4k3/8/8/8/Q7/8/8/4K3 w - - 0 1",                             // Black in check, White to move
        "k7/8/8/8/8/8/QQQQQQQQ/QQQ1K3 b - - 0 1",                     // more queens than promotions
        "k7/8/PPPPPPPP/8/8/PPPPPPPP/8/4K3 w - - 0 1",                 // sixteen pawns
    };
    for (const char* fen : malas) {
        tablero b = inicial;
        EXPECT_FALSE(lee_fen(fen, b)) << fen;
        EXPECT_EQ(b, inicial) << fen;
    }
}

// Limits of a go command read from its text.
orden_go go_de(const std::string& texto) {
    std::istringstream resto(texto);
    return lee_go(resto);
}

TEST(uci_tiempo, lectura_de_go) {
    const orden_go g = go_de("wtime 60000 btime 50000 winc 100 binc 200 movestogo 20 depth 5 nodes 1000");
    EXPECT_EQ(g.wtime, 60000);
    EXPECT_EQ(g.btime, 50000);
    EXPECT_EQ(g.winc, 100);
    EXPECT_EQ(g.binc, 200);
    EXPECT_EQ(g.movestogo, 20);
    EXPECT_EQ(g.profundidad, 5);
    EXPECT_EQ(g.nodos, 1000u);
    EXPECT_FALSE(g.infinito);
    EXPECT_TRUE(go_de("infinite").infinito);
    EXPECT_TRUE(sin_limites(go_de("")));
    EXPECT_TRUE(sin_limites(go_de("depth x movetime -")));  // bad numbers are skipped
    EXPECT_EQ(go_de("wtime -50").wtime, 0);                 // an overdrawn clock is no time
    EXPECT_EQ(go_de("depth 99999999").profundidad, 1000);
    const orden_go con_jugadas = go_de("ponder searchmoves e2e4 d2d4 depth 3 perft");
    EXPECT_EQ(con_jugadas.profundidad, 3);
    EXPECT_TRUE(con_jugadas.ponder);
    EXPECT_EQ(con_jugadas.jugadas, (std::vector<std::string>{"e2e4", "d2d4"}));
    EXPECT_EQ(con_jugadas.perft, 0);
    EXPECT_EQ(go_de("perft 5").perft, 5);
}

TEST(uci_tiempo, el_plan_nunca_pasa_del_reloj) {
    EXPECT_FALSE(planifica(go_de("depth 4"), true, 30).con_reloj);
    EXPECT_FALSE(planifica(go_de("wtime 1000 infinite"), true, 30).con_reloj);
    // A side without a clock of its own plays on the other's.
    EXPECT_EQ(planifica(go_de("btime 1000"), true, 30).limite_ms,
              planifica(go_de("wtime 1000"), true, 30).limite_ms);
    for (const std::int64_t margen : {0, 30, 1000}) {
        for (const std::int64_t restante : {0, 1, 10, 100, 1000, 10000, 100000, 1000000}) {
            for (const std::int64_t incremento : {0, 10, 100, 2000}) {
                for (const int mtg : {0, 1, 2, 40}) {
                    std::string texto =
                        "wtime " + std::to_string(restante) + " winc " + std::to_string(incremento);
                    if (mtg > 0) texto += " movestogo " + std::to_string(mtg);
                    const plan_de_tiempo plan = planifica(go_de(texto), true, margen);
                    ASSERT_TRUE(plan.con_reloj) << texto;
                    EXPECT_GE(plan.objetivo_ms, 1) << texto;
                    EXPECT_LE(plan.objetivo_ms, plan.limite_ms) << texto;
                    // The margin per move is kept, and the last fifth of the clock is never planned on.
                    if (restante > margen + 10) {
                        EXPECT_LE(plan.limite_ms, (restante - margen) * 4 / 5)
                            << texto << " margin " << margen;
                    }
                }
            }
        }
    }
    const plan_de_tiempo fijo = planifica(go_de("movetime 1000"), false, 30);
    EXPECT_TRUE(fijo.con_reloj);
    EXPECT_EQ(fijo.limite_ms, 970);
    EXPECT_EQ(planifica(go_de("movetime 10"), false, 30).limite_ms, 5);  // half of a short move time at most
}

TEST(uci_tiempo, otra_profundidad_solo_si_cabe) {
    plan_de_tiempo plan;
    EXPECT_TRUE(cabe_otra_profundidad(plan, 1000000, 1000000));  // no clock
    plan.con_reloj = true;
    plan.objetivo_ms = 400;
    plan.limite_ms = 1600;
    EXPECT_TRUE(cabe_otra_profundidad(plan, 10, 100));
    EXPECT_FALSE(cabe_otra_profundidad(plan, 200, 100));   // half the target spent
    EXPECT_FALSE(cabe_otra_profundidad(plan, 100, 1600));  // would pass the hard limit
}

}  // namespace
