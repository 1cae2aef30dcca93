// Positions in Forsyth-Edwards Notation, read and written, and the algebraic names of squares.
#pragma once

#include <string>

#include "tablero.h"

// Board described by a FEN record: pieces, side to move, castling rights (KQkq into bytes 64..67),
// en-passant square (or -1) and the half-move counter.
tablero desde_fen(const std::string& fen);

// Square index of an algebraic name such as "e3", or -1.
int casilla_de(const std::string& nombre);

// Algebraic name of a square: "e3".
std::string nombre_de_casilla(int casilla);

// Reads fen into b when it is well formed (placement, side, castling and en-passant fields, then
// optionally the half-move counter and the move number) and describes a position the rules can play:
// eight ranks of eight squares, one king a side, no pawn on the first or last rank, at most 16 pieces and 8
// pawns a side with no more promoted pieces than missing pawns, and the side not to move not in check.
// Castling rights whose king or rook is not at home and an en-passant square that no pawn has just passed are
// dropped; the half-move counter is capped at the fifty-move limit. Otherwise false, b unchanged.
bool lee_fen(const std::string& fen, tablero& b);

// The FEN record of b, with numero as its full-move number.
std::string escribe_fen(const tablero& b, int numero);
