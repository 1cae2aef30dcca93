// Search: terminal values, fail-hard windows, the leaf cache, the remembered moves and the move order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "busqueda.h"
#include "evaluacion.h"
#include "fen.h"
#include "motor_ayuda.h"
#include "referencia_motor.h"
#include "reglas_ayuda.h"

namespace {

constexpr int sin_movimiento = -1;  // mejormove sentinel: no search wrote the entry

class motor_busqueda : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepara_claves(); }
    void SetUp() override {
        vacia(valoraciones);
        vacia(evaluaciones);
        vacia(ultima_mejorjugada);
        mejormove.fill(sin_movimiento);
        qprof = 2;
    }
    void TearDown() override { qprof = 2; }

    // Installs fen on principal with its key and a zero node count.
    static void coloca(const std::string& fen) {
        principal = desde_fen(fen);
        position_key = calcula_key(principal);
        nodos = 0;
    }
};

const char* const mate_en_uno = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";  // Ra8#
const int torre_a8 = jugada("a1", "a8");
const char* const mate_del_loco = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
const char* const ahogado_negro = "7k/8/6Q1/8/8/8/8/K7 b - - 0 1";

TEST_F(motor_busqueda, mate_en_uno_a_profundidad_uno_acaba_la_profundizacion) {
    const tablero inicio = desde_fen(mate_en_uno);
    const auto filas = profundiza_motor(inicio, 4, 2);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].score, 500000);
    EXPECT_EQ(filas[0].move, torre_a8);
    coloca(mate_en_uno);
    EXPECT_EQ(search(principal, alfa_raiz, beta_raiz, 2), 500001);
    EXPECT_EQ(mejormove[2], torre_a8);
}

TEST_F(motor_busqueda, valores_terminales_segun_profundidad_restante) {
    coloca(mate_del_loco);
    for (int d = 0; d <= 3; ++d)
        EXPECT_EQ(search(principal, alfa_raiz, beta_raiz, d), -500000 - d);
    for (int d = 0; d <= 3; ++d)
        EXPECT_EQ(qsearch(principal, alfa_raiz, beta_raiz, d), -500000 - d);
    coloca(ahogado_negro);
    for (int d = 0; d <= 3; ++d) {
        EXPECT_EQ(search(principal, alfa_raiz, beta_raiz, d), 0);
        EXPECT_EQ(qsearch(principal, alfa_raiz, beta_raiz, d), 0);
    }
    EXPECT_EQ(nodos, 4u);  // only the quiescence calls count; terminal search nodes do not
    EXPECT_EQ(mejormove[1], sin_movimiento);
}

TEST_F(motor_busqueda, la_regla_de_cincuenta_vale_cero_incluso_con_mate) {
    coloca(mate_del_loco);
    principal[contador_50] = 100;
    for (int d = 0; d <= 3; ++d)
        EXPECT_EQ(search(principal, alfa_raiz, beta_raiz, d), 0);
    EXPECT_EQ(qsearch(principal, alfa_raiz, beta_raiz, 2), -500002);  // the quiescence ignores the counter
    principal[contador_50] = 99;
    EXPECT_EQ(search(principal, alfa_raiz, beta_raiz, 1), -500001);
}

// With qprof 0 each leaf is its static value: the depth-1 root takes the best negated child value.
TEST_F(motor_busqueda, qprof_cero_deja_la_evaluacion_estatica) {
    qprof = 0;
    const char* const fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    coloca(fen);
    const lista_movs moves = gen_all_moves(principal, true, false);
    int mejor = alfa_raiz;
    array_final registro = estado_previo(principal);
    for (const int m : moves) {
        registro[7] = principal[destino_de(m)];
        makemove(m, principal, true);
        mejor = std::max(mejor, -evaluate(principal, false));
        unmakemove(m, principal, registro, true);
    }
    vacia(evaluaciones);
    coloca(fen);
    EXPECT_EQ(search(principal, alfa_raiz, beta_raiz, 1), mejor);
    EXPECT_EQ(nodos, 1u + static_cast<unsigned>(moves.size()));
}

