// Engines speaking the XBoard protocol, version 2: features, new/force, the position by setboard or
// edit mode, level/st/sd, time/otim, usermove, go, result.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "motor_comun.h"

namespace {

// The protocol's pause: after it, features without done=1 are complete.
constexpr auto pausa_features = std::chrono::seconds(2);

// Name and value of each feature of a "feature" line (values may be quoted).
std::vector<std::pair<std::string, std::string>> features_de(const std::string& linea) {
    std::vector<std::pair<std::string, std::string>> v;
    std::size_t i = linea.find("feature") + 7;
    while (i < linea.size()) {
        while (i < linea.size() && std::isspace(static_cast<unsigned char>(linea[i])))
            ++i;
        const std::size_t igual = linea.find('=', i);
        if (i >= linea.size() || igual == std::string::npos) break;
        const std::string nombre = linea.substr(i, igual - i);
        i = igual + 1;
        std::string valor;
        if (i < linea.size() && linea[i] == '"') {
            const std::size_t cierre = linea.find('"', i + 1);
            valor = linea.substr(i + 1, cierre == std::string::npos ? std::string::npos : cierre - i - 1);
            i = cierre == std::string::npos ? linea.size() : cierre + 1;
        } else {
            const std::size_t fin = std::min(linea.find(' ', i), linea.size());
            valor = linea.substr(i, fin - i);
            i = fin;
        }
        v.emplace_back(nombre, valor);
    }
    return v;
}

// Centiseconds for time and otim.
std::string centisegundos(double ms) {
    return std::to_string(std::max<long long>(1, std::llround(ms / 10)));
}

// Base time of a level command: minutes, or minutes:seconds.
std::string base_level(double segundos) {
    const long long s = std::max<long long>(1, std::llround(segundos));
    return std::to_string(s / 60) +
           (s % 60 != 0 ? ":" + std::string(s % 60 < 10 ? "0" : "") + std::to_string(s % 60) : "");
}

std::string numero(double x) {
    std::string t = std::to_string(x);
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t;
}

// A thinking line "ply score time nodes pv...": its score.
std::optional<int> puntuacion_de(const std::vector<std::string>& w) {
    if (w.size() < 4) return std::nullopt;
    std::string ply = w[0];
    while (!ply.empty() && !std::isdigit(static_cast<unsigned char>(ply.back())))
        ply.pop_back();  // some engines write "9." or "9&"
    if (!es_entero(ply) || !es_entero(w[1]) || !es_entero(w[2]) || !es_entero(w[3])) return std::nullopt;
    return std::stoi(w[1]);
}

// Answers the features of a "feature" line and keeps those the runner heeds: the value of done in it
// (0 or 1), 2 for a feature line without done, -1 for any other line.
int atiende_features(motor& m, const std::string& linea) {
    const auto w = palabras(linea);
    if (w.empty() || w[0] != "feature") return -1;
    int done = 2;
    for (const auto& [nombre, valor] : features_de(linea)) {
        if (nombre == "done") done = valor == "1" ? 1 : 0;
        if (nombre == "usermove") m.usermove = valor == "1";
        if (nombre == "setboard") m.setboard = valor == "1";
        // Moves go in coordinates: a wish for SAN is turned down.
        const bool rechazada = nombre == "san" && valor == "1";
        if (!dice(m, (rechazada ? "rejected " : "accepted ") + nombre)) break;
    }
    return done;
}

bool envia_jugada(motor& m, const std::string& jugada) {
    return dice(m, (m.usermove ? "usermove " : "") + jugada);
}

// Sets up a position the engine cannot take by setboard: edit mode from the start position, after
// a first move for Black to be on move.
bool edita(motor& m) {
    const posicion& p = m.inicio;
    if (!mueven_blancas(p) && !envia_jugada(m, "a2a3")) return false;
    if (!dice(m, "edit") || !dice(m, "#")) return false;
    constexpr const char* letras = " PNBRQK";
    for (const int signo : {1, -1}) {
        if (signo < 0 && !dice(m, "c")) return false;
        for (int q = 0; q < casillas; ++q) {
            const int pieza = p.b[q] * signo;
            if (pieza <= 0) continue;
            if (!dice(m, std::string{letras[pieza], letra_columna(q), digito_fila(q)})) return false;
        }
    }
    return dice(m, ".");
}

}  // namespace

