// The program under input that never ends a word and under output that nobody reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "transcripcion.h"

namespace fs = std::filesystem;

namespace {

// How a run of the program ended and its peak resident memory.
struct final_de_ejecucion {
    int estado = -1;  // exit status, -1 when a signal ended it
    long pico_kib = 0;
};

// Runs the program in carpeta with stdin from the file entrada and stdout to salida (a descriptor), the
// broken-pipe signal ignored as a parent may leave it.
final_de_ejecucion ejecuta(const fs::path& carpeta, const fs::path& entrada, int salida) {
    const pid_t hijo = fork();
    if (hijo == 0) {
        signal(SIGPIPE, SIG_IGN);
        const int fd = ::open(entrada.c_str(), O_RDONLY);
        if (fd < 0 || ::dup2(fd, 0) < 0 || ::dup2(salida, 1) < 0 || ::chdir(carpeta.c_str()) != 0) _exit(126);
        ::execl(BINARIO, BINARIO, static_cast<char*>(nullptr));
        _exit(127);
    }
    int estado = 0;
    rusage uso{};
    wait4(hijo, &estado, 0, &uso);
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, uso.ru_maxrss};
}

// Each test runs the program in a fresh directory of its own.
using fourinrow_robustez = prueba_con_carpeta;

TEST_F(fourinrow_robustez, una_palabra_sin_fin_no_llena_la_memoria) {
    // 160 MiB of one word: only its first characters are kept, the rest is skipped as it is read.
    const fs::path entrada = carpeta / "entrada";
    {
        std::string trozo(1 << 20, '1');
        std::FILE* archivo = std::fopen(entrada.c_str(), "w");
        for (int i = 0; i < 160; ++i)
            std::fwrite(trozo.data(), 1, trozo.size(), archivo);
        std::fclose(archivo);
    }
    const fs::path salida = carpeta / "salida";
    const int fd = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const final_de_ejecucion fin = ejecuta(carpeta, entrada, fd);
    ::close(fd);
    EXPECT_EQ(fin.estado, 0);
    EXPECT_LT(fin.pico_kib, 128 * 1024);
    // The word still answers as the one word "1" does: the machine opens, the depth is asked for.
    EXPECT_EQ(
        lee_archivo(salida.string()),
        "Que jugador quieres ser? (0 o 1) \nteclea 2 si quieres que la maquina juegue contra ella misma\n"
        "Que profundidad desea?\n");
}

TEST_F(fourinrow_robustez, sin_nadie_que_lea_la_salida_acaba_con_estado_1) {
    const fs::path entrada = carpeta / "entrada";
    escribe_archivo(entrada.string(), "2\n9\nN\n");
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    ::close(tubo[0]);
    const final_de_ejecucion fin = ejecuta(carpeta, entrada, tubo[1]);
    ::close(tubo[1]);
    // It stops at the first output it cannot write, without playing the game on or saving it.
    EXPECT_EQ(fin.estado, 1);
    EXPECT_FALSE(fs::exists(carpeta / "hash.txt"));
}

}  // namespace
