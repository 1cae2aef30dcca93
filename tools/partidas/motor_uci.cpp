// Engines speaking UCI: uci/uciok, options, isready, positions with their moves, go with the clocks.
#include <algorithm>
#include <cmath>

#include "motor_comun.h"

namespace {

// Waits for a line that starts with palabra; false on the engine's end or at plazo.
bool espera(motor& m, const std::string& palabra, reloj_real::time_point plazo, std::string& error) {
    std::string linea;
    for (;;) {
        // plazo is a fixed moment, not a wait per line, so an engine that keeps printing other
        // lines cannot extend it.
        const lectura l = oye(m, linea, plazo);
        if (l == lectura::fin) {
            error = "el motor acabo antes de decir " + palabra;
            return false;
        }
        if (l == lectura::plazo) {
            error = "el motor no dijo " + palabra + " a tiempo";
            return false;
        }
        // Compares the first word alone. Other lines, such as the id and option lines before
        // uciok, are read and dropped.
        const auto w = palabras(linea);
        if (!w.empty() && w[0] == palabra) return true;
    }
}

reloj_real::time_point plazo_arranque(const motor& m) {
    // Converted to whole milliseconds, so fractions of a second count: 0.5 gives 500.
    return reloj_real::now() + std::chrono::milliseconds(static_cast<long long>(m.ajustes.arranque_s * 1000));
}

std::string milisegundos(double ms) {
    // At least 1: a clock that has run down to zero or below is still sent as a positive number,
    // and 0.3 ms becomes 1 rather than 0.
    return std::to_string(std::max<long long>(1, std::llround(ms)));
}

// The score of an info line, centipawns for the side to move, if it has one.
std::optional<int> puntuacion_de(const std::vector<std::string>& w) {
    for (std::size_t i = 0; i + 2 < w.size(); ++i) {
        // es_entero comes before std::stoi, which would throw on a text that is no number. A
        // "score" followed by something else is passed over and the search goes on.
        if (w[i] != "score" || !es_entero(w[i + 2])) continue;
        const int valor = std::stoi(w[i + 2]);
        if (w[i + 1] == "cp") return valor;
        if (w[i + 1] == "mate") return valor > 0 ? puntuacion_mate - valor : -puntuacion_mate - valor;
    }
    return std::nullopt;
}

std::string orden_go(const motor& m, const relojes& r, bool blancas) {
    // The three limits without a clock return at once; only the clock case leaves the switch and
    // needs both sides' times.
    const control_tiempo& c = m.control;
    switch (c.clase) {
        case control_tiempo::tipo::fijo:
            return "go movetime " + milisegundos(c.por_jugada * 1000);
        case control_tiempo::tipo::nodos:
            return "go nodes " + std::to_string(c.limite);
        case control_tiempo::tipo::profundidad:
            return "go depth " + std::to_string(c.limite);
        case control_tiempo::tipo::reloj:
            break;
    }
    // An opponent without a clock is shown the engine's own.
    const bool rival_con_reloj =
        r.control_rival != nullptr && r.control_rival->clase == control_tiempo::tipo::reloj;
    const double rival_ms = rival_con_reloj ? r.rival.restante_ms : r.propio.restante_ms;
    const double rival_inc = rival_con_reloj ? r.control_rival->incremento : c.incremento;
    // UCI names clocks by colour while r names them by owner. With Black to move, 60000 ms of its
    // own and 45000 for the rival, this gives wtime 45000 btime 60000.
    const double w = blancas ? r.propio.restante_ms : rival_ms, b = blancas ? rival_ms : r.propio.restante_ms;
    const double wi = blancas ? c.incremento : rival_inc, bi = blancas ? rival_inc : c.incremento;
    std::string go = "go wtime " + milisegundos(w) + " btime " + milisegundos(b);
    // Increments are kept in seconds and the clocks in milliseconds, hence the factor: 0.1 is sent
    // as 100. With no increment on either side both words are left out.
    if (wi > 0 || bi > 0) go += " winc " + milisegundos(wi * 1000) + " binc " + milisegundos(bi * 1000);
    if (c.movimientos > 0) go += " movestogo " + std::to_string(movs_hasta_control(r.propio, c));
    return go;
}

}  // namespace

bool arranca_uci(motor& m, std::string& error) {
    // One deadline covers the whole greeting: time spent reaching uciok is taken from what is left
    // for readyok.
    const auto plazo = plazo_arranque(m);
    if (!dice(m, "uci") || !espera(m, "uciok", plazo, error)) return false;
    for (const auto& [nombre, valor] : m.cfg.opciones) {
        if (!dice(m, "setoption name " + nombre + " value " + valor)) break;
    }
    // readyok tells that the engine has worked through the options sent before isready.
    return dice(m, "isready") && espera(m, "readyok", plazo, error);
}

bool nueva_partida_uci(motor& m, std::string& error) {
    return dice(m, "ucinewgame") && dice(m, "isready") && espera(m, "readyok", plazo_arranque(m), error);
}

respuesta pide_jugada_uci(motor& m, const std::vector<std::string>& jugadas, const relojes& r,
                          reloj_real::time_point plazo) {
    respuesta res;
    // The board array also holds castling rights, the en passant square and the fifty-move
    // counter, so startpos needs these to match as well as the pieces.
    const bool desde_inicial = m.inicio.b == inicial;
    std::string orden = desde_inicial ? "position startpos" : "position fen " + fen_de(m.inicio);
    if (!jugadas.empty()) orden += " moves";
    for (const auto& j : jugadas)
        orden += " " + j;
    // Side to move after the moves played, from parity: White to start and 3 moves give 3 % 2 = 1,
    // Black; Black to start and 1 move give 2 % 2 = 0, White.
    const bool blancas = ((mueven_blancas(m.inicio) ? 0 : 1) + jugadas.size()) % 2 == 0;
    const std::string go = orden_go(m, r, blancas);
    // A failed send returns res as built, whose state is already fin.
    if (!dice(m, orden)) return res;
    // Started after the position is sent and just before go, so preparing and sending a long move
    // list does not count as thinking time.
    const auto t0 = reloj_real::now();
    if (!dice(m, go)) return res;
    for (std::string linea; oye_respuesta(m, linea, t0, plazo, res);) {
        const auto w = palabras(linea);
        if (w.empty()) continue;
        if (w[0] == "info") {
            // Later scores replace earlier ones; an info line without a score leaves the last one
            // standing.
            if (const auto s = puntuacion_de(w)) res.puntuacion = s;
        } else if (w[0] == "bestmove") {
            res.que = respuesta::estado::jugada;
            // A bare bestmove gives an empty text with state jugada; whether the text is a legal
            // move is not checked here.
            res.jugada = w.size() > 1 ? w[1] : "";
            return res;
        }
    }
    // The loop ended without a move, and oye_respuesta has already set que to fin or plazo.
    return res;
}
