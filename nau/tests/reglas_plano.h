// The rules' attack tests and move generation in their plain form (every candidate made, tested and
// unmade; attacks found by generating every enemy piece's moves), the reference the fast forms are
// compared against.
#pragma once

#include "tablero.h"

namespace plano {

// King squares last found by plano::jaque, kept apart from the library's cache.
extern int rbla;
extern int rneg;

bool ataca(bool blancas, int casilla, tablero& board);
bool jaque(tablero& board, bool blancas);
bool no_moves(tablero& board, bool blancas);
bool ahogado(tablero& board, bool blancas);
bool correct_move(tablero& board, int move);
lista_movs gen_moves(tablero& board, int from, bool siguente);
lista_movs gen_caps(tablero& board, int from, bool siguente);
lista_movs gen_all_moves(tablero& board, bool blancas, bool capturas);

}  // namespace plano
