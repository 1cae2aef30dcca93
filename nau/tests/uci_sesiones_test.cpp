// nau_uci as a GUI meets it: command scripts in, the protocol's lines out; and its searches compared,
// depth by depth, with the console's engine turn in the same position.
#include <gtest/gtest.h>

#include <chrono>
// GCC 12 with the sanitizers at -O1 warns that std::function inside <regex> may be used uninitialized,
// a known false alarm in the library's own code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>
#include <vector>

#include "ataques.h"
#include "busqueda.h"
#include "consola_ayuda.h"
#include "evaluacion.h"
#include "fen.h"
#include "hacer_movimiento.h"
#include "jugada_uci.h"
#include "notacion.h"
#include "transcripcion.h"
#include "turno_maquina.h"

namespace {

// Lines of a text.
std::vector<std::string> lineas_de(const std::string& texto) {
    std::vector<std::string> lineas;
    std::istringstream entrada(texto);
    for (std::string linea; std::getline(entrada, linea);)
        lineas.push_back(linea);
    return lineas;
}

// Runs nau_uci on guion; it must end by itself with status 0 and nothing on stderr.
std::vector<std::string> sesion(const std::string& guion,
                                std::chrono::milliseconds limite = std::chrono::seconds(60)) {
    const ejecucion hecha = ejecuta_programa(BINARIO_UCI, guion, {}, limite);
    const std::string inicio = guion.substr(0, 200);
    EXPECT_FALSE(hecha.expirado) << inicio;
    EXPECT_EQ(hecha.estado, 0) << inicio;
    EXPECT_EQ(hecha.errores, "") << inicio;
    return lineas_de(hecha.salida);
}

// The lines that start with prefijo.
std::vector<std::string> con_prefijo(const std::vector<std::string>& lineas, const std::string& prefijo) {
    std::vector<std::string> elegidas;
    for (const std::string& l : lineas)
        if (l.rfind(prefijo, 0) == 0) elegidas.push_back(l);
    return elegidas;
}

// The board after the coordinate moves from the initial position (every move must be legal).
tablero tras_movimientos(const std::string& movimientos) {
    tablero b = inicial;
    std::istringstream palabras(movimientos);
    for (std::string m; palabras >> m;) {
        const int move = jugada_de_texto(b, m);
        EXPECT_NE(move, sin_jugada) << m;
        makemove(move, b, false);
    }
    return b;
}

// True when the bestmove line names a legal move of the position after movimientos.
bool mejor_es_legal(const std::string& linea_bestmove, const std::string& movimientos) {
    tablero b = tras_movimientos(movimientos);
    const std::string texto = linea_bestmove.substr(std::string("bestmove ").size());
    return jugada_de_texto(b, texto.substr(0, texto.find(' '))) != sin_jugada;
}

// Both searches of nau_uci: the tournament one (the default) and the console's, chosen by an option.
const std::string consola = "setoption name ConsoleSearch value true\n";
const std::string busquedas[] = {"", consola};

// The moves of the pv of an info line, empty when it has none.
std::vector<std::string> pv_de(const std::string& info) {
    std::vector<std::string> pv;
    const std::size_t desde = info.find(" pv ");
    if (desde == std::string::npos) return pv;
    std::istringstream palabras(info.substr(desde + 4));
    for (std::string m; palabras >> m;)
        pv.push_back(m);
    return pv;
}

// The number after campo in an info line, -1 when the line has no such field.
long long campo_de(const std::string& info, const std::string& campo) {
    const std::string buscado = " " + campo + " ";
    const std::size_t desde = info.find(buscado);
    if (desde == std::string::npos) return -1;
    return std::stoll(info.substr(desde + buscado.size()));
}

// The last info line that carries a score.
std::string ultimo_score(const std::vector<std::string>& lineas) {
    std::string ultimo;
    for (const std::string& l : lineas)
        if (l.rfind("info ", 0) == 0 && l.find(" score ") != std::string::npos) ultimo = l;
    return ultimo;
}

// The board of a FEN after the coordinate moves (every move must be legal).
tablero tras_fen(const std::string& fen, const std::vector<std::string>& movimientos) {
    tablero b{};
    EXPECT_TRUE(lee_fen(fen, b)) << fen;
    for (const std::string& m : movimientos) {
        const int move = jugada_de_texto(b, m);
        EXPECT_NE(move, sin_jugada) << m;
        if (move == sin_jugada) break;
        makemove(move, b, false);
    }
    return b;
}

TEST(uci_sesion, presentacion_y_listo) {
    const std::vector<std::string> l = sesion("uci\nisready\n");
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "id name NAU 1.0.0");
    EXPECT_EQ(l[1].rfind("id author ", 0), 0u);
    const std::vector<std::string> opciones = con_prefijo(l, "option ");
    EXPECT_EQ(opciones, (std::vector<std::string>{
                            "option name Hash type spin default 16 min 1 max 4096",
                            "option name Threads type spin default 1 min 1 max 64",
                            "option name Clear Hash type button",
                            "option name Ponder type check default false",
                            "option name MultiPV type spin default 1 min 1 max 64",
                            "option name UCI_LimitStrength type check default false",
                            "option name UCI_Elo type spin default 930 min 930 max 2200",
                            "option name Skill Level type spin default 20 min 0 max 20",
                            "option name Move Overhead type spin default 30 min 0 max 5000",
                            "option name ConsoleSearch type check default false",
                            "option name QDepth type spin default 2 min 0 max 8",
                        }));
    EXPECT_EQ(l[l.size() - 2], "uciok");
    EXPECT_EQ(l.back(), "readyok");
}

