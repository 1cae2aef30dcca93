// Move notation: a move written for people, with Spanish or English piece letters.
#pragma once

#include <string>

#include "tablero.h"

// Algebraic notation of input on board (the position before the move; left unchanged);
// English letters and no en-passant suffix when ingles.
std::string enterohumano(int input, tablero& board, bool ingles);
