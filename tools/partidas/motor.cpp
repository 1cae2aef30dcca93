// Engines the runner plays: start, greeting, games and closing, dispatched to the engine's protocol.
#include "motor.h"

#include <iostream>
#include <mutex>
#include <sstream>

#include "motor_comun.h"

namespace {

// Held for the whole of one trace line, which is written in several pieces; without it two games'
// lines could interleave.
std::mutex cerrojo_traza;  // lines of engines playing at once do not mix
// Zero of the trace's time stamps: taken once as the program initialises, so the milliseconds of
// different engines compare directly.
const auto arranque_traza = reloj_real::now();

void traza(const motor& m, const char* sentido, const std::string& linea) {
    if (!m.ajustes.depurar) return;
    std::lock_guard cerrojo(cerrojo_traza);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(reloj_real::now() - arranque_traza);
    std::cerr << ms.count() << " " << m.cfg.nombre << sentido << linea << std::endl;
}

}  // namespace

// The trace is written before the line is sent, so a line that could not be delivered still shows
// in it; the return value alone tells whether it went out.
bool dice(motor& m, const std::string& linea) {
    traza(m, " < ", linea);
    return escribe_linea(m.p, linea);
}

lectura oye(motor& m, std::string& linea, reloj_real::time_point plazo) {
    const lectura l = lee_linea(m.p, linea, plazo);
    if (l == lectura::linea) traza(m, " > ", linea);
    if (l == lectura::fin) traza(m, " > ", "(fin de la salida)");
    return l;
}

// res.ms is set whatever the outcome, so after a timeout or an ended output it holds the time
// waited. res.que is touched on failure alone: on true the caller still has to decide what the
// line means.
bool oye_respuesta(motor& m, std::string& linea, reloj_real::time_point t0, reloj_real::time_point plazo,
                   respuesta& res) {
    const lectura l = oye(m, linea, plazo);
    res.ms = std::chrono::duration<double, std::milli>(reloj_real::now() - t0).count();
    if (l == lectura::linea) return true;
    res.que = l == lectura::plazo ? respuesta::estado::plazo : respuesta::estado::fin;
    return false;
}

std::vector<std::string> palabras(const std::string& linea) {
    std::istringstream in(linea);
    std::vector<std::string> v;
    for (std::string w; in >> w;)
        v.push_back(w);
    return v;
}

bool es_entero(const std::string& texto) {
    // Skips one leading sign: in "-15" the digits start at 1, and a lone "-" then fails because no
    // digit follows.
    const std::size_t desde = !texto.empty() && (texto[0] == '-' || texto[0] == '+') ? 1 : 0;
    // Nine digits reach 999999999, which fits a 32-bit int, so callers can pass an accepted text
    // to std::stoi without overflow.
    return texto.size() > desde && texto.size() - desde <= 9 &&
           texto.find_first_not_of("0123456789", desde) == std::string::npos;
}

bool arranca(motor& m, std::string& error) {
    if (!lanza(m.p, m.cfg.argv, m.cfg.dir, m.ajustes.ver_errores, error)) return false;
    return m.cfg.proto == protocolo::uci ? arranca_uci(m, error) : arranca_xboard(m, error);
}

bool nueva_partida(motor& m, const posicion& inicio, const control_tiempo& c, std::string& error) {
    // The protocol half called below reads inicio and control from m, so they are stored first.
    // With enviadas at 0 and jugando false, the first XBoard request sends the move list from its
    // beginning and then go.
    m.inicio = inicio;
    m.control = c;
    m.enviadas = 0;
    m.jugando = false;
    return m.cfg.proto == protocolo::uci ? nueva_partida_uci(m, error) : nueva_partida_xboard(m, error);
}

respuesta pide_jugada(motor& m, const std::vector<std::string>& jugadas, const relojes& r,
                      reloj_real::time_point plazo) {
    return m.cfg.proto == protocolo::uci ? pide_jugada_uci(m, jugadas, r, plazo)
                                         : pide_jugada_xboard(m, jugadas, r, plazo);
}

void acaba_partida(motor& m, const std::string& resultado, const std::string& motivo) {
    // UCI has no command for a result, so a UCI engine is told nothing here.
    if (m.cfg.proto == protocolo::xboard) acaba_partida_xboard(m, resultado, motivo);
}

void cierra(motor& m) {
    // No process is held, as when the engine was not started: there is nothing to tell or to end.
    if (m.p.pid <= 0) return;
    // The result is ignored on purpose: termina follows whether or not the engine could still read
    // the command.
    dice(m, "quit");
    termina(m.p, std::chrono::milliseconds(300));
}
