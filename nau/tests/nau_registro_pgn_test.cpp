// Game records written through the console are read back by a real PGN reader, pgn-extract, which
// must replay every move of every record without an error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "consola_ayuda.h"
#include "entrada_humana.h"
#include "hacer_movimiento.h"
#include "tablero.h"
#include "transcripcion.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A game given as moves in coordinates ("e2e4", "e7e8q"), with the record's tag answers.
struct partida_de_prueba {
    std::vector<std::string> jugadas;
    std::vector<std::string> respuestas;  // the seven tag answers
};

// Move integer of a coordinate move such as "e7e8q".
int move_de(const std::string& uci) {
    const std::string promociones = "nbrq";
    const int promote = uci.size() == 5 ? static_cast<int>(promociones.find(uci[4])) + caballo : 0;
    return mov(uci.substr(0, 2).c_str(), uci.substr(2, 2).c_str(), promote);
}

// Console input that plays the game by menu numbers (one empty line and one number per move) and
// answers mklog with the record.
std::string guion_de(const partida_de_prueba& p) {
    std::string guion;
    tablero board = inicial;
    for (const std::string& uci : p.jugadas) {
        const int move = move_de(uci);
        const lista_movs lista = movimientos_del_menu(board);
        int numero = 0;
        for (int k = 0; k < lista.size(); ++k)
            if (lista[k] == move) numero = k + 1;
        EXPECT_NE(numero, 0) << uci << " is not a legal move here";
        guion += "\n" + std::to_string(numero) + "\n";
        makemove(move, board, false);
    }
    guion += "mklog\ns\n";
    for (const std::string& respuesta : p.respuestas)
        guion += respuesta + "\n";
    return guion + "new\n";
}

// Command that runs pgn-extract: the games directory of Debian's package, or the PATH.
std::string pgn_extract() {
    if (access("/usr/games/pgn-extract", X_OK) == 0) return "/usr/games/pgn-extract";
    if (std::system("command -v pgn-extract >/dev/null 2>&1") == 0) return "pgn-extract";
    return "";
}

// Captures, en passant, both castlings, and a tag holding quotes and a backslash.
const partida_de_prueba abierta = {
    {"e2e4", "d7d5", "e4e5", "f7f5", "e5f6", "g8f6", "g1f3", "c8g4", "f1e2", "b8c6", "e1g1", "d8d6", "d2d3",
     "e8c8", "b1c3", "e7e5", "f3e5", "g4e2", "d1e2"},
    {"Torneo \"de verano\"", "Club C:\\ajedrez", "2026.12.14", "1", "Ana", "Luis", "0.5-0.5"},
};
// A promotion that captures and gives check.
const partida_de_prueba promocion = {
    {"h2h4", "g7g5", "h4g5", "h7h6", "g5h6", "f8g7", "h6g7", "g8f6", "g7h8q", "f6g8"},
    {"Torneo", "Club", "2026.12.14", "2", "Luis", "Ana", "1-0"},
};
// A mate.
const partida_de_prueba mate = {
    {"f2f3", "e7e5", "g2g4", "d8h4"},
    {"Torneo", "Club", "2026.12.14", "3", "Ana", "Luis", "0-1"},
};

// Control characters typed in the tags (a tab, a lone carriage return, a NUL, an escape, a delete) and
// an answer sent with a carriage-return line end.
const partida_de_prueba controles = {
    {"e2e4", "e7e5"},
    {"Torneo\tde\rverano\0y\x1b"s + "fin\x7f"s, "Club\r", "2026.12.14", "4", "Ana", "Luis", "*"},
};

TEST(registro_pgn, pgn_extract_reproduce_cada_jugada) {
    const std::string lector = pgn_extract();
    if (lector.empty())
        GTEST_SKIP() << "pgn-extract is not installed (Debian package pgn-extract; .ci/run installs it)";

    std::string guion;
    std::string esperado;
    for (const partida_de_prueba* p : {&abierta, &promocion, &mate, &controles}) {
        guion += guion_de(*p);
        for (const std::string& uci : p->jugadas)
            esperado += (&uci == &p->jugadas.front() ? "" : " ") + uci;
        esperado += "\n";
    }
    const ejecucion hecha = ejecuta_programa(BINARIO, guion);
    ASSERT_EQ(hecha.estado, 0) << hecha.errores;
    ASSERT_EQ(hecha.dejados.count("log.pgn"), 1u);

    const fs::path dir = fs::temp_directory_path() / ("nau_pgn_" + std::to_string(getpid()));
    fs::create_directories(dir);
    escribe_archivo((dir / "log.pgn").string(), hecha.dejados.at("log.pgn"));
    const std::string orden = "cd '" + dir.string() + "' && '" + lector +
                              "' -s -Wuci --noresults -w1000 -ldiagnostico.txt -ojugadas.txt log.pgn";
    std::system(orden.c_str());
    const std::string diagnostico = lee_archivo((dir / "diagnostico.txt").string());
    const std::string jugadas = lee_archivo((dir / "jugadas.txt").string());
    fs::remove_all(dir);

    EXPECT_EQ(diagnostico, "") << "log.pgn:\n" << hecha.dejados.at("log.pgn");
    // Keep only the movetext lines of the replayed games, one per game.
    std::istringstream lineas(jugadas);
    std::string linea, replayed;
    std::string eventos, sitios;
    while (std::getline(lineas, linea)) {
        if (!linea.empty() && linea[0] != '[') replayed += linea + "\n";
        if (linea.rfind("[Event ", 0) == 0) eventos += linea + "\n";
        if (linea.rfind("[Site ", 0) == 0) sitios += linea + "\n";
    }
    // The typed text comes back unchanged, but for each control character read as a blank.
    EXPECT_EQ(eventos,
              "[Event \"Torneo \\\"de verano\\\"\"]\n[Event \"Torneo\"]\n[Event \"Torneo\"]\n"
              "[Event \"Torneo de verano y fin \"]\n");
    EXPECT_EQ(sitios, "[Site \"Club C:\\\\ajedrez\"]\n[Site \"Club\"]\n[Site \"Club\"]\n[Site \"Club\"]\n");
    // pgn-extract writes the promotion piece in capitals.
    for (char& c : replayed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(replayed, esperado) << "log.pgn:\n" << hecha.dejados.at("log.pgn");
}

}  // namespace
