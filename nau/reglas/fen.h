// FEN-to-board loader: a position described in Forsyth-Edwards Notation.
#pragma once

#include <string>

#include "tablero.h"

// Board described by a FEN record: pieces, side to move, castling rights (KQkq into bytes 64..67),
// en-passant square (or -1) and the half-move counter.
tablero desde_fen(const std::string& fen);
