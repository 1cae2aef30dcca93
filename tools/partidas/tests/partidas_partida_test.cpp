// The runner's game rules and bookkeeping: the end of a game, adjudication, clocks, the Elo estimate
// and the game record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encuentro.h"
#include "estadistica.h"
#include "reloj.h"

namespace {

posicion desde(const std::string& fen) {
    posicion p;
    EXPECT_TRUE(posicion_de_fen(fen, p)) << fen;
    return p;
}

// The game from fen after the coordinate moves, and what the rules say after each move.
std::vector<final_reglas> finales_tras(const std::string& fen, const std::vector<std::string>& jugadas) {
    historia h = historia_desde(desde(fen));
    std::vector<final_reglas> finales;
    for (const auto& j : jugadas) {
        const int move = jugada_de_coordenadas(h.actual, j);
        EXPECT_NE(move, sin_jugada) << j;
        juega(h, move);
        finales.push_back(final_de(h));
    }
    return finales;
}

const std::string inicio = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
using f = final_reglas;

TEST(partidas_final, mate_ahogado_y_tablas) {
    EXPECT_EQ(finales_tras(inicio, {"f2f3", "e7e5", "g2g4", "d8h4"}),
              (std::vector{f::sigue, f::sigue, f::sigue, f::mate}));
    EXPECT_EQ(final_de(historia_desde(desde("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"))), f::ahogado);
    // The start position comes back a second time after four plies and a third after eight.
    EXPECT_EQ(
        finales_tras(inicio, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}),
        (std::vector{f::sigue, f::sigue, f::sigue, f::sigue, f::sigue, f::sigue, f::sigue, f::repeticion}));
    EXPECT_EQ(finales_tras("k7/8/8/8/8/8/4R3/4K3 w - - 98 80", {"e2d2", "a8a7"}),
              (std::vector{f::sigue, f::cincuenta}));
    // Mate on the hundredth half-move is mate.
    EXPECT_EQ(finales_tras("6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80", {"a1a8"}), (std::vector{f::mate}));
    EXPECT_EQ(finales_tras("4k3/8/8/8/8/8/3q4/4K3 w - - 0 1", {"e1d2"}), (std::vector{f::material}));
}

TEST(partidas_final, la_repeticion_cuenta_el_derecho_a_enrocar) {
    // Rooks out and back: the position looks the same but castling is gone, so it counts anew.
    const std::vector<std::string> ida_y_vuelta = {"h1g1", "h8g8", "g1h1", "g8h8"};
    std::vector<std::string> jugadas = ida_y_vuelta;
    jugadas.insert(jugadas.end(), ida_y_vuelta.begin(), ida_y_vuelta.end());
    const auto finales = finales_tras("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", jugadas);
    EXPECT_EQ(finales.back(), f::sigue);
    jugadas.insert(jugadas.end(), ida_y_vuelta.begin(), ida_y_vuelta.end());
    EXPECT_EQ(finales_tras("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", jugadas).back(),
              f::repeticion);
}

