// The go command: which search runs, under which limits, and the bestmove that closes it.
#pragma once

#include <cstdint>
#include <sstream>

#include "tablero.h"
#include "tiempo_uci.h"

// What a search of a go command is asked: the command's limits, the time plan made from them, and the
// root moves it may choose from (every legal move of principal unless searchmoves names some).
struct peticion_go {
    orden_go orden;
    plan_de_tiempo plan;
    lista_movs jugadas;
    bool restringida = false;  // searchmoves left out some legal move
};

// What a go answers: the move to play and the move it expects in reply (sin_jugada when none).
struct respuesta_go {
    int mejor = sin_jugada;
    int ponder = sin_jugada;
};

// go: searches principal under the command's limits and answers bestmove (after stop when it searches
// until stop, after ponderhit or stop when it ponders); go perft N counts the move tree instead.
void ejecuta_go(std::istringstream& resto);