TEST(uci_sesion, cada_profundidad_informa_y_bestmove_cierra) {
    const std::regex de_torneo(
        R"(info depth (\d+) seldepth \d+ multipv 1 score cp -?\d+ nodes \d+ nps \d+ hashfull \d+ time \d+ pv( [a-h][1-8][a-h][1-8][nbrq]?)+)");
    const std::regex de_consola(
        R"(info depth (\d+) nodes \d+ score cp -?\d+ time \d+ nps \d+ pv( [a-h][1-8][a-h][1-8][nbrq]?)+)");
    for (const std::string& busqueda : busquedas) {
        const std::vector<std::string> l = sesion(busqueda + "position startpos moves e2e4\ngo depth 3\n");
        ASSERT_EQ(l.size(), 4u) << busqueda;
        for (int d = 1; d <= 3; ++d) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(l[d - 1], m, busqueda.empty() ? de_torneo : de_consola)) << l[d - 1];
            EXPECT_EQ(m[1], std::to_string(d));
        }
        EXPECT_TRUE(mejor_es_legal(l[3], "e2e4")) << l[3];
    }
}

TEST(uci_sesion, distancias_de_mate_exactas) {
    // Moves to mate from the engine's side (negative when it is mated), and a depth that sees it.
    struct caso {
        const char* fen;
        int profundidad;
        int mate;
    };
    const caso casos[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 3, 1},  // back-rank mate in one
        {"1k6/8/2K5/8/8/8/8/7R w - - 0 1", 7, 2},     // the rook needs a waiting move
        {"7k/p7/5KQ1/8/8/8/8/8 b - - 0 1", 4, -1},    // mated next move whatever it plays
        {"k7/8/1K6/8/8/8/8/7R b - - 0 1", 4, -1},     // Kb8, its only move, then Rh8#
        {"7r/8/8/8/8/2k5/8/1K6 b - - 0 1", 7, 2},     // the first case with colours reversed
        {"1K6/8/2k5/8/8/8/8/7r w - - 0 1", 9, -2},    // every king move meets a mate in two
    };
    for (const std::string& busqueda : busquedas) {
        for (const caso& c : casos) {
            const std::vector<std::string> l = sesion(busqueda + "position fen " + c.fen + "\ngo depth " +
                                                      std::to_string(c.profundidad) + "\n");
            const std::string ultimo = ultimo_score(l);
            EXPECT_NE(ultimo.find(" score mate " + std::to_string(c.mate) + " "), std::string::npos)
                << busqueda << c.fen << "\n"
                << ultimo;
            if (!busqueda.empty()) continue;  // the console's line is the remembered moves, not a proof
            // The tournament search's line plays the mate out.
            const std::vector<std::string> pv = pv_de(ultimo);
            const int plies = c.mate > 0 ? 2 * c.mate - 1 : -2 * c.mate;
            ASSERT_EQ(pv.size(), static_cast<std::size_t>(plies)) << c.fen << "\n" << ultimo;
            tablero b = tras_fen(c.fen, pv);
            const bool lado = b[turno] != 0;
            EXPECT_TRUE(no_moves(b, lado) && jaque(b, lado)) << c.fen << "\n" << ultimo;
        }
    }
}

