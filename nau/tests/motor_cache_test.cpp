// The position-key caches behave exactly like ordered maps: lookup, insert, replace and emptying,
// through bucket overflow, growth and the wrap of the generation counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "cache_ayuda.h"

namespace {

// Contents of a cache as an ordered map.
std::map<std::uint64_t, int> como_mapa(const cache_claves& c) {
    std::map<std::uint64_t, int> m;
    recorre(c, [&](std::uint64_t clave, int valor) { m[clave] = valor; });
    return m;
}

TEST(motor_cache, igual_que_un_mapa_ordenado) {
    cache_claves cache;
    std::map<std::uint64_t, int> mapa;
    std::mt19937_64 azar(7);
    std::vector<std::uint64_t> claves(60000);
    for (std::uint64_t& k : claves)
        k = azar();
    claves[0] = 0;  // key 0 is an ordinary key
    for (int ronda = 0; ronda < 4; ++ronda) {
        // Enough keys to overflow buckets; growth has a test of its own below.
        for (int i = 0; i < 150000; ++i) {
            const std::uint64_t k = claves[azar() % claves.size()];
            const int v = static_cast<int>(azar() % 2000001) - 1000000;
            if (azar() % 3 != 0) {
                guarda(cache, k, v);
                mapa[k] = v;
            }
            const int* hallado = busca(cache, k);
            const auto esperado = mapa.find(k);
            ASSERT_EQ(hallado != nullptr, esperado != mapa.end());
            if (hallado != nullptr) {
                ASSERT_EQ(*hallado, esperado->second);
            }
        }
        ASSERT_EQ(tamano(cache), mapa.size());
        ASSERT_EQ(como_mapa(cache), mapa);
        vacia(cache);
        mapa.clear();
        for (const std::uint64_t k : claves)
            ASSERT_FALSE(contiene(cache, k));
    }
}

// Every value and its mark survive the table's growth: enough distinct keys to double it twice.
TEST(motor_cache, valores_y_marcas_sobreviven_al_crecer) {
    cache_claves cache;
    const std::size_t llenas = 3 * por_cubeta * cubetas_iniciales / 4;  // entries that make it grow
    const std::size_t n = 2 * llenas + 1000;
    std::mt19937_64 azar(3);
    std::map<std::uint64_t, std::pair<int, bool>> esperado;
    while (esperado.size() < n) {
        const std::uint64_t k = azar();
        const auto entrada = std::make_pair(static_cast<int>(esperado.size()), azar() % 2 != 0);
        guarda(cache, k, entrada.first, entrada.second);
        esperado[k] = entrada;
    }
    ASSERT_GE(cache.capacidad, 4 * cubetas_iniciales);
    ASSERT_EQ(tamano(cache), n);
    for (const auto& [k, entrada] : esperado) {
        const entrada_hallada hallada = busca_entrada(cache, k);
        ASSERT_NE(hallada.valor, nullptr) << k;
        ASSERT_EQ(*hallada.valor, entrada.first) << k;
        ASSERT_EQ(hallada.marca, entrada.second) << k;
    }
}

// A stored mark goes with its value: replaced with it, and gone with an emptied generation.
TEST(motor_cache, la_marca_sigue_a_su_valor) {
    cache_claves cache;
    guarda(cache, 5, 1, true);
    EXPECT_TRUE(busca_entrada(cache, 5).marca);
    guarda(cache, 5, 2);
    EXPECT_FALSE(busca_entrada(cache, 5).marca);
    EXPECT_EQ(*busca_entrada(cache, 5).valor, 2);
    guarda(cache, 5, 3, true);
    vacia(cache);
    guarda(cache, 5, 4);
    EXPECT_FALSE(busca_entrada(cache, 5).marca);
}

TEST(motor_cache, nada_reaparece_al_dar_la_vuelta_la_generacion) {
    cache_claves cache;
    guarda(cache, 42, 1);
    for (int i = 0; i < 70000; ++i) {
        vacia(cache);
        ASSERT_FALSE(contiene(cache, 42)) << "tras vaciar " << i + 1 << " veces";
    }
    guarda(cache, 42, 2);
    ASSERT_NE(busca(cache, 42), nullptr);
    EXPECT_EQ(*busca(cache, 42), 2);
    EXPECT_EQ(tamano(cache), 1u);
}

}  // namespace
