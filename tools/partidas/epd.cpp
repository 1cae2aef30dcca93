// Test suites in EPD: reading the positions and their SAN moves, and scoring an engine on them.
#include "epd.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The operations after the four FEN fields, split at semicolons outside quotes.
std::vector<std::vector<std::string>> operaciones_de(const std::string& texto) {
    std::vector<std::vector<std::string>> ops;
    std::vector<std::string> actual;
    std::string palabra;
    // con_palabra is kept apart from palabra because a quoted empty operand is still a word: id ""
    // gives two words, the second one empty.
    bool comillas = false, con_palabra = false;
    const auto cierra_palabra = [&] {
        if (con_palabra) actual.push_back(palabra);
        palabra.clear();
        con_palabra = false;
    };
    for (const char ch : texto) {
        // A quote only switches the state and is dropped, so blanks and semicolons inside it stay
        // in the word: id "a; b" gives the words id and a; b.
        if (ch == '"') {
            comillas = !comillas;
            con_palabra = true;
        } else if (comillas) {
            palabra += ch;
        } else if (ch == ';') {
            cierra_palabra();
            // Empty operations, as between two semicolons in a row, are not kept, so the callers
            // may read op[0] without a check.
            if (!actual.empty()) ops.push_back(actual);
            actual.clear();
        } else if (static_cast<unsigned char>(ch) <= ' ') {  // blanks, and stray control bytes at line ends
            cierra_palabra();
        } else {
            palabra += ch;
            con_palabra = true;
        }
    }
    // The last operation counts even without its closing semicolon.
    cierra_palabra();
    if (!actual.empty()) ops.push_back(actual);
    return ops;
}

// The moves an operation names; a lone check mark belongs to the move before it.
bool jugadas_de(const posicion& p, const std::vector<std::string>& op, std::vector<int>& moves,
                std::string& texto, std::string& error) {
    // Word 0 is the opcode. Moves and text are appended, so two bm operations on one line add up.
    for (std::size_t i = 1; i < op.size(); ++i) {
        // In "bm Qg6 +" the lone mark is skipped here and left out of the text too; an empty
        // operand also matches and is skipped.
        if (op[i].find_first_not_of("+#!?") == std::string::npos) continue;
        const int move = jugada_de_san(p, op[i]);
        if (move == sin_jugada) {
            error = op[0] + " " + op[i] + " no es una jugada legal";
            return false;
        }
        moves.push_back(move);
        texto += (texto.empty() ? "" : " ") + op[i];
    }
    return true;
}

}  // namespace

bool lee_caso_epd(const std::string& linea, caso_epd& c, std::string& error) {
    std::istringstream in(linea);
    std::string campos[4];
    for (auto& campo : campos)
        in >> campo;
    std::string resto;
    std::getline(in, resto);
    const auto ops = operaciones_de(resto);
    // The four fields lack the two counters that end a FEN; without hmvc and fmvn they are 0 and
    // 1.
    std::string medio = "0", completo = "1";
    for (const auto& op : ops) {
        if (op[0] == "hmvc" && op.size() > 1) medio = op[1];
        if (op[0] == "fmvn" && op.size() > 1) completo = op[1];
    }
    caso_epd nuevo;
    const std::string fen =
        campos[0] + " " + campos[1] + " " + campos[2] + " " + campos[3] + " " + medio + " " + completo;
    if (!posicion_de_fen(fen, nuevo.pos)) {
        error = "posicion que no se puede jugar: " + fen;
        return false;
    }
    // The moves wait for a second pass because SAN can only be read against the finished position,
    // and hmvc or fmvn may stand after bm on the line.
    for (const auto& op : ops) {
        if (op[0] == "id" && op.size() > 1) nuevo.id = op[1];
        if (op[0] == "bm" && !jugadas_de(nuevo.pos, op, nuevo.mejores, nuevo.texto_bm, error)) return false;
        if (op[0] == "am" && !jugadas_de(nuevo.pos, op, nuevo.evitar, nuevo.texto_am, error)) return false;
    }
    if (nuevo.mejores.empty() && nuevo.evitar.empty()) {
        error = "sin bm ni am";
        return false;
    }
    // c is written only here, so a line that fails leaves the caller's case as it was.
    c = nuevo;
    return true;
}