TEST(uci_sesion, mate_o_ahogado_sin_jugadas) {
    for (const std::string& busqueda : busquedas) {
        const std::vector<std::string> l =
            sesion(busqueda + "position fen 6k1/5ppp/8/8/8/8/5PPP/r5K1 w - - 0 1\ngo depth 3\n" +
                   "position fen k7/2Q5/1K6/8/8/8/8/8 b - - 0 1\ngo depth 3\n");
        EXPECT_EQ(l, (std::vector<std::string>{"info depth 0 score mate 0", "bestmove 0000",
                                               "info depth 0 score cp 0", "bestmove 0000"}))
            << busqueda;
    }
}

TEST(uci_sesion, la_regla_de_cincuenta_no_impide_buscar) {
    // The rule already holds: only the capture of the loose rook, which resets the counter, wins; the
    // pawn's move, which resets it too, loses the queen.
    std::string rodeo = "position startpos moves";
    for (int i = 0; i < 40; ++i)
        rodeo += " g1f3 g8f6 f3g1 f6g8";  // 160 plies, past any counter a byte holds
    for (const std::string& busqueda : busquedas) {
        const std::vector<std::string> l =
            sesion(busqueda + "position fen 3r3k/8/8/8/8/8/4P3/3QK3 w - - 100 80\ngo depth 4\n" + rodeo +
                   " e2e4\ngo depth 3\n" + rodeo + "\ngo depth 3\n");
        EXPECT_TRUE(con_prefijo(l, "info string").empty()) << busqueda;
        const std::vector<std::string> mejores = con_prefijo(l, "bestmove");
        ASSERT_EQ(mejores.size(), 3u) << busqueda;
        EXPECT_EQ(mejores[0].substr(0, 13), "bestmove d1d8") << busqueda;
        EXPECT_TRUE(mejor_es_legal(mejores[1], "e2e4")) << busqueda;
        EXPECT_TRUE(mejor_es_legal(mejores[2], "")) << busqueda;
    }
}

TEST(uci_sesion, posiciones_malas_se_rechazan_y_se_dice) {
    for (const std::string& busqueda : busquedas) {
        const std::vector<std::string> l =
            sesion(busqueda + "position fen 8/8/8/8 w - - 0 1\ngo depth 1\n" +
                   "position startpos moves e2e4 e7e5 e1e3 d7d5\ngo depth 1\n" +
                   "position startpos moves e2e4 zz d7d5\ngo depth 1\n" + "position\ngo depth 1\n" +
                   "position fen 4k3/8/8/8/8/8/4P3/4K3 b - - 0\ngo depth 1\n" +  // five fields: a good FEN
                   "position fen 4k3/8/8/8/8/8/4P3/4K3 w - -\ngo depth 1\n" +    // four fields too
                   "position banana\ngo depth 1\n");
        const std::vector<std::string> avisos = con_prefijo(l, "info string");
        ASSERT_EQ(avisos.size(), 8u) << busqueda;  // five refusals, and three gos with no position
        EXPECT_NE(avisos[0].find("FEN"), std::string::npos);
        EXPECT_NE(avisos[1].find("no position"), std::string::npos);
        EXPECT_NE(avisos[2].find("e1e3"), std::string::npos);
        EXPECT_NE(avisos[3].find("zz"), std::string::npos);
        const std::vector<std::string> mejores = con_prefijo(l, "bestmove");
        ASSERT_EQ(mejores.size(), 7u);
        EXPECT_EQ(mejores[0], "bestmove 0000") << "no move of an earlier position";
        EXPECT_TRUE(mejor_es_legal(mejores[1], "e2e4 e7e5"));  // kept up to the illegal move
        EXPECT_TRUE(mejor_es_legal(mejores[2], "e2e4"));
        EXPECT_EQ(mejores[3], "bestmove 0000");
        EXPECT_EQ(mejores[4].substr(0, 11), "bestmove e8") << "Black's king moves";
        EXPECT_EQ(mejores[5].substr(0, 10), "bestmove e") << mejores[5];
        EXPECT_EQ(mejores[6], "bestmove 0000");
    }
}

