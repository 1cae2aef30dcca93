// Random and hostile input for every program: each run must end by itself, with status 0 and no
// sanitizer report, whatever it is fed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "transcripcion.h"

namespace {

// One program under test: its binary, a valid session that visits every prompt, and the stdin
// variations and working-directory files that are its own kind of hostile input.
struct programa {
    std::string nombre;
    std::string binario;
    std::string sesion;                 // a normal session, cut at every line to end input at every prompt
    std::vector<std::string> entradas;  // extra hostile stdin scripts of this program
    std::vector<archivos> directorios;  // hostile files placed before a normal session
};

// Test logs name a program by its name, not by its bytes.
void PrintTo(const programa& p, std::ostream* os) {
    *os << p.nombre;
}

std::vector<programa> programas() {
    std::vector<programa> todos;
#ifdef BINARIO_TICTACTOE
    {
        // tictactoe: a refused menu answer, a game against the machine with every kind of refused
        // square, a machine-only game and a game between humans, with each form of the replay answer.
        const std::string sesion = "5\n2\n5\nx\n5\n0\n2\n9\n3\ns\n3\nS\n4\n1\n2\n3\n4\n5\n6\n7\nn\n";
        std::string muchas_partidas;
        for (int i = 0; i < 8; ++i)
            muchas_partidas += "3\ns\n";
        std::string muchos_rechazos = "4\n";
        for (int i = 0; i < 20000; ++i)
            muchos_rechazos += "0\n";
        const std::vector<std::string> entradas = {
            "4\n99999999999999999999999999\n-99999999999999999999\n1\n+1\n",
            "2\n" + std::string(100000, '7') + "\n5\n",
            "1\n" + std::string(100000, 'x') + "\n",
            muchas_partidas,
            muchos_rechazos,
            "4\n5 5 5 5 5 5 5 5 5 5 5 5\n",
            std::string("4\n\x01\x02\x7f\n\xff\xfe 5\n1 \0 2\n", 17),
            "1\n1\n3\n8\n6\n\n\n",
        };
        todos.push_back(programa{"tictactoe", BINARIO_TICTACTOE, sesion, entradas, {}});
    }
#endif
#ifdef BINARIO_FOURINROW
    {
        // fourinrow: a refused depth, a game won by the human with a refused column, a replay, a game
        // of the machine against itself at depth 1, and the closing answer. No hostile script below
        // reaches a search deeper than 1 + 10: a huge depth is only ever entered with the human to move.
        const std::string sesion = "0\nabc\n1\n4\n4\n3\n5\nx\n2\ns\n2\n1\nn\n";
        std::string columnas_fuera = "0\n1\n";
        for (int i = 0; i < 2000; ++i)
            columnas_fuera += (i % 3 == 0 ? "9\n" : i % 3 == 1 ? "-1\n" : "4\n");
        std::string muchas_partidas = "2\n1\n";
        for (int i = 0; i < 6; ++i)
            muchas_partidas += "s\n2\n1\n";
        std::string muchas_claves;
        for (long i = 0; i < 200000; ++i)
            muchas_claves += std::to_string(i * 10007 % 2147483647) + "\n";
        const std::vector<std::string> entradas = {
            "0\n99999999999999999999\n",
            "0\n2147483648\n0 8 99999999999999999999 -5 +0 abc\n",
            "1\n-5\n+\n0x10\n3.5\n\n-0\n",
            "0\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n",
            columnas_fuera,
            muchas_partidas,
            std::string("0\n1\n4\0\n\xff\n4 \x01 4\n", 15),
            "1\n1\n" + std::string(100000, '4') + "\n",
        };
        const std::vector<archivos> directorios = {
            {{"hash.txt", "basura\n"}},
            {{"hash.txt", "123"}},
            {{"hash.txt", "-1\n-2147483648\n2147483648\n99999999999999999999999\n5\n"}},
            {{"hash.txt", "0\n2147483647\n0\n"}},
            {{"hash.txt", std::string("\0\xff\x01 12 \n\x7f", 9)}},
            {{"hash.txt", "\r\n12\r\n13\r\n14"}},
            {{"hash.txt", std::string(100000, '\n')}},
            {{"hash.txt", std::string(200000, '7')}},
            {{"hash.txt", muchas_claves}},
        };
        todos.push_back(programa{"fourinrow", BINARIO_FOURINROW, sesion, entradas, directorios});
    }
#endif
#ifdef BINARIO_NAU
    {
        // nau: help, the engine at depth 1 playing white then black, refused and accepted move numbers,
        // analysis, take-backs, draw answered n (a step follows), resign and mklog answered with a
        // record, the fool's mate by numbers with its end-of-game question answered s, and off.
        const std::string etiquetas = "Evento \"x\" \\\nSitio\n2026.12.14\n1\nAna\nLuis\n";
        const std::string sesion =
            "help\npb\ndepth 1\nqdepth 0\nwhite\n\n\nx\n0\n5\nanalize 1\nundo\nundo\nblack\nwhite\n"
            "\n12\n\ndraw\nn\n1\nresign\ns\n" +
            etiquetas +
            "0.5-0.5\nmklog\nn\nnew\nblack\n"
            "\n9\n\n8\n\n8\n\n28\n\ns\n" +
            etiquetas + "0-1\nmklog\nS\n" + etiquetas + "*\noff\n";
        std::string muchos_rechazos = "\n";
        for (int i = 0; i < 20000; ++i)
            muchos_rechazos += i % 2 == 0 ? "0\n" : "21 x\n";
        std::string muchos_deshacer;
        for (int i = 0; i < 500; ++i)
            muchos_deshacer += "\n1\nundo\nundo\nundo\n";
        // Nf3 Nf6 Ng1 Ng8 twice, then Nf3: the next step ends the game by repetition.
        const std::string repeticion = "\n1\n\n17\n\n20\n\n4\n\n1\n\n17\n\n20\n\n4\n\n1\n\n";
        std::string maquina_contra_maquina = "depth 1\nqdepth 0\nwhite\nblack\n";
        for (int i = 0; i < 60; ++i)
            maquina_contra_maquina += "\n";
        const std::vector<std::string> entradas = {
            "depth 99999999999999999999\nqdepth -99999999999\nanalize 99999999999999\nanalize -1\n"
            "depth\nqdepth\nanalize\nanalize x\ndepth 0x5\n",
            muchos_rechazos,
            muchos_deshacer,
            repeticion + "s\n" + etiquetas + "1/2-1/2\n" + repeticion + "n\n",
            maquina_contra_maquina,
            "mklog\ns\n" + std::string(100000, 'x') + "\n" + std::string("\x01\x02\"\\\0\xff\n", 7) +
                "\n\n\n\n\n",
            "draw\n" + std::string(5000, '\n'),
            "resign\n",
            "mklog\ns\n",
            "\n12 5 off\n\n" + std::string(100000, '9') + "\n1\n",
            "help\r\npb\r\n\r\n12\r\nundo\r\nmklog\r\ns\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n1-0\r\n",
            std::string("\n\0\n12\n\xff\n", 8),
        };
        const std::vector<archivos> directorios = {
            {{"log.pgn", std::string("\0\xff\x01 basura", 10)}},
            {{"log.pgn", "[Event \"sin salto\"]"}},
            {{"log.pgn", std::string(1000000, 'x')}},
        };
        todos.push_back(programa{"nau", BINARIO_NAU, sesion, entradas, directorios});
    }
#endif
    return todos;
}

// Deterministic random bytes, so a failure can be replayed.
std::string bytes_al_azar(unsigned semilla, size_t cuantos) {
    std::mt19937 azar(semilla);
    std::string texto(cuantos, '\0');
    for (char& c : texto)
        c = static_cast<char>(azar() & 0xFF);
    return texto;
}

// Stdin scripts that no program may fail on; they hold no small positive number a search could
// take as a depth, so every run stays short.
std::vector<std::string> entradas_comunes() {
    return {
        "",
        "\n",
        "\n\n\n\n\n\n\n\n\n\n",
        "abc\nxyz\n-\n+\n.\n",
        "99999999999999999999999999999999\n-99999999999999999999999999\n",
        "-1\n-0\n+0\n0x\n1e\n",
        std::string(200000, 'x') + "\n",
        std::string(100000, ' ') + "\n",
        std::string(5000, '\n'),
        bytes_al_azar(1, 4096),
        bytes_al_azar(2, 65536),
        "\t\r\v\f\n\0\n",
    };
}

void comprueba_ejecucion(const programa& p, const std::string& entrada, const archivos& previos,
                         const std::string& que) {
    const ejecucion hecha = ejecuta_programa(p.binario, entrada, previos, std::chrono::seconds(60));
    EXPECT_FALSE(hecha.expirado) << p.nombre << ": no acabo a tiempo con " << que;
    EXPECT_EQ(hecha.estado, 0) << p.nombre << ": estado " << hecha.estado << ", senal " << hecha.senal
                               << " con " << que << "\n"
                               << hecha.errores.substr(0, 4000);
    EXPECT_EQ(hecha.errores, "") << p.nombre << ": salida de errores con " << que;
}

class robustez : public ::testing::TestWithParam<programa> {};

TEST_P(robustez, entradas_hostiles) {
    const programa& p = GetParam();
    int i = 0;
    for (const std::string& entrada : entradas_comunes())
        comprueba_ejecucion(p, entrada, {}, "entrada comun " + std::to_string(i++));
    i = 0;
    for (const std::string& entrada : p.entradas)
        comprueba_ejecucion(p, entrada, {}, "entrada propia " + std::to_string(i++));
}

TEST_P(robustez, fin_de_entrada_en_cada_pregunta) {
    const programa& p = GetParam();
    for (size_t corte = p.sesion.find('\n'); corte != std::string::npos;
         corte = p.sesion.find('\n', corte + 1)) {
        comprueba_ejecucion(p, p.sesion.substr(0, corte + 1), {},
                            "la sesion cortada en " + std::to_string(corte));
        comprueba_ejecucion(p, p.sesion.substr(0, corte), {},
                            "la sesion cortada sin salto en " + std::to_string(corte));
    }
}

TEST_P(robustez, archivos_hostiles) {
    const programa& p = GetParam();
    int i = 0;
    for (const archivos& previos : p.directorios)
        comprueba_ejecucion(p, p.sesion, previos, "directorio hostil " + std::to_string(i++));
}

std::string nombre_de_programa(const ::testing::TestParamInfo<programa>& info) {
    return info.param.nombre;
}

INSTANTIATE_TEST_SUITE_P(suite, robustez, ::testing::ValuesIn(programas()), nombre_de_programa);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(robustez);

}  // namespace
