// Running a program under test in a directory of its own with a stdin script, and comparing what it left.
#include "transcripcion.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
// GCC 12 warns falsely inside libstdc++'s regex compiler at -O1 with the sanitizers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A fresh, empty directory under the system's temporary folder.
fs::path directorio_nuevo() {
    // mkdtemp overwrites the XXXXXX in place with the unique suffix, so the template has to be a
    // writable string and not a literal.
    std::string plantilla = (fs::temp_directory_path() / "transcripcion-XXXXXX").string();
    char* hecho = mkdtemp(plantilla.data());
    if (hecho == nullptr) throw std::runtime_error("mkdtemp failed");
    return fs::path(hecho);
}

// Reads the regular files of carpeta into a map by bare name, without going into subdirectories. A
// folder that does not exist gives an empty map, which is how a transcript case can do without its
// "antes" folder.
archivos archivos_de(const fs::path& carpeta) {
    archivos leidos;
    if (!fs::is_directory(carpeta)) return leidos;
    for (const auto& entrada : fs::directory_iterator(carpeta))
        if (entrada.is_regular_file())
            leidos[entrada.path().filename().string()] = lee_archivo(entrada.path());
    return leidos;
}

// Child side of the fork: wire the three streams to files and start the program.
[[noreturn]] void arranca_hijo(const std::string& binario, const fs::path& dir, const fs::path& in,
                               const fs::path& out, const fs::path& err, const preparacion& en_el_hijo) {
    // Every failure on this side ends in _exit(127), which leaves without running the exit
    // handlers or flushing the stdio buffers inherited from the test process. The parent sees it
    // as exit status 127.
    if (chdir(dir.c_str()) != 0) _exit(127);
    int fd_in = open(in.c_str(), O_RDONLY);
    int fd_out = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int fd_err = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd_in < 0 || fd_out < 0 || fd_err < 0) _exit(127);
    dup2(fd_in, 0);
    dup2(fd_out, 1);
    dup2(fd_err, 2);
    // The hook comes after the dup2 calls so that a stream it rewires replaces the file, and
    // before execl because nothing of this process image is left afterwards.
    if (en_el_hijo) en_el_hijo();
    execl(binario.c_str(), binario.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

preparacion entrada_desde(const std::string& ruta) {
    // The path is captured by value because the returned function runs later, in the forked child,
    // when the caller's string may be gone.
    return [ruta] {
        const int entrada = open(ruta.c_str(), O_RDONLY);
        if (entrada < 0 || dup2(entrada, 0) < 0) _exit(127);
    };
}

preparacion entrada_con_pausas(const std::vector<tramo>& tramos) {
    return [tramos] {
        // The pipe and the writer are made inside the child, so the writer is a child of the
        // program under test and ejecuta_programa does not wait for it.
        int tubo[2];
        if (pipe(tubo) != 0) _exit(127);
        const pid_t escritor = fork();
        if (escritor < 0) _exit(127);
        if (escritor == 0) {
            // The writer keeps none of the program's streams open, so its output ends with the program.
            const int nulo = open("/dev/null", O_RDWR);
            dup2(nulo, 1);
            dup2(nulo, 2);
            // With its own copy of the read end closed, the writer's next write fails once the
            // program has gone, instead of filling a pipe that nobody empties.
            close(tubo[0]);
            for (const tramo& t : tramos) {
                if (write(tubo[1], t.texto.data(), t.texto.size()) < 0) _exit(1);
                usleep(static_cast<useconds_t>(t.pausa_ms) * 1000);
            }
            _exit(0);
        }
        if (dup2(tubo[0], 0) < 0) _exit(127);
        close(tubo[0]);
        // A pipe reports end of input only when no write end is open anywhere. If the program kept
        // this one, it would wait for ever after the writer's last stretch.
        close(tubo[1]);
    };
}

preparacion entrada_de_ceros() {
    return entrada_desde("/dev/zero");
}

preparacion salida_cerrada() {
    return [] {
        int tubo[2];
        if (pipe(tubo) != 0 || dup2(tubo[1], 1) < 0) _exit(127);
        close(tubo[0]);
        // An ignored signal stays ignored across exec, so the program gets a write error (EPIPE)
        // where SIGPIPE would have killed it.
        signal(SIGPIPE, SIG_IGN);
    };
}

std::string lee_archivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream todo;
    todo << f.rdbuf();
    return todo.str();
}

void escribe_archivo(const std::string& ruta, const std::string& contenido) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << contenido;
}

