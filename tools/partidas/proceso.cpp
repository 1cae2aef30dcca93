// Engines as child processes: fork and exec with pipes, line reads with a deadline, clean kills.
#include "proceso.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The limit is tested only while no newline has arrived, so a line whose end comes with the read
// that crosses it is still returned whole.
constexpr std::size_t linea_maxima = 64 * 1024;  // longer lines are cut: garbage must not fill memory
constexpr int estado_exec_fallido = 127;

// Children alive now, for the signal handler to kill (0 marks a free slot).
std::array<std::atomic<pid_t>, 512> hijos{};

// Swaps 0 for pid in one atomic step, so two threads cannot claim the same slot. libre is set anew
// for each slot because a failed exchange overwrites it with the value found there.
void registra(pid_t pid) {
    for (auto& h : hijos) {
        pid_t libre = 0;
        if (h.compare_exchange_strong(libre, pid)) return;
    }
}

void olvida(pid_t pid) {
    for (auto& h : hijos) {
        pid_t esta = pid;
        if (h.compare_exchange_strong(esta, 0)) return;
    }
}

// Inside a signal handler locks and allocation are barred, so this only loads atomics and calls
// kill and _exit, which runs no destructors. SIGINT, number 2, gives exit status 130.
extern "C" void al_interrumpir(int senal) {
    for (auto& h : hijos) {
        const pid_t pid = h.load();
        if (pid > 0) kill(pid, SIGKILL);
    }
    _exit(128 + senal);
}

// Path of an executable: as given when it names a directory, otherwise the first match along PATH.
std::string busca_ejecutable(const std::string& nombre) {
    if (nombre.find('/') != std::string::npos) return access(nombre.c_str(), X_OK) == 0 ? nombre : "";
    const char* path = std::getenv("PATH");
    const std::string lugares = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t inicio = 0;
    // The bound is inclusive so that an empty last entry is visited: with "/usr/bin:" the second
    // pass starts at 9, the length, and looks in ".", since an empty PATH entry means the current
    // directory.
    while (inicio <= lugares.size()) {
        std::size_t fin = lugares.find(':', inicio);
        if (fin == std::string::npos) fin = lugares.size();
        const std::string dir = lugares.substr(inicio, fin - inicio);
        const std::string candidato = (dir.empty() ? "." : dir) + "/" + nombre;
        if (access(candidato.c_str(), X_OK) == 0) return candidato;
        inicio = fin + 1;
    }
    return "";
}

