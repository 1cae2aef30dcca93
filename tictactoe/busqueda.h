// Tic-tac-toe evaluation and the complete negamax search with its random tie-break.
#pragma once

#include <vector>

#include "tablero.h"

// Level at which the game driver starts every search; it reads the choice from this slot.
constexpr int nivel_raiz = 9;

// Slot i holds the move chosen by the latest search node run at level i; ten slots, all 0 at start.
extern std::vector<int> mejoresjugadas;

// Completed lines of the side's mark minus completed lines of the other mark.
int evaluate(const tablero& board, bool side);

// Value of the position for the side to move, searched to the end of the game; leaves the chosen
// move in mejoresjugadas[level] (unless the position is already over) and the board as it found it.
int negamax(tablero& board, bool side, int level);
