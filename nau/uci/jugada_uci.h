// Moves in the coordinate notation of the UCI protocol: origin, destination and promotion letter.
#pragma once

#include <string>
#include <vector>

#include "tablero.h"

// Coordinate text of move: "e2e4", "e7e8q", castling as the king's move "e1g1"; "0000" for sin_jugada.
std::string texto_uci(int move);

// The legal move of the side to move on board that texto names, sin_jugada when texto names none.
int jugada_de_texto(tablero& board, const std::string& texto);

// The moves of linea in coordinate text, separated by blanks.
std::string texto_de_linea(const std::vector<int>& linea);