// Leaving -1 behind makes a second call harmless; the number might by then belong to another open
// file.
void cierra(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

// With no wait, a child still running is killed at once; for an orderly exit, call termina with a
// longer wait first.
proceso::~proceso() {
    termina(*this, std::chrono::milliseconds(0));
}

// p must not hold a running child, as its pid and descriptors are overwritten. True means that
// fork worked: when chdir or execv fails, the child exits with 127 and lee_linea later reports
// lectura::fin.
bool lanza(proceso& p, const std::vector<std::string>& argv, const std::string& dir, bool ver_errores,
           std::string& error) {
    if (argv.empty()) {
        error = "falta la orden del motor";
        return false;
    }
    const std::string ruta = busca_ejecutable(argv[0]);
    if (ruta.empty()) {
        error = "no se puede ejecutar " + argv[0];
        return false;
    }
    // Everything the child needs is prepared before fork: after it, only async-signal-safe calls.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int a_hijo[2], de_hijo[2];
    // Without O_CLOEXEC an engine started later would inherit these ends and hold the pipe open,
    // hiding its end of file. The dup2 copies made in the child do not carry the flag.
    if (pipe2(a_hijo, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (pipe2(de_hijo, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        close(a_hijo[0]);
        close(a_hijo[1]);
        return false;
    }
    const int nulo = ver_errores ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t padre = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // The engine dies with the runner, however the runner ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the runner died between fork and prctl, no death signal would ever come; a changed
        // parent pid reveals it.
        if (getppid() != padre) _exit(estado_exec_fallido);
        // An ignored signal stays ignored across exec, so the runner's SIG_IGN would otherwise
        // pass to the engine.
        signal(SIGPIPE, SIG_DFL);
        dup2(a_hijo[0], STDIN_FILENO);
        dup2(de_hijo[1], STDOUT_FILENO);
        if (nulo >= 0) dup2(nulo, STDERR_FILENO);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(estado_exec_fallido);
        execv(ruta.c_str(), args.data());
        _exit(estado_exec_fallido);
    }
    if (nulo >= 0) close(nulo);
    close(a_hijo[0]);
    // While the runner kept this write end open, read would never report that the child had closed
    // its output.
    close(de_hijo[1]);
    if (pid < 0) {
        error = std::strerror(errno);
        close(a_hijo[1]);
        close(de_hijo[0]);
        return false;
    }
    registra(pid);
    p.pid = pid;
    p.entrada = a_hijo[1];
    p.salida = de_hijo[0];
    p.pendiente.clear();
    p.descartando = false;
    p.fin = false;
    return true;
}

bool escribe_linea(proceso& p, const std::string& linea) {
    if (p.entrada < 0) return false;
    const std::string texto = linea + "\n";
    std::size_t hecho = 0;
    while (hecho < texto.size()) {
        // A pipe may take only part of the text, so hecho marks where to resume. With SIGPIPE
        // ignored, a child that has gone gives an error here.
        const ssize_t n = write(p.entrada, texto.data() + hecho, texto.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        hecho += static_cast<std::size_t>(n);
    }
    return true;
}

// Lines already in pendiente are returned even after plazo; the deadline counts only when more
// bytes are needed. linea is meaningful only with lectura::linea, since dropped text passes
// through it too.
lectura lee_linea(proceso& p, std::string& linea, reloj_real::time_point plazo) {
    for (;;) {
        const auto nl = p.pendiente.find('\n');
        if (nl != std::string::npos) {
            const bool descartada = p.descartando;
            linea = p.pendiente.substr(0, nl);
            p.pendiente.erase(0, nl + 1);
            p.descartando = false;
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            if (!descartada) return lectura::linea;
            continue;
        }
        if (p.pendiente.size() > linea_maxima) {
            // The start of an endless line is handed over; the rest up to its end is dropped.
            const bool descartada = p.descartando;
            linea = p.pendiente.substr(0, linea_maxima);
            p.pendiente.clear();
            p.descartando = true;
            if (!descartada) return lectura::linea;
        }
        if (p.fin || p.salida < 0) {
            // A last line with no newline is handed over once; the next call finds pendiente empty
            // and returns lectura::fin.
            if (!p.pendiente.empty() && !p.descartando) {
                linea = p.pendiente;
                p.pendiente.clear();
                return lectura::linea;
            }
            return lectura::fin;
        }
        // Rounding up keeps a remainder of 0.4 ms as 1, so the wait does not end before plazo.
        const auto falta = std::chrono::ceil<std::chrono::milliseconds>(plazo - reloj_real::now()).count();
        if (falta <= 0) return lectura::plazo;
        pollfd pfd{p.salida, POLLIN, 0};
        const int r = poll(&pfd, 1, static_cast<int>(std::min<long long>(falta, 1000)));
        if (r < 0 && errno != EINTR) {
            p.fin = true;
            continue;
        }
        if (r <= 0) continue;
        char bufer[4096];
        const ssize_t n = read(p.salida, bufer, sizeof bufer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            p.fin = true;
            continue;
        }
        p.pendiente.append(bufer, static_cast<std::size_t>(n));
    }
}

// Closing the input first lets an engine that reads to end of file leave by itself. A second call
// does nothing more, as pid and both descriptors are then -1.
void termina(proceso& p, std::chrono::milliseconds espera) {
    cierra(p.entrada);
    if (p.pid > 0) {
        const auto plazo = reloj_real::now() + espera;
        int estado = 0;
        pid_t r = waitpid(p.pid, &estado, WNOHANG);
        while (r == 0 && reloj_real::now() < plazo) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            r = waitpid(p.pid, &estado, WNOHANG);
        }
        if (r == 0) {
            kill(p.pid, SIGKILL);
            waitpid(p.pid, &estado, 0);
        }
        olvida(p.pid);
        p.pid = -1;
    }
    cierra(p.salida);
    p.fin = true;
}

void instala_senales() {
    signal(SIGPIPE, SIG_IGN);
    struct sigaction accion {};
    accion.sa_handler = al_interrumpir;
    sigemptyset(&accion.sa_mask);
    for (const int senal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(senal, &accion, nullptr);
}

void anade_juegos_al_path() {
    const char* path = std::getenv("PATH");
    std::string lugares = path != nullptr ? path : "/usr/bin:/bin";
    // The added colons make only a whole entry match, first and last included; "/usr/games2" does
    // not count.
    if ((":" + lugares + ":").find(":/usr/games:") == std::string::npos) lugares += ":/usr/games";
    setenv("PATH", lugares.c_str(), 1);
}