bool resuelve(const caso_epd& c, int move) {
    const auto esta = [move](const std::vector<int>& v) {
        return std::find(v.begin(), v.end(), move) != v.end();
    };
    // A case with only am moves is solved by playing something else; a move in both lists fails.
    return (c.mejores.empty() || esta(c.mejores)) && !esta(c.evitar);
}

int corre_epd(const config_motor& cfg, const ajustes_motores& ajustes, const std::string& fichero, double ms,
              double margen_s) {
    std::ifstream in(fichero);
    if (!in) {
        std::cerr << "no se puede leer " << fichero << std::endl;
        return 1;
    }
    std::vector<caso_epd> casos;
    std::string linea;
    // Skipped lines are counted too, so that the numbers in errors and in ids made from them match
    // the file.
    for (int numero = 1; std::getline(in, linea); ++numero) {
        if (linea.find_first_not_of(" \t\r") == std::string::npos || linea[0] == '#') continue;
        caso_epd c;
        std::string error;
        if (!lee_caso_epd(linea, c, error)) {
            std::cerr << fichero << ": linea " << numero << ": " << error << std::endl;
            return 1;
        }
        if (c.id.empty()) c.id = "linea " + std::to_string(numero);
        casos.push_back(c);
    }

    control_tiempo control;
    control.clase = control_tiempo::tipo::fijo;
    control.por_jugada = ms / 1000;
    motor m;
    m.cfg = cfg;
    m.ajustes = ajustes;
    int resueltas = 0;
    for (const auto& c : casos) {
        std::string error;
        // An engine that fell or hung is started again for the next position.
        if (m.p.pid <= 0 || m.p.fin) {
            cierra(m);
            if (!arranca(m, error)) {
                std::cerr << cfg.nombre << " no arranca: " << error << std::endl;
                return 1;
            }
        }
        std::string veredicto, jugada;
        if (!nueva_partida(m, c.pos, control, error)) {
            veredicto = "fallo: " + error;
        } else {
            // With ms 1000 and margen_s 5 the wait is 6000 ms; an answer later than ms but within
            // that is still judged.
            const auto plazo =
                reloj_real::now() + std::chrono::milliseconds(static_cast<long long>(ms + margen_s * 1000));
            const respuesta r =
                pide_jugada(m, {}, relojes{reloj_inicial(control), reloj_inicial(control), &control}, plazo);
            const int move =
                r.que == respuesta::estado::jugada ? jugada_de_coordenadas(c.pos, r.jugada) : sin_jugada;
            if (r.que != respuesta::estado::jugada) {
                veredicto = "sin respuesta";
                // A search still running could otherwise deliver its late move as the answer to
                // the next position.
                cierra(m);
            } else if (move == sin_jugada) {
                veredicto = "jugada ilegal " + r.jugada;
            } else {
                jugada = san_de(c.pos, move) + " (" + r.jugada + ")";
                const bool bien = resuelve(c, move);
                // A solved case adds 1; failures, silence and illegal moves add nothing but still
                // count in the total printed at the end.
                resueltas += bien;
                veredicto = bien ? "bien" : "mal";
            }
        }
        std::cout << c.id << ": " << (c.texto_bm.empty() ? "" : "bm " + c.texto_bm)
                  << (c.texto_am.empty() ? "" : (c.texto_bm.empty() ? "am " : ", am ") + c.texto_am)
                  << "; juega " << (jugada.empty() ? "-" : jugada) << ": " << veredicto << std::endl;
    }
    cierra(m);
    std::cout << "resueltas " << resueltas << "/" << casos.size() << std::endl;
    // The status says only that the suite was run, however few positions were solved.
    return 0;
}