TEST(uci_sesion, limites_de_nodos_y_jugadas_de_la_raiz) {
    const std::string medio =
        "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\n";
    for (const std::string& busqueda : busquedas) {
        for (const std::uint64_t n : {1000ull, 100000ull}) {
            const std::vector<std::string> l =
                sesion(busqueda + medio + "go nodes " + std::to_string(n) + "\n");
            const std::string ultimo = ultimo_score(l);
            EXPECT_LE(static_cast<std::uint64_t>(campo_de(ultimo, "nodes")), n + n / 100 + 2000)
                << busqueda << ultimo;
            EXPECT_NE(l.back(), "bestmove 0000");
        }
        const std::vector<std::string> l =
            sesion(busqueda + "position startpos\ngo depth 3 searchmoves a2a3 h2h3\n" + medio +
                   "go depth 2 searchmoves e2a6 zz9 g2h3\n");
        const std::vector<std::string> mejores = con_prefijo(l, "bestmove");
        ASSERT_EQ(mejores.size(), 2u);
        EXPECT_TRUE(mejores[0].substr(0, 13) == "bestmove a2a3" ||
                    mejores[0].substr(0, 13) == "bestmove h2h3")
            << busqueda << mejores[0];
        EXPECT_TRUE(mejores[1].substr(0, 13) == "bestmove e2a6" ||
                    mejores[1].substr(0, 13) == "bestmove g2h3")
            << busqueda << mejores[1];
        for (const std::string& info : con_prefijo(l, "info depth")) {
            const std::vector<std::string> pv = pv_de(info);
            if (pv.empty()) continue;
            EXPECT_TRUE(pv[0] == "a2a3" || pv[0] == "h2h3" || pv[0] == "e2a6" || pv[0] == "g2h3") << info;
        }
    }
}

TEST(uci_sesion, ordenes_desconocidas_y_basura_se_ignoran) {
    std::string basura = "hola\n\n   \n\r\ngo\tdepth\n" + std::string(100000, 'x') + "\n";
    basura += std::string("\0\x01\xff", 3) + "\njoho debug on\nsetoption name Hashes value 16\n";
    basura += "setoption name QDepth value 9\nsetoption name qdepth value x\nxyz isready\n";
    basura += "setoption name Ponder value maybe\nsetoption name Hash value 0\n";
    basura += "position startpos moves e2e4\ngo depth 2 nodes\n";
    const std::vector<std::string> l = sesion(basura);
    EXPECT_EQ(con_prefijo(l, "readyok").size(), 1u);
    EXPECT_EQ(con_prefijo(l, "info string").size(), 5u);  // Hashes unknown, 9, x, maybe and 0 refused
    const std::vector<std::string> mejores = con_prefijo(l, "bestmove");
    ASSERT_EQ(mejores.size(), 2u);  // "go depth" with no number searched until the input ended
    EXPECT_TRUE(mejor_es_legal(mejores[0], ""));
    EXPECT_TRUE(mejor_es_legal(mejores[1], "e2e4"));
}

