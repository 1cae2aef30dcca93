// Leaf counts of the legal move tree on positions rich in castling, en passant, promotion and pins.
#include <gtest/gtest.h>

#include "fen.h"
#include "reglas_ayuda.h"

namespace {

struct caso_perft {
    const char* nombre;
    const char* fen;
    std::vector<std::uint64_t> hojas;  // leaf counts at depth 1, 2, ...
};

void PrintTo(const caso_perft& c, std::ostream* os) {
    *os << c.nombre;
}

// Counts checked here stop where the sanitizer build stays quick; the bench program goes deeper.
const caso_perft casos[] = {
    {"inicial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281, 4865609}},
    {"kiwipete",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
     {48, 2039, 97862, 4085603}},
    {"torres", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238, 674624, 11030083}},
    {"promociones",
     "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
     {6, 264, 9467, 422333, 15833292}},
    {"jaques", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379, 2103487}},
    {"simetrica",
     "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
     {46, 2079, 89890, 3894594}},
};

class nau_reglas_perft : public ::testing::TestWithParam<caso_perft> {};

TEST_P(nau_reglas_perft, cuentas_de_hojas_exactas) {
    const caso_perft& c = GetParam();
    tablero b = desde_fen(c.fen);
    const tablero antes = b;
    for (std::size_t d = 1; d <= c.hojas.size(); ++d) {
        EXPECT_EQ(perft(b, static_cast<int>(d)), c.hojas[d - 1]) << "depth " << d;
    }
    EXPECT_EQ(b, antes);
}

INSTANTIATE_TEST_SUITE_P(posiciones, nau_reglas_perft, ::testing::ValuesIn(casos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
