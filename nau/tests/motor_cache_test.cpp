// The position-key caches behave exactly like ordered maps: lookup, insert, replace and emptying,
// through bucket overflow, growth and the wrap of the generation counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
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
        // Enough keys to overflow buckets and to grow the table several times.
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

// The mark stored with a value is found with it, replaced with it and kept through growth.
TEST(motor_cache, la_marca_sigue_a_su_valor) {
    cache_claves cache;
    std::map<std::uint64_t, bool> marcas;
    std::mt19937_64 azar(3);
    std::vector<std::uint64_t> claves(40000);
    for (std::uint64_t& k : claves)
        k = azar();
    for (int i = 0; i < 120000; ++i) {
        const std::uint64_t k = claves[azar() % claves.size()];
        const bool marca = azar() % 2 != 0;
        guarda(cache, k, i, marca);
        marcas[k] = marca;
    }
    for (const auto& [k, marca] : marcas) {
        const entrada_hallada hallada = busca_entrada(cache, k);
        ASSERT_NE(hallada.valor, nullptr);
        ASSERT_EQ(hallada.marca, marca) << k;
    }
    guarda(cache, 5, 1, true);
    guarda(cache, 5, 2);
    EXPECT_FALSE(busca_entrada(cache, 5).marca);
    EXPECT_EQ(*busca_entrada(cache, 5).valor, 2);
    vacia(cache);
    guarda(cache, 5, 3);
    EXPECT_FALSE(busca_entrada(cache, 5).marca);  // an entry of an emptied generation leaves no mark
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