TEST(uci_sesion, stop_y_quit_cortan_la_busqueda) {
    for (const std::string& busqueda : busquedas) {
        for (const std::string guion :
             {"go depth 40\nstop\n", "go infinite\nisready\nstop\n", "go depth 40\nquit\n", "go infinite\n",
              "go ponder wtime 1000 btime 1000\nstop\n"}) {
            const auto inicio = std::chrono::steady_clock::now();
            const std::vector<std::string> l = sesion(busqueda + guion, std::chrono::seconds(20));
            EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10)) << guion;
            const std::vector<std::string> mejores = con_prefijo(l, "bestmove");
            ASSERT_EQ(mejores.size(), 1u) << guion;
            EXPECT_TRUE(mejor_es_legal(mejores[0], "")) << guion;
            EXPECT_EQ(l.back(), mejores[0]) << guion;
            if (guion.find("isready") != std::string::npos) {
                EXPECT_EQ(con_prefijo(l, "readyok").size(), 1u) << "answered during the search";
            }
        }
    }
}

TEST(uci_sesion, con_el_reloj_casi_agotado_juega_a_tiempo) {
    const std::string tactica =
        "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\n";
    const std::string negras =
        "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1\n";
    struct caso {
        std::string guion;
        int ms_maximos;
    };
    const caso casos[] = {
        {tactica + "go wtime 1 btime 1", 1000},
        {tactica + "go wtime 50 btime 50 winc 0", 1000},
        {tactica + "go movetime 1", 1000},
        {tactica + "go wtime 300 btime 300 movestogo 1", 1000},
        {tactica + "go nodes 1", 1000},
        {negras + "go wtime 1000", 1500},  // only White's clock given: Black plays on it
        {tactica + "setoption name Move Overhead value 500\ngo wtime 600 btime 600", 1000},
    };
    for (const std::string& busqueda : busquedas) {
        for (const caso& c : casos) {
            const auto inicio = std::chrono::steady_clock::now();
            const std::vector<std::string> l = sesion(busqueda + c.guion + "\n", std::chrono::seconds(20));
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - inicio)
                                .count();
            EXPECT_LT(ms, c.ms_maximos) << busqueda << c.guion;
            EXPECT_FALSE(ultimo_score(l).empty()) << c.guion;  // depth 1 always completes
            ASSERT_EQ(con_prefijo(l, "bestmove").size(), 1u) << c.guion;
            EXPECT_NE(l.back(), "bestmove 0000") << c.guion;
        }
    }
}

TEST(uci_sesion, ponder_espera_a_ponderhit_y_propone_respuesta) {
    // The GUI's answer comes at once, so the ponder search ends at ponderhit with its clock from then.
    const std::string medio = "position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6\n";
    const std::vector<std::string> l = sesion("setoption name Ponder value true\n" + medio + "go depth 6\n" +
                                              medio + "go ponder wtime 2000 btime 2000\nponderhit\n");
    const std::vector<std::string> mejores = con_prefijo(l, "bestmove");
    ASSERT_EQ(mejores.size(), 2u);
    const std::regex con_ponder(
        R"(bestmove ([a-h][1-8][a-h][1-8][nbrq]?) ponder ([a-h][1-8][a-h][1-8][nbrq]?))");
    for (const std::string& m : mejores) {
        std::smatch partes;
        ASSERT_TRUE(std::regex_match(m, partes, con_ponder)) << m;
        tablero b = tras_movimientos("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 " + std::string(partes[1]));
        EXPECT_NE(jugada_de_texto(b, partes[2]), sin_jugada) << m;
    }
}

// Runs nau_uci on an input typed at the pace of tramos; it must end by itself with status 0.
std::vector<std::string> sesion_pausada(const std::vector<tramo>& tramos) {
    const ejecucion hecha =
        ejecuta_programa(BINARIO_UCI, "", {}, std::chrono::seconds(60), entrada_con_pausas(tramos));
    EXPECT_FALSE(hecha.expirado);
    EXPECT_EQ(hecha.estado, 0);
    EXPECT_EQ(hecha.errores, "");
    return lineas_de(hecha.salida);
}