TEST_F(motor_busqueda, ventanas_fail_hard) {
    const char* const inicio = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    // No move above alpha: alpha comes back and nothing is remembered.
    coloca(inicio);
    EXPECT_EQ(search(principal, 1000, 2000, 1), 1000);
    EXPECT_EQ(mejormove[1], sin_movimiento);
    EXPECT_EQ(tamano(ultima_mejorjugada), 0u);
    // A cut-off returns beta after one move and records nothing.
    vacia(valoraciones);
    coloca(inicio);
    EXPECT_EQ(search(principal, -2000, -1000, 1), -1000);
    EXPECT_EQ(nodos, 2u);
    EXPECT_EQ(mejormove[1], sin_movimiento);
    EXPECT_EQ(tamano(ultima_mejorjugada), 0u);
    // Quiescence: static value -5 at or above beta gives beta; without tactical moves the static value
    // comes back even below alpha.
    coloca(inicio);
    EXPECT_EQ(qsearch(principal, -2000, -1000, 2), -1000);
    EXPECT_EQ(qsearch(principal, 100, 200, 2), -5);
    // Captures and checks exist, none above alpha: alpha, not the static value, and nothing recorded.
    coloca("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    ASSERT_FALSE(gen_all_moves(principal, true, true).empty());
    EXPECT_EQ(qsearch(principal, 5000, 6000, 2), 5000);
    EXPECT_EQ(tamano(ultima_mejorjugada), 0u);
}

TEST_F(motor_busqueda, una_hoja_repetida_se_busca_una_vez) {
    const char* const fen = "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
    coloca(fen);
    const int primera = search(principal, alfa_raiz, beta_raiz, 1);
    EXPECT_GT(nodos, 1u);
    nodos = 0;
    EXPECT_EQ(search(principal, alfa_raiz, beta_raiz, 1), primera);
    EXPECT_EQ(nodos, 1u);  // every leaf answered from valoraciones
}

// A stored leaf value answers every later visit of its key, whatever that visit's window, uncounted.
TEST_F(motor_busqueda, el_valor_de_una_hoja_vale_para_cualquier_ventana) {
    coloca("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(search(principal, -1000, -999, 0), -999);  // static value -5 fails high
    EXPECT_EQ(nodos, 1u);
    EXPECT_EQ(search(principal, alfa_raiz, beta_raiz, 0), -999);
    EXPECT_EQ(nodos, 1u);
}

TEST_F(motor_busqueda, la_jugada_recordada_va_primero_incluso_ante_una_promocion) {
    coloca("4k3/1P6/8/8/8/8/8/4K2R w K - 0 1");
    const int promocion_dama = jugada("b7", "b8", dama);
    const int torre_h2 = jugada("h1", "h2");
    posicion_anterior = false;
    EXPECT_TRUE(ordenar(promocion_dama, torre_h2));
    guarda(ultima_mejorjugada, position_key, torre_h2);
    posicion_anterior = true;
    EXPECT_TRUE(ordenar(torre_h2, promocion_dama));
    EXPECT_FALSE(ordenar(promocion_dama, torre_h2));
    // In a search the remembered move is the one tried first: a cut-off on the first move reaches
    // only the leaf after it.
    posicion_anterior = false;
    qprof = 0;
    EXPECT_EQ(search(principal, -999999, -999998, 1), -999998);
    EXPECT_EQ(tamano(valoraciones), 1u);
    tablero tras_torre = principal;
    makemove(torre_h2, tras_torre, false);
    EXPECT_TRUE(contiene(valoraciones, calcula_key(tras_torre)));
}

TEST_F(motor_busqueda, orden_de_las_jugadas) {
    coloca("r3k3/1P6/4N3/3q1r2/4P3/2N5/8/4K2R w K - 0 1");
    posicion_anterior = false;
    struct par {
        int antes, despues;
        const char* regla;
    };
    const par pares[] = {
        {jugada("b7", "a8", dama), jugada("b7", "b8", dama), "promociones: mayor numero primero"},
        {jugada("b7", "b8", caballo), jugada("e4", "d5"), "una promocion antes que cualquier captura"},
        {jugada("e4", "d5"), jugada("c3", "d5"), "captura con mayor diferencia primero"},
        {jugada("c3", "d5"), jugada("e4", "f5"), "misma diferencia: mayor pieza capturada primero"},
        {jugada("e4", "e5"), jugada("c3", "e2"), "peon tranquilo (-1) antes que caballo (-2)"},
        {jugada("c3", "b5"), jugada("h1", "h2"), "caballo tranquilo antes que torre"},
        {jugada("h1", "h2"), jugada("e1", "f1"), "torre antes que rey"},
        {jugada("h1", "h2"), jugada("e1", "g1"), "el enroque cuenta como jugada de rey"},
        {jugada("c3", "a4"), jugada("c3", "e2"), "destino mas cerca de e4 por indice (31 antes que 11)"},
        {jugada("e6", "d4"), jugada("e6", "f4"), "misma distancia (28 y 26): mayor numero primero"},
    };
    for (const par& p : pares) {
        EXPECT_TRUE(ordenar(p.antes, p.despues)) << p.regla;
        EXPECT_FALSE(ordenar(p.despues, p.antes)) << p.regla;
    }
}

// The key-based order equals the plain comparator on every pair of moves of many positions.
TEST_F(motor_busqueda, ordenar_igual_que_el_comparador_de_referencia) {
    int pares = 0;
    partidas_aleatorias(inicial, 20, 100, [&](tablero& b) {
        principal = b;
        const lista_movs moves = gen_all_moves(principal, principal[turno] != 0, false);
        if (moves.empty()) return;
        vacia(ultima_mejorjugada);
        referencia::ultima_mejorjugada.clear();
        guarda(ultima_mejorjugada, position_key, moves[moves.size() / 2]);
        referencia::ultima_mejorjugada[position_key] = moves[moves.size() / 2];
        for (const bool anterior : {false, true}) {
            posicion_anterior = referencia::posicion_anterior = anterior;
            for (const int a : moves)
                for (const int b2 : moves) {
                    ASSERT_EQ(ordenar(a, b2), referencia::ordenar(a, b2)) << a << " " << b2;
                    ++pares;
                }
        }
    });
    EXPECT_GT(pares, 100000);
}

}  // namespace