void prueba_con_carpeta::SetUp() {
    carpeta = directorio_nuevo();
}

void prueba_con_carpeta::TearDown() {
    fs::remove_all(carpeta);
}

escrito_interrumpido lee_tubo_terminando(const std::string& ruta, pid_t hijo) {
    escrito_interrumpido r;
    // Opening a named pipe for reading blocks until hijo opens it for writing. The checks below
    // are EXPECT and not ASSERT, so that after a failure the child is still signalled and reaped.
    const int tubo = open(ruta.c_str(), O_RDONLY);
    EXPECT_GE(tubo, 0) << ruta;
    char trozo[65536];
    ssize_t n = tubo < 0 ? -1 : read(tubo, trozo, 4096);
    EXPECT_GT(n, 0) << "nothing written to " << ruta;
    if (n > 0) r.leido.append(trozo, static_cast<std::size_t>(n));
    kill(hijo, SIGTERM);
    // The pipe is drained before waitpid: a child blocked on a full pipe could not end, and
    // waiting for it first would hang both processes.
    while (tubo >= 0 && (n = read(tubo, trozo, sizeof trozo)) > 0)
        r.leido.append(trozo, static_cast<std::size_t>(n));
    if (tubo >= 0) close(tubo);
    waitpid(hijo, &r.estado, 0);
    return r;
}

