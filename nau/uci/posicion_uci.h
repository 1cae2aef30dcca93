// The position a go searches: set up by position and ucinewgame, kept on the game board.
#pragma once

#include <cstdint>
#include <sstream>
#include <vector>

// The position the GUI last set up stands on principal, with position_key its key; false after a
// position command that was refused, until the next good one.
extern bool posicion_valida;

// Tournament keys of the positions played before principal in the game, oldest first, for repetitions.
extern std::vector<std::uint64_t> claves_anteriores;

// The full-move number of principal, for the FEN of d.
extern int numero_de_jugada;

// Installs the initial position.
void posicion_inicial();

// position startpos|fen <FEN> [moves <m1> ...]: a refused FEN or a missing start leaves no valid position
// (a go then plays nothing); the moves are played up to the first one that is not legal, said in an
// info string.
void orden_position(std::istringstream& resto);
