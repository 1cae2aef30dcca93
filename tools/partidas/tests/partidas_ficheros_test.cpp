// The runner's input files: the openings file and EPD test positions.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "aperturas.h"
#include "epd.h"

namespace {

TEST(partidas_aperturas, el_fichero_del_proyecto) {
    std::vector<apertura> aperturas;
    std::string error;
    ASSERT_TRUE(carga_aperturas(FICHERO_APERTURAS, aperturas, error)) << error;
    EXPECT_GE(aperturas.size(), 40u);
    // Compares move sequences, so two orders of moves reaching one position count as different.
    std::set<std::vector<std::string>> distintas;
    for (const auto& a : aperturas) {
        EXPECT_TRUE(a.inicio.b == inicial) << a.nombre;
        EXPECT_GE(a.jugadas.size(), 6u) << a.nombre;
        EXPECT_LE(a.jugadas.size(), 10u) << a.nombre;
        EXPECT_FALSE(a.nombre.empty());
        EXPECT_TRUE(distintas.insert(a.jugadas).second) << "repetida: " << a.nombre;
    }
}

TEST(partidas_aperturas, lineas_buenas_y_rechazos) {
    std::istringstream buenas(
        "# comment\n\ne2e4 e7e5   # Abierta\n"
        "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2 # FEN\nd2d4\n");
    std::vector<apertura> a;
    std::string error;
    ASSERT_TRUE(lee_aperturas(buenas, a, error)) << error;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].nombre, "Abierta");
    EXPECT_EQ(a[0].jugadas, (std::vector<std::string>{"e2e4", "e7e5"}));
    // The second line's FEN is the position after the first line's moves, so both ways of giving
    // an opening must agree, down to the en-passant square and move number.
    EXPECT_EQ(fen_de(posicion_tras(a[0])), fen_de(a[1].inicio));
    // With no comment on its line, an opening is named by its moves.
    EXPECT_EQ(a[2].nombre, "d2d4");

    struct caso {
        const char* texto;
        const char* error;
    };
    // Line numbers count from 1. In the second case e2 holds the king by then, so e2e4 is no pawn
    // move; in the fourth each move is legal but the last one mates.
    for (const caso& c : {caso{"e2e4\nd2d4\ne2e5 e7e5\n", "linea 3: jugada ilegal e2e5"},
                          caso{"e2e4 e7e5 e1e2 e8e7 e2e4\n", "linea 1: jugada ilegal e2e4"},
                          caso{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1\n", "linea 1: FEN"},
                          caso{"f2f3 e7e5 g2g4 d8h4\n", "linea 1: la partida ya ha acabado"},
                          caso{"# nothing\n\n", "no hay ninguna apertura"}}) {
        std::istringstream in(c.texto);
        // One element put in beforehand shows that a failed read leaves the size alone, even when
        // good lines came before the bad one.
        std::vector<apertura> sin_tocar(1);
        EXPECT_FALSE(lee_aperturas(in, sin_tocar, error)) << c.texto;
        // Only the start of the message is compared, so further detail may follow.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(sin_tocar.size(), 1u);
    }
}

TEST(partidas_epd, casos_leidos) {
    caso_epd c;
    std::string error;
    // A check mark apart from its move, and a stray NUL byte at the end of the line.
    ASSERT_TRUE(lee_caso_epd(
        std::string("1k1r4/pp1b1R2/3q2pp/4p3/2B5/4Q3/PPP2B2/2K5 b - - ; bm Qd1 + ; id BK.01 ") + '\0', c,
        error))
        << error;
    EXPECT_EQ(c.id, "BK.01");
    ASSERT_EQ(c.mejores.size(), 1u);
    EXPECT_EQ(coordenadas_de(c.mejores[0]), "d6d1");
    EXPECT_TRUE(resuelve(c, c.mejores[0]));

    ASSERT_TRUE(lee_caso_epd(
        "r1bq1rk1/1p2ppbp/p2p1np1/6B1/2P1P3/2N5/PP1QBPPP/R3K2R w KQ - bm O-O Qe3; id \"sbd.046 x;y\";\r", c,
        error))
        << error;
    // The semicolon inside the quotes belongs to the id, and the carriage return after the last
    // field is ignored.
    EXPECT_EQ(c.id, "sbd.046 x;y");
    // c still holds the previous case, so a count of two also shows that old moves are replaced.
    ASSERT_EQ(c.mejores.size(), 2u);
    EXPECT_EQ(coordenadas_de(c.mejores[0]), "e1g1");
    EXPECT_EQ(coordenadas_de(c.mejores[1]), "d2e3");

    ASSERT_TRUE(lee_caso_epd("4k3/8/8/8/8/8/8/R3K3 w Q - am O-O-O; id \"am\";", c, error)) << error;
    EXPECT_TRUE(c.mejores.empty());
    // With only a move to avoid, that move fails and another legal one solves the case.
    EXPECT_FALSE(resuelve(c, jugada_de_san(c.pos, "O-O-O")));
    EXPECT_TRUE(resuelve(c, jugada_de_san(c.pos, "Ra8+")));

    // White has no castling right here, so O-O names no legal move and the message must quote it.
    EXPECT_FALSE(lee_caso_epd("4k3/8/8/8/8/8/8/R3K3 w - - bm O-O; id \"x\";", c, error));
    EXPECT_NE(error.find("O-O"), std::string::npos);
    // A position with neither best moves nor moves to avoid is refused, as are a board of four
    // ranks and an empty line.
    EXPECT_FALSE(lee_caso_epd("4k3/8/8/8/8/8/8/R3K3 w - - id \"x\";", c, error));
    EXPECT_FALSE(lee_caso_epd("4k3/8/8/8 w - - bm Ra8;", c, error));
    EXPECT_FALSE(lee_caso_epd("", c, error));
}

}  // namespace
