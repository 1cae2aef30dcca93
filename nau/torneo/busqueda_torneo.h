// The tournament search of nau_uci: iterative deepening with aspiration windows over a principal-variation
// search with pruning, reductions and a quiescence search, under depth, node and time limits, on one or
// more threads sharing a transposition table (Lazy SMP), reporting through the caller's callbacks.
// One search runs at a time; the settings (table size, threads) change only between searches.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "bench_torneo.h"
#include "clave_torneo.h"
#include "hilos.h"
#include "tabla.h"
#include "tablero.h"
#include "tiempo_torneo.h"

// The limits of one search; a limit left at its default does not apply.
struct limites_torneo {
    int profundidad = 0;            // 0: no depth limit
    std::uint64_t nodos = 0;        // 0: no node limit
    std::int64_t ms_blando = -1;    // soft time limit from the start, -1 none: no iteration starts past it
                                    // (scaled by 0.5 to 2.5 as the best move holds or changes)
    std::int64_t ms_duro = -1;      // hard time limit from the start, -1 none: the search stops there
    std::vector<int> jugadas_raiz;  // searchmoves: empty means every legal move
    int multipv = 1;
};

// Shared with the thread that reads commands while the search runs; the caller sets inicio_ms to
// ahora_ms() when the command to search arrives.
struct control_torneo {
    std::atomic<bool> detener{false};        // stop now (the finished depths stand)
    std::atomic<bool> ponder{false};         // pondering: the time limits wait until it is cleared
    std::atomic<std::int64_t> inicio_ms{0};  // start, in ahora_ms() milliseconds; reset on ponderhit
};

// One reported line.
struct linea_torneo {
    int profundidad = 0, seldepth = 0, multipv = 1;
    bool mate = false;
    int valor = 0;  // centipawns, or moves to mate: positive when the side to move mates, negative when
                    // it is mated (0 when it is mated already)
    int cota = 0;   // 0 exact, 1 lowerbound, -1 upperbound
    std::uint64_t nodos = 0;
    std::int64_t ms = 0;
    int hashfull = 0;
    std::vector<int> pv;
};

// About once a second during a long iteration: where the search is.
struct progreso_torneo {
    int profundidad;
    std::uint64_t nodos;
    std::int64_t ms;
    int hashfull;
    int jugada;  // the root move being searched
    int numero;  // its number in the root order, from 1
};

// The outcome: the move to play (sin_jugada when there is no legal move), the move expected in reply
// (sin_jugada when unknown), and the last line reported for the best move.
struct resultado_torneo {
    int mejor = sin_jugada;
    int ponder = sin_jugada;
    linea_torneo ultima;
};

// The caller's callbacks; either may be empty. Called from the thread that called busca_torneo.
struct informes_torneo {
    std::function<void(const linea_torneo&)> linea;
    std::function<void(const progreso_torneo&)> progreso;
};

// Searches raiz under limites and control and returns the move to play. claves_anteriores are the
// clave_torneo keys of the game's positions before raiz, oldest first (those since the last capture or
// pawn move suffice), for the repetition draw. Depth 1 is always finished, whatever the limits and the
// stop flag say. A line is reported after every finished iteration for each multipv line, and on an
// aspiration window's fail-high or fail-low once a second has passed.
resultado_torneo busca_torneo(const tablero& raiz, const std::vector<std::uint64_t>& claves_anteriores,
                              const limites_torneo& limites, control_torneo& control,
                              const informes_torneo& informes);

// Score in a line: mate and the moves to mate, or centipawns, from a search score.
void pon_valor(linea_torneo& l, int valor);

// A new game: empties the table and every thread's histories.
void nueva_partida_torneo();
