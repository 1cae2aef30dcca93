// The move order, the search's values, and node-for-node agreement with the plain reference.
#include "busqueda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "claves.h"
#include "evaluacion.h"
#include "partida.h"
#include "referencia.h"
#include "turno.h"
#include "valoraciones.h"

namespace {

// The state a run has at its first game: first key table, empty caches, centre recommendations.
void estado_de_primera_partida(int profundidad) {
    rnd_seed = 1;
    inicia_hash();
    vacia_valoraciones(valoraciones);
    ref_valoraciones.clear();
    mejorjugada.assign(profundidad, 3);
    recomendacion.assign(profundidad, 3);
    ref_mejorjugada = mejorjugada;
}

// Columns of the board as the search tries them at remaining depth profundidad.
std::vector<int> orden_ordenado(const tablero& t, int profundidad) {
    profundidadrecursiva = profundidad;
    std::vector<int> jugadas = gen_moves(t);
    std::stable_sort(jugadas.begin(), jugadas.end(), prioridad);
    return jugadas;
}

TEST(fourinrow_busqueda, orden_recomendada_y_luego_el_centro) {
    estado_de_primera_partida(4);
    tablero t;
    poneracero(t);
    EXPECT_EQ(orden_ordenado(t, 2), (std::vector<int>{3, 2, 4, 1, 5, 0, 6}));
    recomendacion[1] = 5;
    EXPECT_EQ(orden_ordenado(t, 2), (std::vector<int>{5, 3, 2, 4, 1, 0, 6}));
    EXPECT_EQ(orden_ordenado(t, 1), (std::vector<int>{3, 2, 4, 1, 5, 0, 6}));
    pon_jugadas(t, {3, 3, 3, 3, 3, 3});
    recomendacion[1] = 3;
    EXPECT_EQ(orden_ordenado(t, 2), (std::vector<int>{2, 4, 1, 5, 0, 6}));
    // The fast search's fixed orders are the same sort for every recommendation.
    poneracero(t);
    for (int recomendada = 0; recomendada < columnas; ++recomendada) {
        recomendacion[1] = recomendada;
        const auto& orden = ordenes_de_busqueda[recomendada];
        EXPECT_EQ(orden_ordenado(t, 2), std::vector<int>(orden.begin(), orden.end())) << recomendada;
    }
}

TEST(fourinrow_busqueda, profundidad_1_prueba_cada_columna_una_vez) {
    estado_de_primera_partida(1);
    tablero t;
    pon_jugadas(t, {3, 3, 3, 3, 3, 3, 2, 4, 2});
    position_key = calcula_key(t);
    nodos = 0;
    const int valor = negamax(t, false, 1, -10000000, 10000000);
    EXPECT_EQ(nodos, 1u + 6u);
    // The 1s block the 0s' pair in column 2 from becoming three with a hole above; equal values go
    // to the earliest in the search order.
    int mejor = -10000000;
    int columna = -1;
    profundidadrecursiva = 1;
    for (int c : orden_ordenado(t, 1)) {
        meter(t, c, false);
        profundidadrecursiva = 0;
        const int v = -evaluate(t, true);
        sacar(t, c);
        if (v > mejor) {
            mejor = v;
            columna = c;
        }
    }
    EXPECT_EQ(valor, mejor);
    EXPECT_EQ(mejorjugada[0], columna);
}

TEST(fourinrow_busqueda, victoria_forzada_vale_100001_a_profundidad_2) {
    estado_de_primera_partida(2);
    tablero t;
    pon_jugadas(t, {0, 6, 1, 6, 2, 5});  // the 0s hold columns 0 to 2 of the bottom row
    position_key = calcula_key(t);
    const int valor = negamax(t, true, 2, -10000000, 10000000);
    EXPECT_EQ(valor, 100001);
    EXPECT_EQ(mejorjugada[1], 3);
}

TEST(fourinrow_busqueda, tablero_y_clave_como_estaban) {
    estado_de_primera_partida(7);
    tablero t;
    pon_jugadas(t, {3, 2, 3, 4, 1});
    tablero antes;
    std::memcpy(antes, t, sizeof t);
    position_key = calcula_key(t);
    const long clave = position_key;
    negamax(t, false, 7, -10000000, 10000000);
    EXPECT_EQ(std::memcmp(antes, t, sizeof t), 0);
    EXPECT_EQ(position_key, clave);
}

TEST(fourinrow_busqueda, corte_en_cuanto_un_valor_llega_a_beta) {
    estado_de_primera_partida(3);
    tablero t;
    pon_jugadas(t, {0, 6, 1, 6, 2, 5});
    position_key = calcula_key(t);
    nodos = 0;
    EXPECT_EQ(negamax(t, true, 1, -10000000, 50), 50);
    EXPECT_EQ(nodos, 2u);  // the win in column 3 is tried first and ends the loop
}

// Runs a machine turn as the driver does, checking every iteration against the reference search from the
// same state; gives the column.
int turno_comparado(tablero& t, bool lado, int profundidad_turno) {
    mejorjugada.resize(profundidad_turno, 3);
    recomendacion.resize(profundidad_turno, 3);
    ref_mejorjugada = mejorjugada;
    const int columna = turno_de_maquina(t, lado, profundidad_turno, [&](const iteracion& i) {
        position_key = calcula_key(t);
        ref_nodos = 0;
        const int ref_valor = ref_negamax(t, lado, i.profundidad, -10000000, 10000000);
        EXPECT_EQ(i.valor, ref_valor) << "profundidad " << i.profundidad;
        EXPECT_EQ(i.nodos, ref_nodos) << "profundidad " << i.profundidad;
        EXPECT_EQ(mejorjugada, ref_mejorjugada) << "profundidad " << i.profundidad;
        ref_mejorjugada = mejorjugada;
    });
    EXPECT_EQ(valoraciones_ordenadas(), ref_valoraciones);
    return columna;
}

// Plays a game to its end, the machine moving for the sides it plays and random columns for the others,
// comparing every turn; gives the lost keys found.
std::map<long, int> partida_comparada(int profundidad, bool maquina_ceros, bool maquina_unos,
                                      unsigned semilla) {
    std::mt19937 azar(semilla);
    tablero t;
    poneracero(t);
    position_key = calcula_key(t);
    bool lado = true;
    while (!acabado(t) && !::testing::Test::HasFailure()) {
        const int turno = profundidad_del_turno(profundidad, nosepuede(t));
        if (lado ? maquina_ceros : maquina_unos) {
            meter(t, turno_comparado(t, lado, turno), lado);
        } else {
            const std::vector<int> jugadas = gen_moves(t);
            meter(t, jugadas[azar() % jugadas.size()], lado);
        }
        lado = !lado;
    }
    std::map<long, int> perdidas;
    for (const auto& [clave, valor] : ref_valoraciones)
        if (valor < -100) perdidas[clave] = valor;
    return perdidas;
}

TEST(fourinrow_busqueda, igual_que_la_referencia_en_una_partida_contra_si_misma) {
    estado_de_primera_partida(4);
    const std::map<long, int> perdidas = partida_comparada(4, true, true, 0);
    ASSERT_FALSE(perdidas.empty());
    // The same game again with the same key table and its lost positions loaded as from the file.
    rnd_seed = 1;
    inicia_hash();
    vacia_valoraciones(valoraciones);
    ref_valoraciones.clear();
    for (const auto& [clave, valor] : perdidas) {
        pon_valor(valoraciones, clave, -10000);
        ref_valoraciones[clave] = -10000;
    }
    partida_comparada(4, true, true, 0);
}

TEST(fourinrow_busqueda, igual_que_la_referencia_contra_jugadas_al_azar) {
    for (unsigned semilla : {1u, 2u, 3u}) {
        SCOPED_TRACE(semilla);
        estado_de_primera_partida(5);
        partida_comparada(5, semilla % 2 == 1, semilla % 2 == 0, semilla);
    }
}

TEST(fourinrow_busqueda, igual_que_la_referencia_en_aperturas_al_azar) {
    std::mt19937 azar(42);
    estado_de_primera_partida(7);
    for (int apertura = 0; apertura < 12; ++apertura) {
        SCOPED_TRACE(apertura);
        tablero t;
        poneracero(t);
        bool lado = true;
        const int jugadas = 4 + static_cast<int>(azar() % 14);
        for (int i = 0; i < jugadas && !acabado(t); ++i) {
            const std::vector<int> posibles = gen_moves(t);
            meter(t, posibles[azar() % posibles.size()], lado);
            lado = !lado;
        }
        if (acabado(t)) continue;
        turno_comparado(t, lado, 7);
    }
}

}  // namespace
