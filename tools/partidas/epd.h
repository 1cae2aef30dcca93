// Test suites in EPD: positions with the best moves (bm) or the moves to avoid (am) in SAN, put to an
// engine one by one with a fixed time per move.
#pragma once

#include <string>
#include <vector>

#include "motor.h"
#include "posicion.h"

// One position of a suite.
struct caso_epd {
    std::string id;  // its id operation, or its line number
    posicion pos;
    std::vector<int> mejores, evitar;  // the bm and am moves
    std::string texto_bm, texto_am;    // as the suite writes them
};

// Reads one EPD line (four FEN fields, then operations "opcode operands;"); false with the fault in
// error when the position cannot be played or a bm/am move is not legal there.
bool lee_caso_epd(const std::string& linea, caso_epd& c, std::string& error);

// True when the engine's move solves the case: one of the bm moves, and none of the am moves.
bool resuelve(const caso_epd& c, int move);

// Puts every position of fichero to the engine for ms milliseconds each, printing a line per position
// and the solved count; the exit status.
int corre_epd(const config_motor& cfg, const ajustes_motores& ajustes, const std::string& fichero, double ms,
              double margen_s);