TEST(uci_sesion, ponder_usa_el_reloj_desde_ponderhit) {
    const std::string medio = "position startpos moves e2e4 e7e5 g1f3 b8c6\n";
    const std::string go = "go ponder wtime 10000 btime 10000\n";
    for (const std::string& busqueda : busquedas) {
        // While it ponders the clock waits: the search goes on past its plan until stop.
        const std::vector<std::string> parada =
            sesion_pausada({{busqueda + medio + go, 2000}, {"stop\n", 200}});
        ASSERT_EQ(con_prefijo(parada, "bestmove").size(), 1u) << busqueda;
        long long ultimo = 0;
        for (const std::string& info : con_prefijo(parada, "info "))
            ultimo = std::max(ultimo, campo_de(info, "time"));
        EXPECT_GE(ultimo, 1000) << busqueda << "the ponder search stopped by itself";
        // After ponderhit the plan counts from then: 10 s on the clock never give a move 4 s.
        const std::vector<std::string> acierto =
            sesion_pausada({{busqueda + medio + go, 1500}, {"ponderhit\n", 7000}});
        ASSERT_EQ(con_prefijo(acierto, "bestmove").size(), 1u) << busqueda;
        EXPECT_LE(campo_de(ultimo_score(acierto), "time"), 4000) << busqueda << ultimo_score(acierto);
    }
}

TEST(uci_sesion, analisis_largo_informa_cada_segundo) {
    const std::vector<std::string> l =
        sesion("position startpos moves e2e4 e7e5 g1f3 b8c6\ngo movetime 4000\n", std::chrono::seconds(30));
    long long anterior = 0;
    for (const std::string& info : con_prefijo(l, "info ")) {
        const long long t = campo_de(info, "time");
        if (t < 0) continue;
        EXPECT_LT(t - anterior, 2000) << info;
        anterior = t;
    }
    EXPECT_GT(anterior, 2500);
}

TEST(uci_sesion, multipv_da_lineas_distintas_en_orden) {
    const std::vector<std::string> l =
        sesion("setoption name MultiPV value 3\nposition startpos moves e2e4\ngo depth 5\n");
    std::vector<std::string> finales(3);
    std::vector<long long> scores(3);
    for (const std::string& info : con_prefijo(l, "info depth 5 ")) {
        const long long k = campo_de(info, "multipv");
        ASSERT_TRUE(k >= 1 && k <= 3) << info;
        finales[static_cast<std::size_t>(k - 1)] = pv_de(info).at(0);
        scores[static_cast<std::size_t>(k - 1)] = campo_de(info, "cp");
    }
    EXPECT_NE(finales[0], finales[1]);
    EXPECT_NE(finales[1], finales[2]);
    EXPECT_NE(finales[0], finales[2]);
    EXPECT_GE(scores[0], scores[1]);
    EXPECT_GE(scores[1], scores[2]);
}

TEST(uci_sesion, ordenes_de_autor) {
    const std::vector<std::string> l =
        sesion("position startpos moves e2e4 c7c5\nd\neval\ngo perft 3\nbench\n", std::chrono::seconds(120));
    EXPECT_EQ(
        con_prefijo(l, "Fen: "),
        (std::vector<std::string>{"Fen: rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2"}));
    EXPECT_EQ(con_prefijo(l, "Nodes searched: "), (std::vector<std::string>{"Nodes searched: 20035"}))
        << "perft 3 after 1. e4 c5";
    EXPECT_EQ(con_prefijo(l, "Console evaluation").size(), 1u);
    EXPECT_EQ(con_prefijo(l, "Nodes searched  : ").size(), 1u);
}

// ---- Exactness against the console.

// One depth as a front end reports it.
struct fila {
    std::uint64_t nodos;  // of this depth alone
    std::string score;
    std::string primera;  // the line's first move, in the console's notation
    bool operator==(const fila&) const = default;
};

