// The tournament search's results: mates at their distance with lines that end in mate, the draws it
// sees (repetition, fifty moves, material), the root restrictions (searchmoves, multipv), the limits and
// the soft limit's factor, the same result on every run with one thread, several threads, easy tactics
// and the bench's total.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "generador_torneo.h"
#include "motor_torneo.h"
#include "posicion_torneo.h"
#include "torneo_ayuda.h"

namespace {

// True when every move of pv is legal in turn from b; fin is the position reached.
bool linea_legal(const tablero& b, const std::vector<int>& pv, posicion_torneo& fin) {
    fin = posicion_de(b);
    for (const int m : pv) {
        if (!es_pseudolegal(fin, m) || !es_legal_torneo(fin, m)) return false;
        posicion_torneo tras;
        juega(fin, m, tras);
        fin = tras;
    }
    return true;
}

struct caso_mate {
    const char* nombre;
    const char* fen;
    int mate;  // moves to mate, negative when the side to move is mated
};

void PrintTo(const caso_mate& c, std::ostream* os) {
    *os << c.nombre;
}

const caso_mate mates[] = {
    {"blancas_en_1", "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 1},
    {"negras_en_1", "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 1},
    {"blancas_en_2", "1k6/8/2K5/8/8/8/8/7R w - - 0 1", 2},
    {"negras_en_2", "7r/8/8/8/8/2k5/8/1K6 b - - 0 1", 2},
    {"blancas_en_3", "r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", 3},
    {"negras_en_3", "7k/7p/8/8/4b3/5r2/5P1P/R5RK b - - 0 1", 3},
    {"recibe_en_1", "k7/8/1K6/8/8/8/8/7R b - - 0 1", -1},
    {"recibe_en_2", "r5rk/5p1p/R7/4B3/8/8/7P/7K b - - 1 1", -2},
};

class torneo_mates : public ::testing::TestWithParam<caso_mate> {};

// The score is the mate at its distance and the reported line, played out, ends in checkmate after
// exactly that many moves.
TEST_P(torneo_mates, valor_y_linea_acaban_en_mate) {
    const caso_mate& c = GetParam();
    const tablero b = tablero_de(c.fen);
    const busqueda_hecha h = busca(b, hasta_profundidad(8));
    ASSERT_FALSE(h.lineas.empty());
    const linea_torneo& l = h.r.ultima;
    EXPECT_TRUE(l.mate);
    EXPECT_EQ(l.valor, c.mate);
    ASSERT_FALSE(l.pv.empty());
    EXPECT_EQ(h.r.mejor, l.pv[0]);
    posicion_torneo fin;
    ASSERT_TRUE(linea_legal(b, l.pv, fin));
    EXPECT_EQ(static_cast<int>(l.pv.size()), c.mate > 0 ? 2 * c.mate - 1 : -2 * c.mate);
    EXPECT_TRUE(en_jaque(fin) && !hay_legal(fin));
}

INSTANTIATE_TEST_SUITE_P(posiciones, torneo_mates, ::testing::ValuesIn(mates),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A root already checkmated or stalemated has no move: mate 0, or a draw.
TEST(torneo_busqueda, raiz_sin_jugadas) {
    const busqueda_hecha mate = busca(tablero_de("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1"), hasta_profundidad(4));
    EXPECT_EQ(mate.r.mejor, sin_jugada);
    EXPECT_TRUE(mate.r.ultima.mate);
    EXPECT_EQ(mate.r.ultima.valor, 0);
    const busqueda_hecha ahogado = busca(tablero_de("k7/2Q5/1K6/8/8/8/8/8 b - - 0 1"), hasta_profundidad(4));
    EXPECT_EQ(ahogado.r.mejor, sin_jugada);
    EXPECT_FALSE(ahogado.r.ultima.mate);
    EXPECT_EQ(ahogado.r.ultima.valor, 0);
}

struct caso_tablas {
    const char* nombre;
    const char* fen;
    const char* jugada;  // the move expected, or "" for any
    int minimo, maximo;  // range of the score in centipawns
};

void PrintTo(const caso_tablas& c, std::ostream* os) {
    *os << c.nombre;
}

const caso_tablas tablas[] = {
    // With the fifty-move rule holding at the root the search still plays: the capture that resets the
    // counter, not a move that leaves the queen to be taken.
    {"cincuenta_captura_defendida", "3rk3/8/8/8/8/8/8/3QK3 w - - 100 80", "d1d8", 0, 0},
    {"cincuenta_captura_ganadora", "3r4/8/8/4k3/8/8/8/3QK3 w - - 100 80", "d1d8", 500, 2000},
    // One ply from the limit every quiet move lets Black claim: the win is gone.
    {"cincuenta_a_un_paso", "8/8/8/4k3/8/8/8/3QK3 w - - 99 80", "", 0, 0},
    {"cincuenta_lejos", "8/8/8/4k3/8/8/8/3QK3 w - - 0 80", "", 500, 2000},
    // A knight alone cannot mate.
    {"material_insuficiente", "8/8/4k3/8/8/3N4/8/4K3 w - - 0 1", "", 0, 0},
};

class torneo_tablas : public ::testing::TestWithParam<caso_tablas> {};

TEST_P(torneo_tablas, vistas_en_la_busqueda) {
    const caso_tablas& c = GetParam();
    const busqueda_hecha h = busca(tablero_de(c.fen), hasta_profundidad(7));
    if (*c.jugada != '\0') {
        EXPECT_EQ(texto(h.r.mejor), c.jugada);
    }
    EXPECT_FALSE(h.r.ultima.mate);
    EXPECT_GE(h.r.ultima.valor, c.minimo);
    EXPECT_LE(h.r.ultima.valor, c.maximo);
}

INSTANTIATE_TEST_SUITE_P(posiciones, torneo_tablas, ::testing::ValuesIn(tablas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Black, a queen down, heads for a position that has stood twice before in the game: the third time
// is a draw. Without that history the same move is nothing special.
TEST(torneo_busqueda, el_que_pierde_repite) {
    const tablero b = tablero_de("7k/8/8/8/8/8/Q7/K7 b - - 10 50");
    posicion_torneo tras;
    juega(posicion_de(b), jugada("h8g7"), tras);
    // Earlier positions, oldest first, the last one just before the root: tras stood 3 and 7 plies ago.
    std::vector<std::uint64_t> anteriores;
    for (int i = 0; i < 8; ++i)
        anteriores.push_back(0x1234567 + i);
    anteriores[8 - 3] = anteriores[8 - 7] = tras.clave;
    const busqueda_hecha repite = busca(b, hasta_profundidad(7), anteriores);
    EXPECT_EQ(texto(repite.r.mejor), "h8g7");
    EXPECT_EQ(repite.r.ultima.valor, 0);
    EXPECT_FALSE(repite.r.ultima.mate);
    const busqueda_hecha sin_historia = busca(b, hasta_profundidad(7));
    EXPECT_LT(sin_historia.r.ultima.valor, -500);
}

// searchmoves: only the named moves are searched, and an impossible list is ignored.
TEST(torneo_busqueda, searchmoves_restringe) {
    limites_torneo l = hasta_profundidad(6);
    l.jugadas_raiz = {jugada("a2a3"), jugada("h2h3")};
    const busqueda_hecha h = busca(inicial, l);
    EXPECT_TRUE(texto(h.r.mejor) == "a2a3" || texto(h.r.mejor) == "h2h3") << texto(h.r.mejor);
    for (const linea_torneo& linea : h.lineas)
        EXPECT_TRUE(linea.pv[0] == l.jugadas_raiz[0] || linea.pv[0] == l.jugadas_raiz[1]);
    l.jugadas_raiz = {jugada("e2e5")};
    EXPECT_NE(busca(inicial, l).r.mejor, sin_jugada);
}

// multipv: each depth reports k lines with distinct first moves, best first, each a legal line.
TEST(torneo_busqueda, multipv_da_lineas_distintas_en_orden) {
    limites_torneo l = hasta_profundidad(6);
    l.multipv = 3;
    const tablero b = tablero_de("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
    const busqueda_hecha h = busca(b, l);
    ASSERT_EQ(h.lineas.size(), 18u);
    for (std::size_t d = 0; d < 6; ++d) {
        std::set<int> primeras;
        for (std::size_t k = 0; k < 3; ++k) {
            const linea_torneo& linea = h.lineas[3 * d + k];
            EXPECT_EQ(linea.profundidad, static_cast<int>(d + 1));
            EXPECT_EQ(linea.multipv, static_cast<int>(k + 1));
            posicion_torneo fin;
            EXPECT_TRUE(linea_legal(b, linea.pv, fin));
            primeras.insert(linea.pv[0]);
            if (k > 0) {
                EXPECT_LE(linea.valor, h.lineas[3 * d + k - 1].valor);
            }
        }
        EXPECT_EQ(primeras.size(), 3u);
    }
    EXPECT_EQ(h.r.mejor, h.lineas[15].pv[0]);
}

// A node limit stops the search within a few nodes of it, and depth 1 is finished even under a limit
// smaller than it.
TEST(torneo_busqueda, se_respeta_el_tope_de_nodos) {
    limites_torneo l;
    l.nodos = 100000;
    const busqueda_hecha h = busca(inicial, l);
    const std::uint64_t n = hilo_numero(0).nodos.load();
    EXPECT_GE(n, 100000u);
    EXPECT_LE(n, 100010u);
    EXPECT_NE(h.r.mejor, sin_jugada);
    l.nodos = 1;
    const busqueda_hecha una = busca(inicial, l);
    ASSERT_FALSE(una.lineas.empty());
    EXPECT_EQ(una.lineas.back().profundidad, 1);
    EXPECT_NE(una.r.mejor, sin_jugada);
}

// A stop before the search starts still leaves depth 1 finished and a legal move.
TEST(torneo_busqueda, stop_deja_la_profundidad_uno) {
    nueva_partida_torneo();
    control_torneo control;
    control.inicio_ms = ahora_ms();
    control.detener = true;
    const resultado_torneo r = busca_torneo(inicial, {}, limites_torneo{}, control, informes_torneo{});
    EXPECT_EQ(r.ultima.profundidad, 1);
    posicion_torneo fin;
    EXPECT_TRUE(linea_legal(inicial, {r.mejor}, fin));
}

// A hard time limit ends a search that has no other limit.
TEST(torneo_busqueda, el_limite_duro_para) {
    limites_torneo l;
    l.ms_duro = 200;
    const std::int64_t inicio = ahora_ms();
    const busqueda_hecha h =
        busca(tablero_de("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8"), l);
    EXPECT_LT(ahora_ms() - inicio, 1000);
    EXPECT_NE(h.r.mejor, sin_jugada);
}

// The soft limit's factor after a second iteration: longer when the best move changed or the score fell,
// shortest when neither happened.
TEST(torneo_busqueda, el_limite_blando_sigue_a_la_busqueda) {
    const auto tras_dos = [](int mejor, int valor) {
        estabilidad_torneo e;
        factor_blando(e, 1, 0);
        return factor_blando(e, mejor, valor);
    };
    const double base = tras_dos(1, 0);
    EXPECT_DOUBLE_EQ(base, 0.5);
    EXPECT_GT(tras_dos(2, 0), base);
    EXPECT_GT(tras_dos(1, -100), base);
    EXPECT_GT(tras_dos(1, -100), tras_dos(1, -40));
}

// While pondering the time limits wait; after the ponder hit they count from the new start.
TEST(torneo_busqueda, ponder_espera_al_acierto) {
    nueva_partida_torneo();
    control_torneo control;
    control.inicio_ms = ahora_ms();
    control.ponder = true;
    limites_torneo l;
    l.ms_blando = l.ms_duro = 100;
    std::atomic<bool> acabada{false};
    resultado_torneo r;
    std::thread busqueda([&] {
        r = busca_torneo(tablero_de("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8"), {},
                         l, control, informes_torneo{});
        acabada = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(acabada.load());
    const std::int64_t golpe = ahora_ms();
    control.inicio_ms = golpe;
    control.ponder = false;
    busqueda.join();
    EXPECT_LT(ahora_ms() - golpe, 2000);
    EXPECT_NE(r.mejor, sin_jugada);
}

// A long iteration reports its progress about once a second: the root move being searched and its
// number, and the nodes so far.
TEST(torneo_busqueda, progreso_cada_segundo) {
    nueva_partida_torneo();
    control_torneo control;
    control.inicio_ms = ahora_ms();
    limites_torneo l;
    l.ms_duro = 2300;
    std::vector<progreso_torneo> progresos;
    informes_torneo informes;
    informes.progreso = [&](const progreso_torneo& p) { progresos.push_back(p); };
    const tablero b = tablero_de("r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10");
    busca_torneo(b, {}, l, control, informes);
    ASSERT_GE(progresos.size(), 1u);
    EXPECT_LE(progresos.size(), 3u);
    const posicion_torneo raiz = posicion_de(b);
    const int legales = genera_legales(raiz).size();
    for (std::size_t i = 0; i < progresos.size(); ++i) {
        const progreso_torneo& p = progresos[i];
        EXPECT_GE(p.ms, 1000 * static_cast<std::int64_t>(i + 1));
        EXPECT_TRUE(es_pseudolegal(raiz, p.jugada) && es_legal_torneo(raiz, p.jugada));
        EXPECT_GE(p.numero, 1);
        EXPECT_LE(p.numero, legales);
        EXPECT_GE(p.profundidad, 2);
        if (i > 0) {
            EXPECT_GE(p.nodos, progresos[i - 1].nodos);
        }
    }
}

// With one thread the same search gives the same move, nodes and line every time.
TEST(torneo_busqueda, un_hilo_es_determinista) {
    const tablero b = tablero_de("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    limites_torneo por_profundidad = hasta_profundidad(8), por_nodos;
    por_nodos.nodos = 50000;
    for (const limites_torneo& l : {por_profundidad, por_nodos}) {
        const busqueda_hecha a = busca(b, l);
        const std::uint64_t nodos_a = hilo_numero(0).nodos.load();
        const busqueda_hecha c = busca(b, l);
        EXPECT_EQ(hilo_numero(0).nodos.load(), nodos_a);
        EXPECT_EQ(a.r.mejor, c.r.mejor);
        EXPECT_EQ(a.r.ultima.pv, c.r.ultima.pv);
        EXPECT_EQ(a.r.ultima.valor, c.r.ultima.valor);
    }
}

// Several threads share the table and still find the mate and a legal line.
TEST(torneo_busqueda, los_hilos_hallan_el_mismo_mate) {
    fija_hilos(3);
    const tablero b = tablero_de("r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1");
    const busqueda_hecha h = busca(b, hasta_profundidad(10));
    fija_hilos(1);
    EXPECT_TRUE(h.r.ultima.mate);
    EXPECT_EQ(h.r.ultima.valor, 3);
    posicion_torneo fin;
    EXPECT_TRUE(linea_legal(b, h.r.ultima.pv, fin));
    fija_hilos(2);
    const tablero medio =
        tablero_de("r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10");
    const busqueda_hecha otra = busca(medio, hasta_profundidad(9));
    fija_hilos(1);
    EXPECT_TRUE(linea_legal(medio, otra.r.ultima.pv, fin));
    EXPECT_EQ(otra.r.mejor, otra.r.ultima.pv[0]);
}

struct caso_tactica {
    const char* nombre;
    const char* fen;
    const char* jugada;
};

void PrintTo(const caso_tactica& c, std::ostream* os) {
    *os << c.nombre;
}

const caso_tactica tacticas[] = {
    {"mate_del_pastor", "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "f3f7"},
    {"ultima_fila", "6k1/5ppp/8/8/8/1q6/5PPP/2R3K1 w - - 0 1", "c1c8"},
    {"horquilla_torre", "r3k3/8/8/1N6/8/8/P7/4K3 w - - 0 1", "b5c7"},
    {"horquilla_dama", "4k3/3q4/8/3N4/8/8/P7/4K3 w - - 0 1", "d5f6"},
    {"promocion", "8/1P6/8/8/8/8/5k2/K7 w - - 0 1", "b7b8q"},
};

class torneo_tacticas : public ::testing::TestWithParam<caso_tactica> {};

TEST_P(torneo_tacticas, resueltas_a_poca_profundidad) {
    const caso_tactica& c = GetParam();
    EXPECT_EQ(texto(busca(tablero_de(c.fen), hasta_profundidad(6)).r.mejor), c.jugada);
}

INSTANTIATE_TEST_SUITE_P(posiciones, torneo_tacticas, ::testing::ValuesIn(tacticas),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