ejecucion ejecuta_programa(const std::string& binario, const std::string& entrada, const archivos& previos,
                           std::chrono::milliseconds limite, const preparacion& en_el_hijo) {
    // The streams live beside the working directory, so the program sees only its own files.
    const fs::path base = directorio_nuevo();
    const fs::path dir = base / "trabajo";
    fs::create_directory(dir);
    for (const auto& [nombre, contenido] : previos)
        escribe_archivo((dir / nombre).string(), contenido);
    const fs::path in = base / "stdin", out = base / "stdout", err = base / "stderr";
    // The whole script is on disk before the fork. With files for all three streams, neither
    // process can block on a full pipe while the parent only polls.
    escribe_archivo(in.string(), entrada);

    ejecucion hecha;
    const pid_t hijo = fork();
    // The path is made absolute before arranca_hijo changes directory; a relative one would be
    // looked up under "trabajo".
    if (hijo == 0) arranca_hijo(fs::absolute(binario).string(), dir, in, out, err, en_el_hijo);

    const auto fin = std::chrono::steady_clock::now() + limite;
    int estado = 0;
    struct rusage uso {};
    // With WNOHANG, wait4 returns 0 while the child still runs. Once it ends, the same call reaps
    // it and fills in both its status and its resource usage.
    while (wait4(hijo, &estado, WNOHANG, &uso) == 0) {
        if (std::chrono::steady_clock::now() > fin) {
            kill(hijo, SIGKILL);
            // This second wait blocks until the killed child is reaped. Such a run reports
            // expirado true, senal 9 and estado still -1.
            wait4(hijo, &estado, 0, &uso);
            hecha.expirado = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    hecha.memoria_maxima_kb = uso.ru_maxrss;
    if (WIFEXITED(estado)) hecha.estado = WEXITSTATUS(estado);
    if (WIFSIGNALED(estado)) hecha.senal = WTERMSIG(estado);

    // All results are read into memory before remove_all deletes the directory they live in.
    hecha.salida = lee_archivo(out.string());
    hecha.errores = lee_archivo(err.string());
    hecha.dejados = archivos_de(dir);
    fs::remove_all(base);
    return hecha;
}

std::string diferencias(const std::string& esperado, const std::string& obtenido) {
    const fs::path base = directorio_nuevo();
    escribe_archivo((base / "esperado").string(), esperado);
    escribe_archivo((base / "obtenido").string(), obtenido);
    // Running diff from inside the directory keeps the random temporary path out of its headers,
    // and --text makes it show the lines even when the output holds binary bytes.
    const std::string orden = "cd '" + base.string() + "' && diff -u --text esperado obtenido 2>&1";
    std::string texto;
    if (FILE* tubo = popen(orden.c_str(), "r")) {
        char trozo[4096];
        size_t leidos;
        while ((leidos = fread(trozo, 1, sizeof trozo, tubo)) > 0)
            texto.append(trozo, leidos);
        pclose(tubo);
    }
    fs::remove_all(base);
    return texto;
}

std::string sin_mascara(const std::string& texto) {
    return texto;
}

std::string enmascara_con(const std::string& texto, const std::string& patron, const std::string& marca) {
    const std::regex expresion(patron);
    std::string resultado;
    std::istringstream lineas(texto);
    std::string linea;
    while (std::getline(lineas, linea)) {
        resultado += std::regex_replace(linea, expresion, marca);
        // getline reaches eof only on a last line without a newline, so "a\nb" does not gain one
        // at the end.
        if (!lineas.eof()) resultado += '\n';
    }
    if (!texto.empty() && texto.back() == '\n' && (resultado.empty() || resultado.back() != '\n'))
        resultado += '\n';
    return resultado;
}

std::vector<std::string> casos_en(const std::string& carpeta) {
    std::vector<std::string> casos;
    if (!fs::is_directory(carpeta)) return casos;
    for (const auto& entrada : fs::directory_iterator(carpeta))
        if (entrada.is_directory()) casos.push_back(entrada.path().string());
    // directory_iterator gives no fixed order; sorting keeps the order of the cases the same from
    // run to run.
    std::sort(casos.begin(), casos.end());
    return casos;
}

std::string nombre_de_caso(const ::testing::TestParamInfo<std::string>& info) {
    // GoogleTest accepts only letters, digits and underscores here: a directory "mate-en-2"
    // becomes "mate_en_2".
    std::string nombre = fs::path(info.param).filename().string();
    for (char& c : nombre)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return nombre;
}

::testing::AssertionResult comprueba_caso(const std::string& binario, const std::string& carpeta_caso,
                                          const enmascarado& mascara) {
    const fs::path caso(carpeta_caso);
    if (!fs::exists(caso / "entrada")) return ::testing::AssertionFailure() << "falta " << (caso / "entrada");
    const ejecucion hecha =
        ejecuta_programa(binario, lee_archivo((caso / "entrada").string()), archivos_de(caso / "antes"));

    const char* actualiza = std::getenv("ACTUALIZA_TRANSCRIPCIONES");
    if (actualiza != nullptr && std::string(actualiza) == "1") {
        // The raw output is stored, unmasked, since the mask is applied to both sides at
        // comparison time. The checks below still run after a rewrite, so a bad exit status or
        // text on stderr fails the case even then.
        escribe_archivo((caso / "salida").string(), hecha.salida);
        if (fs::is_directory(caso / "despues")) {
            // The old expected files go first, so that one the program no longer leaves does not
            // stay behind as expected.
            for (const auto& [nombre, _] : archivos_de(caso / "despues"))
                fs::remove(caso / "despues" / nombre);
            for (const auto& [nombre, contenido] : hecha.dejados)
                escribe_archivo((caso / "despues" / nombre).string(), contenido);
        }
    }

    // Each check adds its text to fallo without returning, so one failed run reports every
    // difference at once.
    auto fallo = ::testing::AssertionFailure();
    bool bien = true;
    if (hecha.expirado || hecha.estado != 0) {
        bien = false;
        fallo << "el programa no acabo con estado 0 (estado " << hecha.estado << ", senal " << hecha.senal
              << (hecha.expirado ? ", tiempo agotado" : "") << ")\n";
    }
    if (!hecha.errores.empty()) {
        bien = false;
        fallo << "salida de errores:\n" << hecha.errores << "\n";
    }
    const std::string esperada = mascara(lee_archivo((caso / "salida").string()));
    const std::string obtenida = mascara(hecha.salida);
    if (esperada != obtenida) {
        bien = false;
        fallo << "stdout distinto en " << carpeta_caso << ":\n" << diferencias(esperada, obtenida);
    }
    if (fs::is_directory(caso / "despues")) {
        const archivos esperados = archivos_de(caso / "despues");
        for (const auto& [nombre, contenido] : esperados) {
            auto dejado = hecha.dejados.find(nombre);
            if (dejado == hecha.dejados.end()) {
                bien = false;
                fallo << "no dejo el archivo " << nombre << "\n";
            } else if (dejado->second != contenido) {
                bien = false;
                fallo << "archivo " << nombre << " distinto:\n" << diferencias(contenido, dejado->second);
            }
        }
        // The loop above finds missing or changed files; this one finds those left without being
        // listed.
        for (const auto& [nombre, _] : hecha.dejados)
            if (!esperados.count(nombre)) {
                bien = false;
                fallo << "dejo un archivo inesperado " << nombre << "\n";
            }
    }
    if (bien) return ::testing::AssertionSuccess();
    return fallo;
}
