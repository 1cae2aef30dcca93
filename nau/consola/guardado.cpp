// Appending a whole text to a file: termination signals wait, and a failed write is cut back off.
#include "guardado.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Permissions of a new file before the umask, as any program creating a text file asks.
constexpr mode_t permisos_nuevo = 0666;

// The signals that end the program from its terminal or from outside.
sigset_t senales_de_terminacion() {
    sigset_t senales;
    sigemptyset(&senales);
    for (const int senal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&senales, senal);
    return senales;
}

// Writes all of texto to descriptor across partial writes and interruptions; false when a write fails.
bool escribe_todo(int descriptor, const std::string& texto) {
    std::size_t escritos = 0;
    while (escritos < texto.size()) {
        const ssize_t hecho = write(descriptor, texto.data() + escritos, texto.size() - escritos);
        if (hecho < 0 && errno == EINTR) continue;
        if (hecho <= 0) return false;
        escritos += static_cast<std::size_t>(hecho);
    }
    return true;
}

// Opens ruta for appending, creating it when missing; tells whether it was created.
int abre_para_anadir(const std::string& ruta, bool& creado) {
    creado = false;
    const int descriptor = open(ruta.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descriptor >= 0 || errno != ENOENT) return descriptor;
    creado = true;
    return open(ruta.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_CREAT | O_EXCL, permisos_nuevo);
}

// Appends texto to the open file, cutting it back to its earlier size when the write fails part-way.
bool anade_o_deja_como_estaba(int descriptor, const std::string& texto) {
    struct stat datos {};
    if (fstat(descriptor, &datos) != 0) return false;
    if (escribe_todo(descriptor, texto)) return true;
    // A failed cut leaves nothing better to do; the save is reported as failed either way.
    [[maybe_unused]] const int cortado = ftruncate(descriptor, datos.st_size);
    return false;
}

}  // namespace

bool anade_entero(const std::string& ruta, const std::string& texto) {
    // Termination signals stay pending until the file is whole again, then act as usual.
    const sigset_t retenidas = senales_de_terminacion();
    sigset_t anteriores;
    sigprocmask(SIG_BLOCK, &retenidas, &anteriores);
    bool creado = false;
    bool hecho = false;
    const int descriptor = abre_para_anadir(ruta, creado);
    if (descriptor >= 0) {
        hecho = anade_o_deja_como_estaba(descriptor, texto);
        if (close(descriptor) != 0) hecho = false;
        if (!hecho && creado) unlink(ruta.c_str());
    }
    sigprocmask(SIG_SETMASK, &anteriores, nullptr);
    return hecho;
}
