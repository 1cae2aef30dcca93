// Move generation: per-square destination codes, the tactical subset, all legal moves of a side and
// its tactical moves, and whether a side has a legal move.
#pragma once

#include "info_legal.h"
#include "tablero.h"

// Destination codes of the piece on from, pseudo-legal (siguente false) or legal with castling (true).
lista_movs gen_moves(tablero& estado, int from, bool siguente);

// The codes of gen_moves that capture on an occupied square, promote or give check, in the same order.
// The plain definition that jugadas_tacticas is checked against.
lista_movs gen_caps(tablero& estado, int from, bool siguente);

// All legal moves of side blancas by ascending origin square, each square's in gen_moves order.
lista_movs jugadas_legales(tablero& estado, bool blancas);

// jugadas_legales with info already worked out for estado and side blancas.
lista_movs jugadas_legales(tablero& estado, bool blancas, const info_legal& info);

// The moves of jugadas_legales of side blancas that capture on an occupied square, promote or give check,
// in the same order; info is worked out for estado and that side.
lista_movs jugadas_tacticas(tablero& estado, bool blancas, const info_legal& info);

// jugadas_tacticas when capturas, else jugadas_legales: the one-flag form of the plain definition, which
// the console and the tests call; the search calls the two lists by their own names.
lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas);

// True when move is one of the legal moves of the side to move on estado.
bool es_legal(tablero& estado, int move);

// True if some piece of side blancas has a legal move; the board comes back unchanged.
bool hay_jugada_legal(tablero& estado, bool blancas);

// hay_jugada_legal with info already worked out for estado and side blancas.
bool hay_jugada_legal(tablero& estado, const info_legal& info);

// What the search for a legal move of hay_jugada_legal found: none; a move that is neither castling nor
// en passant, whose legality depends on the placement alone; or a move of the king or of a pawn that
// may take en passant, which may be one of those two.
enum class jugada_hallada { ninguna, ordinaria, quiza_especial };
jugada_hallada busca_jugada_legal(tablero& estado, const info_legal& info);
