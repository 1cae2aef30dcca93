// The game record is saved whole or not at all: a write that fails part-way leaves log.pgn as it was,
// and a termination signal that arrives during the save waits until the record is whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "registro.h"
#include "transcripcion.h"

namespace {

namespace fs = std::filesystem;

// Seven long tag answers: a record of some 20 KB, far more than one pipe buffer or one free block.
const std::vector<std::string> respuestas_largas = {std::string(3000, 'e'),
                                                    std::string(3000, 's'),
                                                    std::string(3000, 'd'),
                                                    std::string(3000, 'r'),
                                                    std::string(3000, 'w'),
                                                    std::string(3000, 'b'),
                                                    "1-0"};

// Console input that asks for the record of the empty game with respuestas_largas, then quits.
std::string guion_del_registro() {
    std::string guion = "mklog\ns\n";
    for (const std::string& respuesta : respuestas_largas)
        guion += respuesta + "\n";
    return guion + "off\n";
}

// A file that may grow only a little: the record's write fails part-way, as on a full disk.
TEST(guardado, escritura_cortada_deja_el_archivo_como_estaba) {
    const std::string previo = std::string(10000, 'x') + "\n";
    constexpr rlim_t margen = 2000;
    const ejecucion hecha = ejecuta_programa(
        BINARIO, guion_del_registro(), {{archivo_log, previo}}, std::chrono::seconds(60), [&] {
            const rlimit limite = {previo.size() + margen, previo.size() + margen};
            setrlimit(RLIMIT_FSIZE, &limite);
            signal(SIGXFSZ, SIG_IGN);
        });
    EXPECT_EQ(hecha.estado, 0) << hecha.errores;
    EXPECT_NE(hecha.salida.find("No se pudo escribir el log en log.pgn, no esta hecho\n"), std::string::npos);
    EXPECT_EQ(hecha.salida.find("Ya esta hecho!"), std::string::npos);
    ASSERT_EQ(hecha.dejados.count(archivo_log), 1u);
    EXPECT_TRUE(hecha.dejados.at(archivo_log) == previo)
        << "log.pgn holds " << hecha.dejados.at(archivo_log).size() << " bytes instead of " << previo.size();
}

// Reads up to cuantos bytes from descriptor, waiting at most espera_ms for each piece.
std::string lee_hasta(int descriptor, std::size_t cuantos, int espera_ms) {
    std::string leido;
    char trozo[4096];
    pollfd esperado = {descriptor, POLLIN, 0};
    while (leido.size() < cuantos && poll(&esperado, 1, espera_ms) > 0) {
        const ssize_t n = read(descriptor, trozo, std::min(sizeof trozo, cuantos - leido.size()));
        if (n <= 0) break;
        leido.append(trozo, static_cast<std::size_t>(n));
    }
    return leido;
}

// log.pgn is a named pipe read slowly by the test, so the save is caught in the middle of its write
// when SIGTERM arrives; the record still arrives whole, and then the signal ends the program.
TEST(guardado, senal_de_terminacion_espera_al_registro_entero) {
    const fs::path dir = fs::temp_directory_path() / ("nau_guardado_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path tubo = dir / archivo_log;
    ASSERT_EQ(mkfifo(tubo.c_str(), 0600), 0);
    // Held open for reading and writing, the pipe never blocks its opening and keeps a small buffer.
    const int lector = open(tubo.c_str(), O_RDWR);
    ASSERT_GE(lector, 0);
    constexpr int buffer_pequeno = 4096;
    fcntl(lector, F_SETPIPE_SZ, buffer_pequeno);
    escribe_archivo((dir / "entrada").string(), guion_del_registro());

    const pid_t hijo = fork();
    if (hijo == 0) {
        close(lector);
        const int entrada = open((dir / "entrada").c_str(), O_RDONLY);
        const int nulo = open("/dev/null", O_WRONLY);
        if (chdir(dir.c_str()) != 0 || entrada < 0 || nulo < 0) _exit(127);
        dup2(entrada, 0);
        dup2(nulo, 1);
        execl(BINARIO, BINARIO, static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string esperado = texto_del_log({}, respuestas_largas);
    // The first byte shows the save has begun; the rest cannot fit the pipe, so the write is still going.
    std::string recibido = lee_hasta(lector, 1, 30000);
    kill(hijo, SIGTERM);
    usleep(200000);
    recibido += lee_hasta(lector, esperado.size() + 1 - recibido.size(), 2000);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    close(lector);
    fs::remove_all(dir);

    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << "estado " << estado;
    EXPECT_TRUE(recibido == esperado) << "received " << recibido.size() << " bytes of " << esperado.size();
}

}  // namespace
