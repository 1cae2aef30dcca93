// The leaf cache as an exact map, whatever keys it is given.
#include "valoraciones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "referencia.h"

namespace {

// The longest run of taken slots: what the worst lookup has to walk.
std::size_t carrera_mas_larga(const tabla_valoraciones& tabla) {
    std::size_t mas_larga = 0;
    std::size_t carrera = 0;
    for (std::size_t i = 0; i < tabla.capacidad; ++i) {
        carrera = tabla.huecos[i] == hueco_libre ? 0 : carrera + 1;
        mas_larga = std::max(mas_larga, carrera);
    }
    return mas_larga;
}

struct juego_de_claves {
    const char* nombre;
    std::vector<long> claves;
};

std::vector<juego_de_claves> juegos_de_claves() {
    constexpr long cuantas = 1 << 20;
    std::vector<juego_de_claves> juegos = {{"consecutivas", {}}, {"multiplos_de_2_20", {}}, {"al_azar", {}}};
    std::mt19937 azar(5);
    for (long i = 0; i < cuantas; ++i) {
        juegos[0].claves.push_back(1000000000 + i);
        juegos[1].claves.push_back((i << 20) % 2147483648L + i / 2048);
        juegos[2].claves.push_back(static_cast<long>(azar() >> 1));
    }
    return juegos;
}

TEST(fourinrow_valoraciones, claves_agrupadas_cuestan_lo_que_las_claves_al_azar) {
    for (const juego_de_claves& juego : juegos_de_claves()) {
        SCOPED_TRACE(juego.nombre);
        vacia_valoraciones(valoraciones);
        std::map<long, int> esperadas;
        int valor = 0;
        for (long clave : juego.claves) {
            pon_valor(valoraciones, clave, valor);
            esperadas[clave] = valor;
            valor = (valor + 7) % 1000 - 500;
        }
        // Mixed bits leave runs as short as random keys leave them, where the keys' own low bits made
        // one run of every key.
        EXPECT_LT(carrera_mas_larga(valoraciones), 1000u);
        EXPECT_EQ(cuantas_valoraciones(valoraciones), esperadas.size());
        EXPECT_EQ(valoraciones_ordenadas(), esperadas);
    }
}

TEST(fourinrow_valoraciones, la_mezcla_de_un_cambio_se_suma_a_la_de_la_clave) {
    // The search carries the mix of its key and changes it with the mix of each move's change.
    std::mt19937 azar(3);
    for (int i = 0; i < 10000; ++i) {
        const long a = static_cast<long>(azar() >> 1);
        const long b = static_cast<long>(azar() >> 1);
        ASSERT_EQ(mezcla(a ^ b), mezcla(a) ^ mezcla(b)) << a << " " << b;
    }
    // No two keys share a mix: every single bit has its own image, and no set of them cancels out.
    std::vector<std::uint32_t> imagenes;
    for (int bit = 0; bit < 31; ++bit)
        imagenes.push_back(mezcla(1L << bit));
    std::uint32_t base[32] = {};
    for (std::uint32_t fila : imagenes) {
        for (int b = 31; b >= 0 && fila != 0; --b)
            if ((fila >> b & 1) != 0 && base[b] != 0) fila ^= base[b];
        ASSERT_NE(fila, 0u);
        int alto = 31;
        while ((fila >> alto & 1) == 0)
            --alto;
        base[alto] = fila;
    }
}

TEST(fourinrow_valoraciones, cada_valor_vuelve_tal_cual) {
    // The values the search stores have codes in the slot; their neighbours and any other value are kept
    // aside; a key's value may change from one kind to the other.
    std::vector<int> valores = {-10000, -9999, -10001, 100000, 99999,      100001,         101,
                                -101,   3,     -7,     0,      2147483647, -2147483647 - 1};
    for (int d = -105; d <= 105; ++d)
        valores.push_back(d);
    for (int p = -2; p <= 64; ++p)
        valores.push_back(-100000 - p);
    vacia_valoraciones(valoraciones);
    std::map<long, int> esperadas;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const long clave = static_cast<long>(i) * 7919;
        pon_valor(valoraciones, clave, valores[i]);
        pon_valor(valoraciones, clave + 1, valores[i]);
        pon_valor(valoraciones, clave + 1, valores[valores.size() - 1 - i]);
        esperadas[clave] = valores[i];
        esperadas[clave + 1] = valores[valores.size() - 1 - i];
    }
    EXPECT_EQ(valoraciones_ordenadas(), esperadas);
    for (const auto& [clave, valor] : esperadas)
        EXPECT_EQ(busca_valor(valoraciones, clave), valor) << clave;
}

TEST(fourinrow_valoraciones, crecer_no_pierde_ni_cambia_nada) {
    vacia_valoraciones(valoraciones);
    std::map<long, int> esperadas;
    std::mt19937 azar(9);
    std::size_t primera_capacidad = 0;
    for (int ronda = 0; ronda < 6; ++ronda) {
        // Rooms beyond the first table's, so that it grows in the later rounds.
        reserva_valoraciones(valoraciones, static_cast<std::size_t>(ronda) * 1500000);
        if (ronda == 0) primera_capacidad = valoraciones.capacidad;
        for (int i = 0; i < 100000; ++i) {
            // A small range, so that many keys come again and are replaced.
            const long clave = static_cast<long>(azar() % 400000);
            const int valor = static_cast<int>(azar() % 200001) - 100000;
            pon_valor(valoraciones, clave, valor);
            esperadas[clave] = valor;
        }
        ASSERT_EQ(valoraciones_ordenadas(), esperadas) << "ronda " << ronda;
    }
    EXPECT_GT(valoraciones.capacidad, primera_capacidad);
    // The largest and the smallest board keys.
    pon_valor(valoraciones, 0, -10000);
    pon_valor(valoraciones, 2147483647, 100000);
    ASSERT_NE(busca_valor(valoraciones, 0), std::nullopt);
    EXPECT_EQ(*busca_valor(valoraciones, 0), -10000);
    EXPECT_EQ(*busca_valor(valoraciones, 2147483647), 100000);
    EXPECT_EQ(busca_valor(valoraciones, 400001), std::nullopt);
    vacia_valoraciones(valoraciones);
    EXPECT_EQ(cuantas_valoraciones(valoraciones), 0u);
    EXPECT_EQ(busca_valor(valoraciones, 0), std::nullopt);
}

}  // namespace
