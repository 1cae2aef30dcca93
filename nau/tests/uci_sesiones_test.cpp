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

#include "busqueda.h"
#include "consola_ayuda.h"
#include "evaluacion.h"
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

TEST(uci_sesion, presentacion_y_listo) {
    const std::vector<std::string> l = sesion("uci\nisready\n");
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "id name NAU");
    EXPECT_EQ(l[1].rfind("id author ", 0), 0u);
    EXPECT_EQ(l[2], "option name QDepth type spin default 2 min 0 max 8");
    EXPECT_EQ(l[3], "uciok");
    EXPECT_EQ(l[4], "readyok");
}

TEST(uci_sesion, cada_profundidad_informa_y_bestmove_cierra) {
    const std::vector<std::string> l = sesion("position startpos moves e2e4\ngo depth 3\n");
    ASSERT_EQ(l.size(), 4u);
    const std::regex info(
        R"(info depth (\d+) nodes \d+ score cp -?\d+ time \d+ nps \d+ pv( [a-h][1-8][a-h][1-8][nbrq]?)+)");
    for (int d = 1; d <= 3; ++d) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l[d - 1], m, info)) << l[d - 1];
        EXPECT_EQ(m[1], std::to_string(d));
    }
    EXPECT_EQ(l[3], "bestmove d7d5");
}

TEST(uci_sesion, mate_con_signo_y_sin_jugadas) {
    // White mates in one; Black, to move, is mated in one whatever it plays; a mated side has no move.
    const std::vector<std::string> l = sesion(
        "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 3\n"
        "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1 moves g1f1 g8h8\ngo depth 2\n"
        "position fen 6k1/5ppp/8/8/8/8/5PPP/r5K1 w - - 0 1\ngo depth 3\n");
    const std::vector<std::string> infos = con_prefijo(l, "info");
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].rfind("info depth 1 nodes 17 score mate 1 ", 0), 0u) << infos[0];
    EXPECT_NE(infos[0].find(" pv a1a8"), std::string::npos) << infos[0];
    EXPECT_NE(infos[1].find(" score mate 1 "), std::string::npos) << infos[1];
    EXPECT_EQ(con_prefijo(l, "bestmove"),
              (std::vector<std::string>{"bestmove a1a8", "bestmove a1a8", "bestmove 0000"}));
}

TEST(uci_sesion, el_que_recibe_mate_lo_ve_con_signo_negativo) {
    // Black to move is mated next move whatever it does (a6 or a5, then Qg7#).
    const std::vector<std::string> l = sesion("position fen 7k/p7/5KQ1/8/8/8/8/8 b - - 0 1\ngo depth 2\n");
    // The quiescence search of depth 1 already sees the mate, and the deepening stops there.
    const std::vector<std::string> infos = con_prefijo(l, "info depth");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find(" score mate -1 "), std::string::npos) << infos[0];
}

TEST(uci_sesion, posiciones_malas_se_rechazan_y_se_dice) {
    const std::vector<std::string> l = sesion(
        "position fen 8/8/8/8 w - - 0 1\ngo depth 1\n"
        "position startpos moves e2e4 e7e5 e1e3 d7d5\ngo depth 1\n"
        "position startpos moves e2e4 zz d7d5\ngo depth 1\n"
        "position\nposition banana\ngo depth 1\n");
    const std::vector<std::string> avisos = con_prefijo(l, "info string");
    ASSERT_EQ(avisos.size(), 5u);
    EXPECT_NE(avisos[0].find("FEN"), std::string::npos);
    EXPECT_NE(avisos[1].find("e1e3"), std::string::npos);
    EXPECT_NE(avisos[2].find("zz"), std::string::npos);
    const std::vector<std::string> mejores = con_prefijo(l, "bestmove");
    ASSERT_EQ(mejores.size(), 4u);
    EXPECT_TRUE(mejor_es_legal(mejores[0], ""));           // the bad FEN kept the start
    EXPECT_TRUE(mejor_es_legal(mejores[1], "e2e4 e7e5"));  // kept up to the illegal move
    EXPECT_TRUE(mejor_es_legal(mejores[2], "e2e4"));
    EXPECT_TRUE(mejor_es_legal(mejores[3], "e2e4"));  // position without a start keeps the last one
}

TEST(uci_sesion, ordenes_desconocidas_y_basura_se_ignoran) {
    std::string basura = "hola\n\n   \n\r\ngo\tdepth\n" + std::string(100000, 'x') + "\n";
    basura += std::string("\0\x01\xff", 3) + "\njoho debug on\nsetoption name Hash value 16\n";
    basura += "setoption name QDepth value 9\nsetoption name qdepth value x\nxyz isready\n";
    basura += "position startpos moves e2e4\ngo depth 2 nodes\n";
    const std::vector<std::string> l = sesion(basura);
    EXPECT_EQ(con_prefijo(l, "readyok").size(), 1u);
    EXPECT_EQ(con_prefijo(l, "info string").size(), 3u);  // Hash unknown, 9 and x refused
    const std::vector<std::string> mejores = con_prefijo(l, "bestmove");
    ASSERT_EQ(mejores.size(), 2u);  // "go depth" with no number searched until the input ended
    EXPECT_TRUE(mejor_es_legal(mejores[0], ""));
    EXPECT_TRUE(mejor_es_legal(mejores[1], "e2e4"));
}

TEST(uci_sesion, stop_y_quit_cortan_la_busqueda) {
    for (const std::string guion :
         {"go depth 40\nstop\n", "go infinite\nisready\nstop\n", "go depth 40\nquit\n", "go infinite\n"}) {
        const auto inicio = std::chrono::steady_clock::now();
        const std::vector<std::string> l = sesion(guion, std::chrono::seconds(20));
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

TEST(uci_sesion, con_el_reloj_casi_agotado_juega_a_tiempo) {
    const std::string tactica =
        "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\n";
    for (const std::string go : {"go wtime 1 btime 1", "go wtime 50 btime 50 winc 0", "go movetime 1",
                                 "go wtime 300 btime 300 movestogo 1", "go nodes 1"}) {
        const auto inicio = std::chrono::steady_clock::now();
        const std::vector<std::string> l = sesion(tactica + go + "\n", std::chrono::seconds(20));
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio)
                .count();
        EXPECT_LT(ms, 2000) << go;
        EXPECT_EQ(con_prefijo(l, "info depth 1 ").size(), 1u) << go;  // depth 1 always completes
        ASSERT_EQ(con_prefijo(l, "bestmove").size(), 1u) << go;
        EXPECT_NE(l.back(), "bestmove 0000") << go;
    }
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
        sesion("setoption name QDepth value " + std::to_string(q) + "\nposition startpos moves " +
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
