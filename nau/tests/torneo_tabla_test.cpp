// The tournament search's transposition table: what an entry gives back (mate scores moved to the
// reading node's distance), which entries a full bucket keeps, its fill estimate and its size, and the
// bench's node total that pins the search's behaviour.
#include <gtest/gtest.h>

#include "busqueda_torneo.h"
#include "generador_torneo.h"
#include "motor_torneo.h"
#include "tabla.h"
#include "torneo_ayuda.h"
#include "valores_torneo.h"

namespace {

// A fresh table of the smallest size for each test; the default size is restored afterwards.
class torneo_tabla : public ::testing::Test {
protected:
    void SetUp() override { fija_tabla_mb(tabla_mb_minimo); }
    void TearDown() override { fija_tabla_mb(tabla_mb_defecto); }
};

// Keys that fall in one bucket: the bucket comes from the high bits.
constexpr std::uint64_t clave_base = 0x9E3779B97F4A7C15ULL;

TEST_F(torneo_tabla, devuelve_lo_guardado) {
    const struct {
        int valor, ply_escrito, ply_leido, esperado;
    } casos[] = {
        {37, 3, 9, 37},                                            // plain scores stay
        {-250, 0, 4, -250},                                        //
        {valor_mate_torneo - 8, 5, 2, valor_mate_torneo - 5},      // mate 3 plies below the node
        {-valor_mate_torneo + 6, 4, 10, -valor_mate_torneo + 12},  // being mated 2 plies below
        {valor_mate_torneo - 1, 1, 1, valor_mate_torneo - 1},      //
    };
    std::uint64_t clave = 12345;
    for (const auto& c : casos) {
        ++clave;
        escribe_tabla(clave, c.ply_escrito, c.valor, -17, 6, cota_exacta, 1127);
        dato_tabla d{};
        ASSERT_TRUE(lee_tabla(clave, c.ply_leido, d));
        EXPECT_EQ(d.valor, c.esperado) << c.valor;
        EXPECT_EQ(d.eval, -17);
        EXPECT_EQ(d.profundidad, 6);
        EXPECT_EQ(d.cota, cota_exacta);
        EXPECT_EQ(d.jugada, 1127);
    }
    dato_tabla d{};
    EXPECT_FALSE(lee_tabla(99999, 0, d));
}

TEST_F(torneo_tabla, misma_clave_conserva_lo_profundo_y_su_jugada) {
    escribe_tabla(clave_base, 0, 50, 0, 12, cota_inferior, 1127);
    escribe_tabla(clave_base, 0, 10, 0, 3, cota_superior, sin_jugada);  // shallow: dropped
    dato_tabla d{};
    ASSERT_TRUE(lee_tabla(clave_base, 0, d));
    EXPECT_EQ(d.profundidad, 12);
    escribe_tabla(clave_base, 0, 20, 0, 3, cota_exacta, sin_jugada);  // exact: kept, with the old move
    ASSERT_TRUE(lee_tabla(clave_base, 0, d));
    EXPECT_EQ(d.profundidad, 3);
    EXPECT_EQ(d.valor, 20);
    EXPECT_EQ(d.jugada, 1127);
}

TEST_F(torneo_tabla, cubo_lleno_descarta_la_menos_profunda_y_vieja) {
    const int profundidades[4] = {10, 1, 9, 8};
    for (int i = 0; i < 4; ++i)
        escribe_tabla(clave_base + i, 0, i, 0, profundidades[i], cota_exacta, sin_jugada);
    escribe_tabla(clave_base + 4, 0, 4, 0, 5, cota_exacta, sin_jugada);
    dato_tabla d{};
    EXPECT_FALSE(lee_tabla(clave_base + 1, 0, d));
    for (const int i : {0, 2, 3, 4})
        EXPECT_TRUE(lee_tabla(clave_base + i, 0, d)) << i;
    // Entries of earlier searches give way first, even when deeper.
    envejece_tabla();
    envejece_tabla();
    escribe_tabla(clave_base + 5, 0, 5, 0, 2, cota_exacta, sin_jugada);
    EXPECT_FALSE(lee_tabla(clave_base + 4, 0, d));
    EXPECT_TRUE(lee_tabla(clave_base, 0, d));
}

TEST_F(torneo_tabla, hashfull_cuenta_solo_esta_busqueda) {
    EXPECT_EQ(hashfull_tabla(), 0);
    for (std::uint64_t i = 0; i < 16384 * 4; ++i)
        escribe_tabla(i * 0x9E3779B97F4A7C15ULL + 1, 0, 0, 0, 1, cota_exacta, sin_jugada);
    EXPECT_GT(hashfull_tabla(), 500);
    envejece_tabla();
    EXPECT_EQ(hashfull_tabla(), 0);
    vacia_tabla();
    dato_tabla d{};
    EXPECT_FALSE(lee_tabla(0x9E3779B97F4A7C15ULL + 1, 0, d));
}

TEST_F(torneo_tabla, tamano_fijado_y_acotado) {
    fija_tabla_mb(3);
    EXPECT_EQ(tabla_mb(), 3);
    fija_tabla_mb(0);
    EXPECT_EQ(tabla_mb(), tabla_mb_minimo);
}

// Moves in the table are only hints: garbage stored under the root's key and its children's does not
// reach the result.
TEST_F(torneo_tabla, jugadas_basura_no_se_juegan) {
    nueva_partida_torneo();
    const posicion_torneo raiz = posicion_de(inicial);
    for (const int m : {5051, 1135, 50000 + 1163, 305}) {
        escribe_tabla(raiz.clave, 0, 0, 0, 1, cota_superior, m);
        posicion_torneo tras;
        juega(raiz, jugada("e2e4"), tras);
        escribe_tabla(tras.clave, 1, 0, 0, 1, cota_superior, m);
        control_torneo control;
        control.inicio_ms = ahora_ms();
        const resultado_torneo r =
            busca_torneo(inicial, {}, hasta_profundidad(4), control, informes_torneo{});
        EXPECT_TRUE(es_pseudolegal(raiz, r.mejor) && es_legal_torneo(raiz, r.mejor));
    }
}

// The bench's node total is the search's signature: a change of behaviour changes it, and must update
// it on purpose.
TEST(torneo_bench, total_de_nodos_fijado) {
    EXPECT_EQ(bench_torneo().nodos, 3691786u);
}

}  // namespace
