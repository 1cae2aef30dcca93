// Slider reach by magic multiplication against the reach walked ray by ray.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "alcance.h"
#include "geometria.h"

namespace {

// The reach tables answer what the rays give, on every square, for sparse and for crowded boards and
// for occupancies that include the square itself and the board's edges.
TEST(nau_reglas_alcance, igual_que_los_rayos) {
    using namespace geometria;
    std::mt19937_64 azar(11);
    for (int s = 0; s < 64; ++s) {
        for (int k = 0; k < 400; ++k) {
            std::uint64_t ocupadas = azar();
            if (k % 2 == 0) ocupadas &= azar();
            if (k % 4 == 0) ocupadas &= azar();
            const std::uint64_t diagonal = alcance<0>(s, ocupadas) | alcance<1>(s, ocupadas) |
                                           alcance<2>(s, ocupadas) | alcance<3>(s, ocupadas);
            const std::uint64_t recto = alcance<4>(s, ocupadas) | alcance<5>(s, ocupadas) |
                                        alcance<6>(s, ocupadas) | alcance<7>(s, ocupadas);
            ASSERT_EQ(alcance_alfil(s, ocupadas), diagonal) << "casilla " << s;
            ASSERT_EQ(alcance_torre(s, ocupadas), recto) << "casilla " << s;
        }
        ASSERT_EQ(alcance_torre(s, 0),
                  mascaras.rayo[s][4] | mascaras.rayo[s][5] | mascaras.rayo[s][6] | mascaras.rayo[s][7]);
    }
}

}  // namespace
