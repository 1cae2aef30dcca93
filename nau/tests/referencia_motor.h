// A deliberately plain engine, written the simplest way from the rules of the evaluation and the
// search, to check the engine's fast paths against: ordered maps, a comparator that reads them,
// mobility from the generator's lists, and no shortcut of any test.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "tablero.h"

namespace referencia {

// The rules the plain engine plays by: the library's unless a caller installs others (the plain rules
// of the rules tests, for a baseline that shortcuts nothing).
struct reglas_de_referencia {
    lista_movs (*gen_moves)(tablero&, int, bool);
    lista_movs (*gen_all_moves)(tablero&, bool, bool);
    bool (*no_moves)(tablero&, bool);
    bool (*ahogado)(tablero&, bool);
};
extern reglas_de_referencia reglas;

// The plain engine's own state, kept apart from the engine's.
extern std::map<std::uint64_t, int> evaluaciones;
extern std::map<std::uint64_t, int> valoraciones;
extern std::map<std::uint64_t, int> ultima_mejorjugada;
extern std::uint64_t nodos;
extern std::array<int, 10> mejormove;
extern bool posicion_anterior;
extern int qprof;

// Static value of board for side blancas, through the evaluaciones map.
int evaluate(tablero& board, bool blancas);

// The searches, on principal with position_key its key.
int search(tablero& board, int alpha, int beta, int profundidad);
int qsearch(tablero& board, int alpha, int beta, int profundidad);

// The move-order comparator.
bool ordenar(const int& a, const int& b);

// Empties every map and zeroes the counter and mejormove.
void reinicia();

}  // namespace referencia