bool arranca_xboard(motor& m, std::string& error) {
    const auto arranque = std::chrono::milliseconds(static_cast<long long>(m.ajustes.arranque_s * 1000));
    const auto limite = reloj_real::now() + arranque;
    if (!dice(m, "xboard") || !dice(m, "protover 2")) {
        error = "el motor no acepta ordenes";
        return false;
    }
    // Until the first feature, the engine is reminded every pausa_features: some engines only read
    // what arrived while they were starting once more arrives. An engine that says nothing at all by
    // the limit is taken to have no features.
    bool con_features = false, espera_done = false;
    auto plazo = std::min(limite, reloj_real::now() + pausa_features);
    for (;;) {
        std::string linea;
        const lectura l = oye(m, linea, plazo);
        if (l == lectura::fin) {
            error = "el motor acabo durante el saludo";
            return false;
        }
        if (l == lectura::plazo) {
            if (espera_done) {
                error = "el motor no dijo feature done=1 a tiempo";
                return false;
            }
            if (con_features || reloj_real::now() >= limite) break;
            if (!dice(m, "xboard")) {
                error = "el motor no acepta ordenes";
                return false;
            }
            plazo = std::min(limite, reloj_real::now() + pausa_features);
            continue;
        }
        const int done = atiende_features(m, linea);
        if (done == 1) break;
        if (done == -1) continue;
        // A feature line: done=0 asks for patience until done=1; without done the features end after a pause.
        con_features = true;
        if (done == 0) espera_done = true;
        plazo = espera_done ? reloj_real::now() + arranque : reloj_real::now() + pausa_features;
    }
    for (const auto& [nombre, valor] : m.cfg.opciones) {
        if (!dice(m, "option " + nombre + "=" + valor)) break;
    }
    return true;
}

bool nueva_partida_xboard(motor& m, std::string& error) {
    const control_tiempo& c = m.control;
    bool bien = dice(m, "new") && dice(m, "force") && dice(m, "post") && dice(m, "easy");
    switch (c.clase) {
        case control_tiempo::tipo::reloj:
            bien = bien && dice(m, "level " + std::to_string(c.movimientos) + " " + base_level(c.base) + " " +
                                       numero(c.incremento));
            break;
        case control_tiempo::tipo::fijo:
            // st takes whole seconds; a fraction is given as one move per period, its time sent by time.
            if (c.por_jugada >= 1 && c.por_jugada == std::floor(c.por_jugada)) {
                bien = bien && dice(m, "st " + numero(c.por_jugada));
            } else {
                bien = bien && dice(m, "level 1 " + base_level(c.por_jugada) + " 0");
            }
            break;
        case control_tiempo::tipo::profundidad:
            bien = bien && dice(m, "level 0 60 0") && dice(m, "sd " + std::to_string(c.limite));
            break;
        case control_tiempo::tipo::nodos:
            error = "nodes= solo vale para motores UCI";
            return false;
    }
    if (bien && !(m.inicio.b == inicial))
        bien = m.setboard ? dice(m, "setboard " + fen_de(m.inicio)) : edita(m);
    if (!bien) error = "el motor dejo de leer ordenes";
    return bien;
}

respuesta pide_jugada_xboard(motor& m, const std::vector<std::string>& jugadas, const relojes& r,
                             reloj_real::time_point plazo) {
    respuesta res;
    // In force mode the engine is sent the moves it lacks but the last; then its clock and the last
    // move (or go, on its first turn).
    const std::size_t hasta = m.jugando && !jugadas.empty() ? jugadas.size() - 1 : jugadas.size();
    for (; m.enviadas < hasta; ++m.enviadas) {
        if (!envia_jugada(m, jugadas[m.enviadas])) return res;
    }
    const double propio_ms = tiempo_disponible_ms(r.propio, m.control);
    const bool rival_con_reloj =
        r.control_rival != nullptr && r.control_rival->clase == control_tiempo::tipo::reloj;
    const double rival_ms = rival_con_reloj ? r.rival.restante_ms : propio_ms;
    if (m.control.clase != control_tiempo::tipo::profundidad) {
        if (!dice(m, "time " + centisegundos(propio_ms)) || !dice(m, "otim " + centisegundos(rival_ms)))
            return res;
    }
    const auto t0 = reloj_real::now();
    if (m.enviadas < jugadas.size()) {
        if (!envia_jugada(m, jugadas[m.enviadas++])) return res;
    } else {
        if (!dice(m, "go")) return res;
        m.jugando = true;
    }
    for (std::string linea; oye_respuesta(m, linea, t0, plazo, res);) {
        const auto w = palabras(linea);
        if (w.empty()) continue;
        // "move X", or the first protocol's "My move is : X".
        const bool jugada =
            (w[0] == "move" && w.size() > 1) ||
            (linea.rfind("My move is", 0) == 0 && w.size() >= 4 && w[w.size() - 2].back() == ':');
        if (jugada) {
            res.que = respuesta::estado::jugada;
            res.jugada = w.back();
            ++m.enviadas;  // its own move is part of its game now
            return res;
        }
        if (w[0] == "resign") {
            res.que = respuesta::estado::abandona;
            return res;
        }
        if (w[0].rfind("Illegal", 0) == 0) {  // it refuses a legal move of the game: its rules are broken
            res.que = respuesta::estado::fallo;
            res.detalle = linea;
            return res;
        }
        if (const auto s = puntuacion_de(w)) res.puntuacion = s;
        atiende_features(m, linea);  // late features of an engine slow to start
    }
    return res;
}

void acaba_partida_xboard(motor& m, const std::string& resultado, const std::string& motivo) {
    dice(m, "result " + resultado + " {" + motivo + "}");
}