TEST(partidas_final, material_insuficiente) {
    struct caso {
        const char* fen;
        bool insuficiente;
    };
    const caso casos[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},       // kings alone
        {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", true},     // a bishop
        {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", true},     // a knight
        {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", true},    // bishops both on dark squares
        {"2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false},  // bishops on squares of both colours
        {"4k3/8/8/8/8/8/8/1NN1K3 w - - 0 1", false},   // two knights can mate a helping king
        {"4kb2/8/8/8/8/8/8/1N2K3 w - - 0 1", false},   // knight against bishop likewise
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},    {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(material_insuficiente(desde(c.fen)), c.insuficiente) << c.fen;
}

TEST(partidas_adjudicacion, tablas_y_victoria) {
    adjudicacion a;
    a.tablas = a.victoria = true;  // from ply 40, 8 moves within ±10; 4 moves at 600 or more
    const auto serie = [](int n, int valor) {
        return std::vector<std::optional<int>>(static_cast<std::size_t>(n), valor);
    };
    puntuaciones iguales{serie(8, 5), serie(8, -10)};
    EXPECT_EQ(adjudica(a, iguales, 40), "1/2-1/2");
    EXPECT_EQ(adjudica(a, iguales, 39), "");
    EXPECT_EQ(adjudica(adjudicacion{}, iguales, 100), "");  // off unless asked for
    puntuaciones sin_una = iguales;
    sin_una.negras[3] = std::nullopt;  // a move without a score breaks the run
    EXPECT_EQ(adjudica(a, sin_una, 60), "");
    puntuaciones una_fuera = iguales;
    una_fuera.blancas.back() = 11;
    EXPECT_EQ(adjudica(a, una_fuera, 60), "");

    EXPECT_EQ(adjudica(a, {serie(4, 600), serie(4, 900)}, 10), "1-0");
    EXPECT_EQ(adjudica(a, {serie(6, -700), serie(4, -600)}, 10), "0-1");
    EXPECT_EQ(adjudica(a, {serie(4, 600), serie(4, 599)}, 10), "");  // both must agree
    EXPECT_EQ(adjudica(a, {serie(3, 600), serie(3, 900)}, 10), "");  // for four moves each
}

TEST(partidas_reloj, controles_leidos) {
    control_tiempo c;
    ASSERT_TRUE(lee_control("10+0.1", c));
    EXPECT_EQ(c.clase, control_tiempo::tipo::reloj);
    EXPECT_DOUBLE_EQ(c.base, 10);
    EXPECT_DOUBLE_EQ(c.incremento, 0.1);
    EXPECT_EQ(c.movimientos, 0);
    ASSERT_TRUE(lee_control("40/60+0.5", c));
    EXPECT_EQ(c.movimientos, 40);
    EXPECT_DOUBLE_EQ(c.base, 60);
    EXPECT_DOUBLE_EQ(c.incremento, 0.5);
    ASSERT_TRUE(lee_control("st=0.5", c));
    EXPECT_EQ(c.clase, control_tiempo::tipo::fijo);
    EXPECT_DOUBLE_EQ(c.por_jugada, 0.5);
    ASSERT_TRUE(lee_control("nodes=20000", c));
    EXPECT_EQ(c.clase, control_tiempo::tipo::nodos);
    EXPECT_EQ(c.limite, 20000);
    ASSERT_TRUE(lee_control("depth=6", c));
    EXPECT_EQ(c.clase, control_tiempo::tipo::profundidad);
    for (const char* texto : {"10+0.1", "40/10", "40/60+0.5", "st=0.25", "nodes=500", "depth=3"}) {
        ASSERT_TRUE(lee_control(texto, c)) << texto;
        EXPECT_EQ(texto_control(c), texto);
    }
    for (const char* malo : {"", "abc", "10+", "+1", "0", "st=", "st=0", "st=-1", "nodes=0", "nodes=x",
                             "0/10", "/10", "-5", "10+0.1x", "depth=", "10 + 1"})
        EXPECT_FALSE(lee_control(malo, c)) << malo;
}

TEST(partidas_reloj, tiempo_descontado) {
    control_tiempo c;
    ASSERT_TRUE(lee_control("10+0.1", c));
    reloj_lado r = reloj_inicial(c);
    EXPECT_TRUE(descuenta(r, c, 500, 0));
    EXPECT_DOUBLE_EQ(r.restante_ms, 9600);
    r.restante_ms = 100;
    reloj_lado con_gracia = r;
    EXPECT_FALSE(descuenta(r, c, 150, 0));  // below zero without grace: lost on time
    EXPECT_TRUE(descuenta(con_gracia, c, 150, 60));
    EXPECT_DOUBLE_EQ(con_gracia.restante_ms, 50);

    // Forty moves in ten seconds, repeating: the next period's time arrives with the fortieth move.
    ASSERT_TRUE(lee_control("40/10", c));
    r = reloj_inicial(c);
    EXPECT_EQ(movs_hasta_control(r, c), 40);
    for (int i = 0; i < 39; ++i)
        ASSERT_TRUE(descuenta(r, c, 100, 0));
    EXPECT_EQ(movs_hasta_control(r, c), 1);
    EXPECT_DOUBLE_EQ(r.restante_ms, 6100);
    ASSERT_TRUE(descuenta(r, c, 100, 0));
    EXPECT_EQ(movs_hasta_control(r, c), 40);
    EXPECT_DOUBLE_EQ(r.restante_ms, 16000);

    ASSERT_TRUE(lee_control("st=0.5", c));
    r = reloj_inicial(c);
    EXPECT_TRUE(descuenta(r, c, 500, 0));
    EXPECT_FALSE(descuenta(r, c, 501, 0));
    EXPECT_TRUE(descuenta(r, c, 550, 50));
}

TEST(partidas_elo, estimaciones_conocidas) {
    struct caso {
        marcador m;
        double puntuacion, elo, margen;
        bool barrida;
    };
    // Worked out by hand from the logistic model and the three outcomes' variance; a clean sweep from
    // the exact binomial (60 straight wins happen one time in twenty at 0.05^(1/60) per game).
    const caso casos[] = {
        {{10, 10, 10}, 0.5, 0, 104.558, false},     {{30, 0, 10}, 0.75, 190.849, 135.579, false},
        {{12, 20, 8}, 0.55, 34.860, 77.425, false}, {{0, 10, 0}, 0.5, 0, 0, false},
        {{60, 0, 0}, 1.0, 516.304, 0, true},        {{0, 0, 5}, 0.0, -34.355, 0, true},
    };
    for (const auto& c : casos) {
        const estimacion_elo e = estima_elo(c.m);
        EXPECT_DOUBLE_EQ(e.puntuacion, c.puntuacion);
        EXPECT_NEAR(e.elo, c.elo, 0.001);
        EXPECT_NEAR(e.margen, c.margen, 0.001);
        EXPECT_EQ(e.barrida, c.barrida);
    }
    EXPECT_NEAR(elo_de_puntuacion(0.25), -190.849, 0.001);
}

TEST(partidas_pgn, partida_desde_una_fen_con_negras) {
    config_encuentro c;
    c.motores[0].nombre = "uno \"1\"";
    c.motores[1].nombre = "dos";
    apertura a;
    a.nombre = "prueba";
    a.inicio = desde("rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2");
    c.aperturas = {a};
    resultado_partida r;
    r.numero = 7;
    r.blancas = 1;
    r.inicio = a.inicio;
    r.san = {"Qh4#"};
    r.resultado = "0-1";
    r.motivo = "mate de las negras";
    const std::string pgn = pgn_de(c, r);
    EXPECT_NE(pgn.find("[Round \"7\"]\n[White \"dos\"]\n[Black \"uno \\\"1\\\"\"]\n[Result \"0-1\"]\n"),
              std::string::npos)
        << pgn;
    EXPECT_NE(
        pgn.find("[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2\"]"),
        std::string::npos);
    EXPECT_NE(pgn.find("\n\n2... Qh4# {mate de las negras} 0-1\n\n"), std::string::npos) << pgn;
}

}  // namespace