std::ostream& operator<<(std::ostream& os, const fila& f) {
    return os << "{" << f.nodos << ", " << f.score << ", " << f.primera << "}";
}

// Rows of the console's engine turn at depth d and qdepth q after movimientos, and the move it announced.
std::vector<fila> turno_de_consola(const std::string& movimientos, int d, int q, std::string& anunciada) {
    partida_limpia();
    vacia(ultima_mejorjugada);
    vacia_caches_de_profundidad();
    std::istringstream palabras(movimientos);
    for (std::string m; palabras >> m;)
        juega_movimiento(jugada_de_texto(principal, m));
    prof = d;
    qprof = q;
    std::string salida;
    {
        consola_simulada consola("");
        turno_maquina();
        salida = consola.salida();
    }
    prof = 4;
    qprof = 2;
    std::vector<fila> filas;
    const std::regex fila_re(R"((\d+)\t\t(\d+)\t(-?\d+)\t\t[^\t]*\t\t(\S+) .*)");
    for (const std::string& l : lineas_de(salida)) {
        std::smatch m;
        if (std::regex_match(l, m, fila_re)) filas.push_back({std::stoull(m[2]), m[3], m[4]});
        if (l.rfind("Mi movimiento es ", 0) == 0) anunciada = l.substr(17);
    }
    return filas;
}

// Rows of nau_uci's go depth d with QDepth q after movimientos, and its bestmove, in the console's terms.
std::vector<fila> go_de_uci(const std::string& movimientos, int d, int q, std::string& anunciada) {
    const std::vector<std::string> l =
        sesion(consola + "setoption name QDepth value " + std::to_string(q) + "\nposition startpos moves " +
               movimientos + "\ngo depth " + std::to_string(d) + "\n");
    tablero b = tras_movimientos(movimientos);
    std::vector<fila> filas;
    const std::regex info_re(R"(info depth \d+ nodes (\d+) score cp (-?\d+) time \d+ nps \d+ pv (\S+).*)");
    std::uint64_t antes = 0;
    for (const std::string& linea : l) {
        std::smatch m;
        if (std::regex_match(linea, m, info_re)) {
            const std::uint64_t total = std::stoull(m[1]);
            filas.push_back({total - antes, m[2], enterohumano(jugada_de_texto(b, m[3]), b, false)});
            antes = total;
        }
        if (linea.rfind("bestmove ", 0) == 0)
            anunciada = enterohumano(jugada_de_texto(b, linea.substr(9)), b, false);
    }
    return filas;
}

TEST(uci_exactitud, igual_que_el_turno_de_la_consola) {
    struct caso {
        const char* movimientos;
        int d, q;
    };
    const caso casos[] = {
        {"e2e4", 4, 2},
        {"e2e4 e7e5 g1f3 b8c6 f1c4 f8c5", 4, 2},
        {"d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5", 3, 4},
        {"e2e4 d7d5 e4d5 d8d5 b1c3 d5a5 d2d4", 4, 0},
        {"e2e4 a7a6 e4e5 d7d5", 3, 3},                      // en passant available
        {"e2e4 e7e5 g1f3 g8f6 f1e2 f8e7", 5, 1},            // castling available
        {"d2d4 e7e5 d4e5 f7f6 e5f6 g8h6 f6g7 h8g8", 3, 2},  // promotion available
    };
    for (const caso& c : casos) {
        std::string de_consola, de_uci;
        const std::vector<fila> consola = turno_de_consola(c.movimientos, c.d, c.q, de_consola);
        const std::vector<fila> uci = go_de_uci(c.movimientos, c.d, c.q, de_uci);
        ASSERT_EQ(consola.size(), static_cast<std::size_t>(c.d)) << c.movimientos;
        EXPECT_EQ(uci, consola) << c.movimientos << " d" << c.d << " q" << c.q;
        EXPECT_EQ(de_uci, de_consola) << c.movimientos;
    }
}

}  // namespace
