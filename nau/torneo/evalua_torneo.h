// The static evaluation the tournament search calls: the one place to swap in another evaluation.
#pragma once

#include "posicion_torneo.h"

// Static value of p for the side to move, in centipawns, well inside the mate scores.
int evalua(const posicion_torneo& p);
