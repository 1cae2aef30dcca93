// Moves in coordinate notation, as the engine protocols and the match tool write them: origin,
// destination and, for a promotion, the new piece's letter ("e2e4", "e7e8q"; castling as the king's
// move, "e1g1").
#pragma once

#include <string>

#include "tablero.h"

// Coordinate text of move.
std::string coordenadas_de(int move);

// The move that texto spells (its promotion letter in either case), or sin_jugada when it spells none;
// whether a position allows it is for the caller to check.
int lee_coordenadas(const std::string& texto);
