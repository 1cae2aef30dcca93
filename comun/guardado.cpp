// Appending a whole text to a file: termination signals wait, and a failed write is undone.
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

// Opens ruta for appending, creating it when missing; tells whether it was created.
int abre_para_anadir(const std::string& ruta, bool& creado) {
    creado = false;
    const int descriptor = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descriptor >= 0 || errno != ENOENT) return descriptor;
    const int nuevo =
        ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_CREAT | O_EXCL, permisos_nuevo);
    if (nuevo >= 0) {
        creado = true;
        return nuevo;
    }
    // Somebody else created it in between: it is appended to as found.
    return errno == EEXIST ? ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC) : nuevo;
}

// True when the file of largo bytes at ruta ends in another byte than a newline.
bool falta_salto_final(const std::string& ruta, off_t largo) {
    if (largo <= 0) return false;
    const int descriptor = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    char ultimo = '\n';
    const bool falta = ::pread(descriptor, &ultimo, 1, largo - 1) == 1 && ultimo != '\n';
    ::close(descriptor);
    return falta;
}

// Writes all of texto to descriptor across partial writes and interruptions; false when a write fails.
bool escribe_todo(int descriptor, std::string_view texto) {
    std::size_t escritos = 0;
    while (escritos < texto.size()) {
        const ssize_t hecho = ::write(descriptor, texto.data() + escritos, texto.size() - escritos);
        if (hecho < 0 && errno == EINTR) continue;
        if (hecho <= 0) return false;
        escritos += static_cast<std::size_t>(hecho);
    }
    return true;
}

// Cuts the regular file open on descriptor back to largo bytes.
void corta(int descriptor, off_t largo) {
    while (::ftruncate(descriptor, largo) != 0 && errno == EINTR) {
    }
}

// Appends texto to the open file, ending a cut last line first when asked; a write that fails part-way
// is cut back off a regular file. Sets datos to the file as it was before.
bool anade_o_deja_como_estaba(int descriptor, const std::string& ruta, std::string_view texto,
                              linea_cortada ultima, struct stat& datos) {
    if (::fstat(descriptor, &datos) != 0) return false;
    const bool regular = S_ISREG(datos.st_mode);
    bool escrito = false;
    if (ultima == linea_cortada::se_acaba && !texto.empty() && regular &&
        falta_salto_final(ruta, datos.st_size)) {
        std::string con_salto = "\n";
        con_salto += texto;
        escrito = escribe_todo(descriptor, con_salto);
    } else {
        escrito = escribe_todo(descriptor, texto);
    }
    if (!escrito && regular) corta(descriptor, datos.st_size);
    return escrito;
}

// After a close that failed, the file at ruta is cut back to its earlier size when it is still the
// same regular file: what the failed close lost may have reached it in part.
void deja_como_estaba(const std::string& ruta, const struct stat& antes) {
    struct stat ahora {};
    if (!S_ISREG(antes.st_mode) || ::stat(ruta.c_str(), &ahora) != 0) return;
    if (ahora.st_dev != antes.st_dev || ahora.st_ino != antes.st_ino) return;
    while (::truncate(ruta.c_str(), antes.st_size) != 0 && errno == EINTR) {
    }
}

}  // namespace

bool anade_entero(const std::string& ruta, std::string_view texto, linea_cortada ultima) {
    // Termination signals stay pending until the file is whole again, then act as usual.
    const sigset_t retenidas = senales_de_terminacion();
    sigset_t anteriores;
    sigprocmask(SIG_BLOCK, &retenidas, &anteriores);
    // Past a file size limit a write then fails with an error instead of ending the program.
    struct sigaction ignorar {};
    struct sigaction limite_antes {};
    ignorar.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignorar, &limite_antes);

    bool creado = false;
    bool hecho = false;
    const int descriptor = abre_para_anadir(ruta, creado);
    if (descriptor >= 0) {
        struct stat antes {};
        hecho = anade_o_deja_como_estaba(descriptor, ruta, texto, ultima, antes);
        if (::close(descriptor) != 0 && hecho) {
            hecho = false;
            if (!creado) deja_como_estaba(ruta, antes);
        }
        if (!hecho && creado) ::unlink(ruta.c_str());
    }

    sigaction(SIGXFSZ, &limite_antes, nullptr);
    sigprocmask(SIG_SETMASK, &anteriores, nullptr);
    return hecho;
}
