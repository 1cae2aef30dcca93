// The iterative deepening of an engine turn, shared by every front end, the bench and the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tablero.h"

// What one finished depth leaves: its score and chosen move, its nodes and the process time it took.
struct profundidad_terminada {
    int profundidad;
    int score;            // for the side to move
    int move;             // the root's best move, mejormove[profundidad]
    std::uint64_t nodos;  // nodes of this depth alone
    double segundos;      // process time of this depth's search
};

// Called after each finished depth, while the caches still hold what it stored; false stops the
// deepening after that depth.
using al_terminar_profundidad = std::function<bool(const profundidad_terminada&)>;

// One root search of principal at depth d as busca_raiz runs it, timed by the process clock.
profundidad_terminada busca_profundidad(int d);

// Deepens on principal from depth 1 to maxima (at most max_profundidad): each depth recomputes
// position_key, zeroes nodos and searches the root window; after each, al_terminar runs and
// valoraciones and evaluaciones are emptied. Stops after a mate score, when al_terminar says so, or
// when busqueda_detenida abandons a depth (that depth is not reported). ultima_mejorjugada is kept.
// Returns the last finished depth, 0 when none. A front end that judges mate scores itself passes
// para_en_mate false, and al_terminar then decides alone.
int profundiza(int maxima, const al_terminar_profundidad& al_terminar, bool para_en_mate = true);

// The expected line of up to largo moves on a copy of board: primera (the move the depth chose, since a
// deeper node of the same position may have overwritten the root's remembered move), then the moves
// remembered in ultima_mejorjugada from each position reached, as long as they are legal there.
std::vector<int> linea_esperada(const tablero& board, int primera, int largo);
