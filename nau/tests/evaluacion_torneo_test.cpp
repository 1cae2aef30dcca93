// Tournament evaluation: colour symmetry, the summary followed through make against a recount, the pawn
// cache and the trace against the plain evaluation, where single terms count, and the orderings a chess
// player expects.
#include "evaluacion_torneo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "fen.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "tablero.h"

namespace {

// Positions of every kind: openings, middlegames with castled and exposed kings, passed pawns, threats,
// and the drawish endings.
const char* const posiciones[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r2q1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R2Q1RK1 b - - 3 9",
    "2kr3r/ppp2ppp/2n5/2b1q3/4P1b1/2N2N2/PPP1QPPP/R1B2RK1 w - - 0 12",
    "r4rk1/1pp2ppp/p1np1q2/4p3/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 w - - 0 10",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/4k3/8/2P5/8/8/4K3 b - - 0 1",
    "8/P7/8/8/8/8/6k1/4K3 w - - 0 1",
    "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1",
    "4k3/8/8/8/8/8/8/1N2KN2 b - - 0 1",
    "4kb2/5p2/4p3/3p4/3P4/4P3/5P2/2B1K3 w - - 0 1",
    "3rk3/8/8/8/8/8/8/4KB2 w - - 0 1",
    "r1b1k2r/ppppnppp/2n2q2/2b5/3NP3/2P1B3/PP3PPP/RN1QKB1R w KQkq - 1 7",
    "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
    "r5k1/5ppp/1p6/p1pP4/P1P2P2/1P4P1/7P/R5K1 b - - 0 30",
    "2r3k1/pp3ppp/4p3/3nP3/3P4/P4N2/1P3PPP/2R3K1 w - - 0 25",
    "1k6/1pp5/p7/8/8/P7/1PP3Q1/1K6 b - - 0 40",
    "r3k3/1P6/8/3pP3/8/8/8/4K2R w Kq d6 0 1",
};

// The colour-flipped mirror: ranks mirrored, colours swapped, the other side to move, castling rights
// and the en-passant square mirrored with them.
tablero espejo(const tablero& b) {
    tablero m = b;
    for (int s = 0; s < casillas; ++s)
        m[s ^ 56] = static_cast<std::int8_t>(-b[s]);
    m[enroque_corto_blancas] = b[enroque_corto_negras];
    m[enroque_largo_blancas] = b[enroque_largo_negras];
    m[enroque_corto_negras] = b[enroque_corto_blancas];
    m[enroque_largo_negras] = b[enroque_largo_blancas];
    m[turno] = static_cast<std::int8_t>(1 - b[turno]);
    m[al_paso] = static_cast<std::int8_t>(b[al_paso] >= 0 ? b[al_paso] ^ 56 : b[al_paso]);
    return m;
}

tablero de_fen(const std::string& fen) {
    tablero b{};
    EXPECT_TRUE(lee_fen(fen, b)) << fen;
    return b;
}

// The kinds of special move met in a run of random games.
struct especiales {
    int capturas = 0, promociones = 0, enroques = 0, al_paso = 0;
};

// Plays random legal games from inicio (fixed seed), following make with a summary, and calls visita with
// each position and the summary make has kept.
template <typename F>
especiales juega(const tablero& inicio, int partidas, int jugadas, std::uint32_t semilla, F visita) {
    std::mt19937 azar(semilla);
    especiales vistas;
    for (int g = 0; g < partidas; ++g) {
        tablero b = inicio;
        resumen_torneo r = resumen_torneo_de(b);
        for (int j = 0; j < jugadas; ++j) {
            visita(b, r);
            if (::testing::Test::HasFatalFailure()) return vistas;
            const lista_movs movs = gen_all_moves(b, b[turno] == 1, false);
            if (movs.empty() || b[contador_50] >= tope_cincuenta) break;
            // Moves that touch more than two squares or change the material are favoured, so that the
            // games reach endings and every special move.
            int elegida = movs[std::uniform_int_distribution<int>(0, movs.size() - 1)(azar)];
            for (int m : movs) {
                if (((b[destino_de(m)] != 0 || promocion_de(m) != 0 ||
                      mueve_otra_pieza(m, b[origen_de(m)], b)) &&
                     azar() % 2 == 0)) {
                    elegida = m;
                    break;
                }
            }
            const int p = b[origen_de(elegida)];
            vistas.capturas += b[destino_de(elegida)] != 0;
            vistas.promociones += promocion_de(elegida) != 0;
            vistas.al_paso += toma_al_paso(p, destino_de(elegida), b);
            int codigo, desde, hasta;
            vistas.enroques += std::abs(p) == rey && torre_de_enroque(elegida, codigo, desde, hasta);
            sigue_resumen_torneo sigue{r};
            makemove_con(elegida, b, sigue);
        }
    }
    return vistas;
}

TEST(evaluacion_torneo, simetrica_de_colores) {
    for (const char* fen : posiciones) {
        const tablero b = de_fen(fen);
        EXPECT_EQ(evaluacion_torneo(b), evaluacion_torneo(espejo(b))) << fen;
    }
    // Also along random games, where positions no one would set up arise.
    juega(de_fen(posiciones[3]), 20, 80, 7, [](const tablero& b, const resumen_torneo&) {
        ASSERT_EQ(evaluacion_torneo(b), evaluacion_torneo(espejo(b)));
    });
}

TEST(evaluacion_torneo, resumen_seguido_igual_al_recuento) {
    especiales vistas;
    for (const int k : {0, 3, 10, 16, 20}) {
        const especiales e =
            juega(de_fen(posiciones[k]), 30, 120, 100 + k,
                  [](const tablero& b, const resumen_torneo& r) { ASSERT_EQ(r, resumen_torneo_de(b)); });
        vistas.capturas += e.capturas, vistas.promociones += e.promociones;
        vistas.enroques += e.enroques, vistas.al_paso += e.al_paso;
    }
    // The games went through every kind of move that touches more than two squares.
    EXPECT_GT(vistas.capturas, 0);
    EXPECT_GT(vistas.promociones, 0);
    EXPECT_GT(vistas.enroques, 0);
    EXPECT_GT(vistas.al_paso, 0);
}

TEST(evaluacion_torneo, cache_de_peones_no_cambia_el_valor) {
    auto cache = std::make_unique<cache_peones>();
    for (const int k : {0, 3, 8, 17}) {
        juega(de_fen(posiciones[k]), 20, 100, 200 + k, [&](const tablero& b, const resumen_torneo& r) {
            ASSERT_EQ(evaluacion_torneo(b, r, cache.get()), evaluacion_torneo(b));
        });
    }
}

TEST(evaluacion_torneo, traza_reproduce_la_evaluacion) {
    for (const char* fen : posiciones) {
        const tablero b = de_fen(fen);
        EXPECT_EQ(evaluacion_de_traza(traza_evaluacion_torneo(b), pesos_torneo_actuales),
                  evaluacion_torneo(b))
            << fen;
    }
    juega(de_fen(posiciones[5]), 20, 100, 300, [](const tablero& b, const resumen_torneo&) {
        const traza_torneo t = traza_evaluacion_torneo(b);
        ASSERT_EQ(evaluacion_de_traza(t, pesos_torneo_actuales), evaluacion_torneo(b));
        ASSERT_GE(t.fase, 0);
        ASSERT_LE(t.fase, fase_total);
    });
    // Other weights give what the trace says they should: doubling every weight doubles the blend.
    pesos_torneo dobles = pesos_torneo_actuales;
    for (par& p : dobles.v)
        p = {2 * p.mg, 2 * p.eg};
    const traza_torneo t = traza_evaluacion_torneo(de_fen(posiciones[4]));
    EXPECT_NEAR(evaluacion_de_traza(t, dobles), 2 * evaluacion_de_traza(t, pesos_torneo_actuales), 1);
}

// How often a term counts in a position, White's count less Black's: each case checks one term's detection
// on both wings and against the case beside it that must not count.
struct caso_de_termino {
    const char* fen;
    int termino;
    int cuenta;
};

const caso_de_termino casos_de_termino[] = {
    // A rook shut in between its king and the corner, only once the king may no longer castle; with the
    // king on e1 only the h-side rook is shut in.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w kq - 0 1", p_torre_atrapada, 1},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", p_torre_atrapada, 0},
    {"r3k2r/8/8/8/8/8/P7/RK5R w - - 0 1", p_torre_atrapada, 1},
    {"r3k2r/8/8/8/8/8/8/RK5R w - - 0 1", p_torre_atrapada, 0},
    // A safe push of e4 attacks the knight on f6; with a pawn guarding e5 the push is not safe.
    {"4k3/8/5n2/8/4P3/8/8/4K3 w - - 0 1", p_amenaza_empuje, 1},
    {"4k3/8/3p1n2/8/4P3/8/8/4K3 w - - 0 1", p_amenaza_empuje, 0},
    // From its first square a pawn may push two steps: b2-b4 would attack the knight on c5.
    {"4k3/8/8/2n5/8/8/1P6/4K3 w - - 0 1", p_amenaza_empuje, 1},
    // The king's distance to its nearest pawn: e1 to a2 is four, e8 to h7 three.
    {"4k3/7p/8/8/8/8/P7/4K3 w - - 0 1", p_rey_peones, 4 - 3},
    // A knight behind a pawn of either colour, a bishop behind none.
    {"4k3/8/8/8/3p4/3N4/4P3/4KB2 w - - 0 1", p_menor_tras_peon, 1},
    // The bishop on c1 (a dark square) and the own pawns on dark squares: b2 and d2, not c2.
    {"4k3/8/8/8/8/8/1PPP4/2B1K3 w - - 0 1", p_alfil_peones, 2},
};

TEST(evaluacion_torneo, terminos_cuentan_donde_deben) {
    for (const caso_de_termino& c : casos_de_termino) {
        const tablero b = de_fen(c.fen);
        EXPECT_EQ(traza_evaluacion_torneo(b).coef[c.termino], c.cuenta) << c.fen;
        EXPECT_EQ(traza_evaluacion_torneo(espejo(b)).coef[c.termino], -c.cuenta) << c.fen;
    }
}

// Score for White, whoever moves.
int para_blancas(const std::string& fen) {
    const tablero b = de_fen(fen);
    return b[turno] == 1 ? evaluacion_torneo(b) : -evaluacion_torneo(b);
}

TEST(evaluacion_torneo, ordenes_de_ajedrecista) {
    // A queen up is worth more than a pawn up, which is worth more than equality, even in the opening where
    // the side without its d-pawn develops more freely; in a pawn ending an extra pawn is nearly a pawn.
    const int dama_de_mas = para_blancas("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const int peon_de_mas = para_blancas("rnbqkbnr/ppp1pppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const int igual = para_blancas("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_GT(dama_de_mas, peon_de_mas + 500);
    EXPECT_GT(peon_de_mas, igual + 25);
    EXPECT_LT(std::abs(igual), 50);
    EXPECT_GT(para_blancas("8/5k2/5ppp/8/8/4PPPP/5K2/8 w - - 0 1"),
              para_blancas("8/5k2/5ppp/8/8/5PPP/5K2/8 w - - 0 1") + 60);
    // In the endgame a passed pawn on the seventh is worth more than one on the third.
    EXPECT_GT(para_blancas("8/1P6/8/8/8/5k2/8/5K2 w - - 0 1"),
              para_blancas("8/8/8/8/8/1P3k2/8/5K2 w - - 0 1") + 100);
    // A lone minor piece cannot win: king and bishop, or king and two knights, against a king is a draw.
    EXPECT_EQ(para_blancas(posiciones[11]), 0);
    EXPECT_EQ(para_blancas(posiciones[12]), 0);
    // Opposite-coloured bishops halve an extra pawn's worth against the same bishops on one colour.
    const int opuestos = para_blancas("4k1b1/8/8/3p4/3P4/4P3/5P2/2B1K3 w - - 0 1");
    const int iguales = para_blancas("4kb2/8/8/3p4/3P4/4P3/5P2/2B1K3 w - - 0 1");
    EXPECT_GT(opuestos, 0);
    EXPECT_LT(opuestos, iguales);
    // A king that may still castle is better off than the same king that has lost the right.
    EXPECT_GT(para_blancas("r3k2r/pppq1ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPPQ1PPP/R3K2R w KQkq - 0 1"),
              para_blancas("r3k2r/pppq1ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPPQ1PPP/R3K2R w kq - 0 1") + 30);
    // The enemy queen and rook bearing on the king cost more than the same pieces far from it.
    EXPECT_GT(para_blancas("r5k1/5ppp/8/8/q7/8/5PPP/Q4RK1 w - - 0 1"),
              para_blancas("6k1/5ppp/8/7q/8/8/r4PPP/Q4RK1 w - - 0 1") + 30);
}

}  // namespace
