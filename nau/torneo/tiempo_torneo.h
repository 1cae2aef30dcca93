// Time keeping of the tournament search: the clock, the hard limit that abandons an iteration, and the
// soft limit, stretched or shrunk by how settled the search looks, past which no iteration starts.
#pragma once

#include <cstdint>

// Milliseconds of the steady clock (the start time of control_torneo is read in these).
std::int64_t ahora_ms();

// How settled the search has been over its last iterations.
struct estabilidad_torneo {
    int mejor = 0;             // best move of the last iteration
    int valor = 0;             // its score
    double inestabilidad = 0;  // recent best-move changes, each worth 1, halved every iteration
    int iteraciones = 0;
};

// Records a finished iteration's best move and score, and gives the factor for the soft limit: from
// 0.5 when the best move has held for several iterations up to 2.5 when it keeps changing or the score
// has just dropped.
double factor_blando(estabilidad_torneo& e, int mejor, int valor);

// True when a new iteration may start at transcurrido ms: below the soft limit times factor, and below
// the hard limit. A limit of -1 is no limit.
bool cabe_iteracion(std::int64_t transcurrido, std::int64_t ms_blando, std::int64_t ms_duro, double factor);

// True when the hard limit has been reached.
bool pasado_duro(std::int64_t transcurrido, std::int64_t ms_duro);
