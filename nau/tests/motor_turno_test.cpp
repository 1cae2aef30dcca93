// The engine turn and the analysis as the console runs them: report head, rows, expected line, the
// move announced and played, and which caches are emptied when.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "busqueda.h"
#include "consola_ayuda.h"
#include "evaluacion.h"
#include "fen.h"
#include "motor_ayuda.h"
#include "turno_maquina.h"

namespace {

const std::string cabeza_turno =
    "Profundidad \t Nodos \t EvaluaciOn \t Tiempo \t LInea\n"
    "---------------------------------------------------------------\n";
const std::string cabeza_analisis =
    "Profundidad \t Nodos \t Evaluacion \t Tiempo\n"
    "---------------------------------------------------------------\n";

// Fields of a line between tabs.
std::vector<std::string> campos(const std::string& linea) {
    std::vector<std::string> c(1);
    for (const char ch : linea) {
        if (ch == '\t') {
            c.emplace_back();
        } else {
            c.back() += ch;
        }
    }
    return c;
}

// True for a report row: depth, two tabs, nodes, tab, score, two tabs, time.
bool es_fila(const std::vector<std::string>& c) {
    return c.size() >= 6 && !c[0].empty() && std::isdigit(static_cast<unsigned char>(c[0][0])) &&
           c[1].empty() && c[4].empty();
}

// The report with the time column of every row replaced by T.
std::string sin_tiempos(const std::string& texto) {
    std::istringstream lineas(texto);
    std::string linea, resultado;
    while (std::getline(lineas, linea)) {
        std::vector<std::string> c = campos(linea);
        if (es_fila(c)) {
            c[5] = "T";
            linea = c[0];
            for (std::size_t k = 1; k < c.size(); ++k)
                linea += "\t" + c[k];
        }
        resultado += linea + "\n";
    }
    return resultado;
}

class motor_turno : public ::testing::Test {
protected:
    void SetUp() override {
        partida_limpia();
        vacia(ultima_mejorjugada);
        vacia_caches_de_profundidad();
        prof = 4;
        qprof = 2;
    }
    void TearDown() override {
        prof = 4;
        qprof = 2;
    }

    // Puts fen on the game board as a position of the game in progress.
    static void coloca(const char* fen) {
        principal = desde_fen(fen);
        position_key = calcula_key(principal);
    }

    // Output of the engine turn.
    static std::string salida_del_turno() {
        consola_simulada consola("");
        turno_maquina();
        return sin_tiempos(consola.salida());
    }
};

TEST_F(motor_turno, profundidad_uno_una_fila_y_la_jugada_hecha) {
    prof = 1;
    EXPECT_EQ(salida_del_turno(), cabeza_turno + "1\t\t21\t26\t\tT\t\te4 \nMi movimiento es e4\n");
    EXPECT_EQ(partida, std::vector<int>{jugada("e2", "e4")});
    EXPECT_EQ(posiciones[position_key], 1);
    EXPECT_EQ(position_key, calcula_key(principal));
    EXPECT_EQ(principal[turno], 0);
    EXPECT_EQ(tamano(ultima_mejorjugada), 0u);
    EXPECT_EQ(tamano(valoraciones) + tamano(evaluaciones), 0u);
}

TEST_F(motor_turno, cada_profundidad_cuenta_sus_nodos_y_muestra_su_linea) {
    prof = 3;
    EXPECT_EQ(salida_del_turno(), cabeza_turno +
                                      "1\t\t21\t26\t\tT\t\te4 \n"
                                      "2\t\t103\t-5\t\tT\t\td4 d5 \n"
                                      "3\t\t1200\t24\t\tT\t\td4 d5 Cc3 \n"
                                      "Mi movimiento es d4\n");
}

TEST_F(motor_turno, un_mate_acaba_la_profundizacion_y_se_anuncia_con_almohadilla) {
    coloca("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    EXPECT_EQ(salida_del_turno(), cabeza_turno + "1\t\t17\t500000\t\tT\t\tTa8# \nMi movimiento es Ta8#\n");
}

// With the counter at 99 every quiet reply reaches the fifty-move draw, a node that remembers no move:
// the expected line stops there instead of printing a move that is not in the position.
TEST_F(motor_turno, la_linea_acaba_donde_no_hay_jugada_recordada) {
    coloca("7k/8/8/8/8/8/8/R6K w - - 99 80");
    prof = 2;
    const std::string salida = salida_del_turno();
    const std::string segunda = salida.substr(salida.find("\n2\t\t") + 1);
    const std::string fila = segunda.substr(0, segunda.find('\n'));
    const std::vector<std::string> c = campos(fila);
    ASSERT_TRUE(es_fila(c)) << fila;
    EXPECT_EQ(c[0], "2");
    EXPECT_EQ(c[3], "0");
    ASSERT_EQ(c.size(), 8u) << fila;
    const std::string& linea = c[7];
    EXPECT_EQ(linea.find(' '), linea.size() - 1) << "una sola jugada: " << linea;
    EXPECT_EQ(partida.size(), 1u);
}

TEST_F(motor_turno, analisis_fuera_de_limites) {
    for (const int n : {0, 7, -1}) {
        consola_simulada consola("");
        analiza(n);
        EXPECT_EQ(consola.salida(), "Demasiada profundidad, repita el comando con menos\n");
    }
}

// The analysis plays nothing, keeps what its searches stored, and empties nothing between depths.
TEST_F(motor_turno, analisis_sin_jugar_ni_vaciar) {
    const tablero antes = principal;
    std::string salida;
    {
        consola_simulada consola("");
        analiza(2);
        salida = sin_tiempos(consola.salida());
    }
    EXPECT_EQ(salida, cabeza_analisis + "1\t\t21\t26\t\tT\n2\t\t103\t-5\t\tT\nHarA la jugada: d4\n");
    EXPECT_EQ(principal, antes);
    EXPECT_TRUE(partida.empty());
    EXPECT_TRUE(posiciones.empty());
    EXPECT_GT(tamano(valoraciones), 20u);  // depth 1's leaves are still there
    EXPECT_GT(tamano(ultima_mejorjugada), 0u);
}

// A position already over has no move to name: the rows show the mate score, and no stale move of
// an earlier search is printed as if it were the choice.
TEST_F(motor_turno, analisis_de_una_posicion_acabada) {
    coloca("7k/8/8/8/8/8/8/R6K w - - 0 1");
    {
        consola_simulada consola("");
        analiza(2);  // leaves a move of this position in mejormove[2]
    }
    coloca("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    consola_simulada consola("");
    analiza(2);
    EXPECT_EQ(sin_tiempos(consola.salida()),
              cabeza_analisis + "1\t\t0\t-500001\t\tT\n2\t\t0\t-500002\t\tT\nNo hay jugada posible\n");
}

}  // namespace
