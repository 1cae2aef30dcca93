// Running a console program as a user meets it: a stdin script in, its stdout and files out.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Files of a directory by name (no subdirectories): name -> whole content.
using archivos = std::map<std::string, std::string>;

// What one run of a program left behind.
struct ejecucion {
    std::string salida;          // everything written to stdout
    std::string errores;         // everything written to stderr (sanitizer reports land here)
    archivos dejados;            // the files in its working directory after the run
    int estado = -1;             // exit status, or -1 when it did not exit normally
    int senal = 0;               // the signal that ended it, 0 when it exited
    bool expirado = false;       // killed because it ran past the time limit
    long memoria_maxima_kb = 0;  // the most memory it held at once (maximum resident set)
};

// Extra set-up made in the child just before the program starts (limits, signal dispositions, other
// streams); it runs after the three streams are wired, so it may rewire them.
using preparacion = std::function<void()>;

// Runs binario in a fresh temporary directory holding previos, with entrada as its whole stdin.
ejecucion ejecuta_programa(const std::string& binario, const std::string& entrada,
                           const archivos& previos = {},
                           std::chrono::milliseconds limite = std::chrono::seconds(60),
                           const preparacion& en_el_hijo = {});

// Child set-up: standard input is the file at ruta instead of the script, for inputs too large to hold.
preparacion entrada_desde(const std::string& ruta);

// One stretch of a timed standard input: text written at once, then a pause before the next stretch.
struct tramo {
    std::string texto;
    int pausa_ms;
};

// Child set-up: standard input is a pipe that a helper process fills stretch by stretch, pausing between
// them, and closes after the last pause: a user or a GUI that types at its own pace.
preparacion entrada_con_pausas(const std::vector<tramo>& tramos);

// Child set-up: standard input is /dev/zero, a line that never ends (the run ends at its time limit).
preparacion entrada_de_ceros();

// Child set-up: standard output is a pipe that nobody reads any more and SIGPIPE is ignored, so every
// write to it fails.
preparacion salida_cerrada();

// Whole content of a file, empty when it cannot be read.
std::string lee_archivo(const std::string& ruta);

// Writes contenido to ruta, replacing it.
void escribe_archivo(const std::string& ruta, const std::string& contenido);

// A fixture that gives each test a fresh, empty directory of its own (carpeta), removed after the test.
class prueba_con_carpeta : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path carpeta;
};

// What a child process wrote to a named pipe, read while a signal to end it arrived mid-write.
struct escrito_interrumpido {
    std::string leido;  // every byte read from the pipe
    int estado = 0;     // the child's wait status
};

// Reads the first bytes that child hijo writes to the named pipe ruta, sends hijo SIGTERM, reads the
// rest until hijo closes the pipe, and waits for hijo to end.
escrito_interrumpido lee_tubo_terminando(const std::string& ruta, pid_t hijo);

// Unified diff of two texts, labelled "esperado" and "obtenido".
std::string diferencias(const std::string& esperado, const std::string& obtenido);

// Rule that replaces the run-dependent figures (timings) of a program's output by a fixed mark.
using enmascarado = std::function<std::string(const std::string&)>;

// The identity rule, for programs that print no timing.
std::string sin_mascara(const std::string& texto);

// Replaces every match of patron by marca (a std::regex in ECMAScript syntax, applied line by line).
std::string enmascara_con(const std::string& texto, const std::string& patron, const std::string& marca);

// Subdirectories of carpeta, one per transcript case, sorted by name.
std::vector<std::string> casos_en(const std::string& carpeta);

// Test name of a case directory: its last component with every other character than [A-Za-z0-9] as '_'.
std::string nombre_de_caso(const ::testing::TestParamInfo<std::string>& info);

// Runs the transcript case in carpeta_caso against binario and compares, after masking both sides:
//   entrada        the stdin script (required)
//   salida         the expected stdout (required)
//   antes/NAME     files placed in the working directory first (optional)
//   despues/NAME   files expected in the working directory afterwards (optional; when the folder
//                  exists, every file left must be listed and equal)
// The run must end by itself with status 0 and nothing on stderr.
// With ACTUALIZA_TRANSCRIPCIONES=1 in the environment the expected files are rewritten from the run
// instead (review the diff before committing it).
::testing::AssertionResult comprueba_caso(const std::string& binario, const std::string& carpeta_caso,
                                          const enmascarado& mascara);
