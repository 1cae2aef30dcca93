// Openings for a match: one per line, a list of coordinate moves from the start position or a FEN,
// each checked legal when the file is read.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "posicion.h"

// Where the engines take over a game: the start (the initial position or a FEN) and the moves from it.
struct apertura {
    std::string nombre;  // the comment after "#" on its line, or its text
    posicion inicio;
    std::vector<std::string> jugadas;  // coordinate moves from inicio
};

// Reads openings from in: blank lines and lines starting with "#" are skipped, "# name" may end a
// line. False with the line number and the fault in error when a line is neither a FEN the rules can
// play nor a list of legal moves, or when there is no opening at all.
bool lee_aperturas(std::istream& in, std::vector<apertura>& aperturas, std::string& error);

// lee_aperturas from the file fichero.
bool carga_aperturas(const std::string& fichero, std::vector<apertura>& aperturas, std::string& error);

// The position reached at the end of an opening.
posicion posicion_tras(const apertura& a);
