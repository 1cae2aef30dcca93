// Engines as child processes: started from an argv with no shell, spoken to through pipes line by
// line, read with a deadline, and killed when done or when the runner is interrupted.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

using reloj_real = std::chrono::steady_clock;

// A running child: its pid, the pipe to its standard input and the one from its standard output.
struct proceso {
    pid_t pid = -1;
    int entrada = -1;
    int salida = -1;
    std::string pendiente;     // bytes read past the last whole line
    bool descartando = false;  // dropping the rest of a line that was too long
    bool fin = false;          // its standard output has closed

    proceso() = default;
    proceso(const proceso&) = delete;
    proceso& operator=(const proceso&) = delete;
    ~proceso();
};

// Starts argv[0] with its arguments in directory dir (the current one when empty), its standard error
// shown or thrown away; false with a message in error when it cannot be started.
bool lanza(proceso& p, const std::vector<std::string>& argv, const std::string& dir, bool ver_errores,
           std::string& error);

// Writes one line to the child; false when it can no longer be written (the child has gone).
bool escribe_linea(proceso& p, const std::string& linea);

// What waiting for a line of the child gave.
enum class lectura { linea, fin, plazo };

// Reads the next line (without its end) before plazo; lectura::fin when the child closed its output.
lectura lee_linea(proceso& p, std::string& linea, reloj_real::time_point plazo);

// Closes the child's input, gives it espera to exit by itself, kills it after that and reaps it.
void termina(proceso& p, std::chrono::milliseconds espera);

// Ignores SIGPIPE (a dead engine is seen by its pipe) and makes SIGINT, SIGTERM and SIGHUP kill every
// running child before the runner exits.
void instala_senales();

// Appends /usr/games, where Debian's chess engines live, to PATH for the runner and its engines (some
// are scripts that start the others by name); called before any thread starts.
void anade_juegos_al_path();
