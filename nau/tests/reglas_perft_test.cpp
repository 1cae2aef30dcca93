// The rules' perft: exact leaf counts on the shared perft positions, and the board left as it was.
#include <gtest/gtest.h>

#include "casos_perft.h"
#include "fen.h"
#include "reglas_ayuda.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(posiciones, nau_reglas_perft, ::testing::ValuesIn(casos_perft),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
