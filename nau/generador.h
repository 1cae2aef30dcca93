// Move generation: per-square destination codes, the tactical subset, and all moves of a side.
#pragma once

#include "tablero.h"

// Destination codes of the piece on from, pseudo-legal (siguente false) or legal with castling (true).
lista_movs gen_moves(tablero& estado, int from, bool siguente);

// The codes of gen_moves that capture on an occupied square, promote or give check, in the same order.
lista_movs gen_caps(tablero& estado, int from, bool siguente);

// Full legal moves of side blancas by ascending origin square; only the tactical ones when capturas.
lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas);

// True if some piece of side blancas has a legal move; the board comes back unchanged.
bool hay_jugada_legal(tablero& estado, bool blancas);
