// Input that never ends a line or a word, and output that nobody reads any more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "transcripcion.h"

namespace {

// Memory a run may hold beyond that of a run on empty input.
constexpr long holgura_kb = 8 * 1024;

// Length of the one unending line or word of each case: far more than holgura_kb.
constexpr std::size_t largo_sin_fin = 48 * 1024 * 1024;

// Writes to ruta the text antes followed by cuantos copies of relleno, a piece at a time, so the test
// itself never holds the whole input (its memory would count in the program's before it starts).
void escribe_sin_fin(const std::string& ruta, const std::string& antes, char relleno, std::size_t cuantos) {
    std::ofstream archivo(ruta, std::ios::binary | std::ios::trunc);
    archivo << antes;
    const std::string trozo(1024 * 1024, relleno);
    for (std::size_t escritos = 0; escritos < cuantos; escritos += trozo.size())
        archivo << trozo;
}

// A line or word with no end, wherever it is read, is skipped as it arrives instead of being kept.
TEST(entrada, linea_o_palabra_sin_fin_en_memoria_acotada) {
    struct caso {
        const char* donde;
        std::string antes;
        char relleno;
    };
    const caso casos[] = {
        {"orden", "", 'x'},
        {"numero de movimiento", "\n", '7'},
        {"respuesta del registro", "mklog\ns\n", 'x'},
    };
    const long base = ejecuta_programa(BINARIO, "").memoria_maxima_kb;
    const std::string ruta =
        (std::filesystem::temp_directory_path() / ("nau_sin_fin_" + std::to_string(getpid()))).string();
    for (const caso& c : casos) {
        escribe_sin_fin(ruta, c.antes, c.relleno, largo_sin_fin);
        const ejecucion hecha =
            ejecuta_programa(BINARIO, "", {}, std::chrono::seconds(60), entrada_desde(ruta));
        EXPECT_EQ(hecha.estado, 0) << c.donde << "\n" << hecha.errores;
        EXPECT_LT(hecha.memoria_maxima_kb, base + holgura_kb) << c.donde;
    }
    std::filesystem::remove(ruta);
    const ejecucion ceros = ejecuta_programa(BINARIO, "", {}, std::chrono::seconds(2), entrada_de_ceros());
    EXPECT_TRUE(ceros.expirado) << "una entrada sin fin no acaba";
    EXPECT_LT(ceros.memoria_maxima_kb, base + holgura_kb) << "/dev/zero";
}

// When its output can no longer be written the program stops, quietly, with status 1.
TEST(entrada, salida_cerrada_acaba_con_estado_1) {
    std::string ordenes;
    for (int i = 0; i < 20000; ++i)
        ordenes += "pb\n";
    const ejecucion hecha =
        ejecuta_programa(BINARIO, ordenes, {}, std::chrono::seconds(60), salida_cerrada());
    EXPECT_EQ(hecha.estado, 1);
    EXPECT_EQ(hecha.errores, "");
}

}  // namespace
