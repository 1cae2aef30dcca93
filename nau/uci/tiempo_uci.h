// The limits of a UCI go command and how much of the clock a move may use.
#pragma once

#include <cstdint>
#include <sstream>

// The limits a go command names; a field the command does not give keeps its "none" value.
struct orden_go {
    int profundidad = 0;         // finish at most this depth; 0 none
    std::int64_t movetime = -1;  // milliseconds for this move; -1 none
    std::int64_t wtime = -1;     // White's clock in milliseconds; -1 none
    std::int64_t btime = -1;     // Black's clock
    std::int64_t winc = 0;       // White's increment per move
    std::int64_t binc = 0;       // Black's increment
    int movestogo = 0;           // moves to the next time control; 0 none (sudden death)
    std::uint64_t nodos = 0;     // stop deepening once this many nodes are searched; 0 none
    bool infinito = false;       // search until stop
};

// Reads the tokens of a go command after the word go; unknown tokens and bad numbers are skipped.
orden_go lee_go(std::istringstream& resto);

// True when the go command sets no limit at all, which asks for a search until stop.
bool sin_limites(const orden_go& g);

// Time a move may take: deepen while a new depth is expected to end before objetivo_ms, and abandon
// the depth running at limite_ms. con_reloj is false when the go command gives no time.
struct plan_de_tiempo {
    bool con_reloj = false;
    std::int64_t objetivo_ms = 0;
    std::int64_t limite_ms = 0;
};

// The plan for the side to move (blancas) under g: a fixed move time, or a share of the clock left by
// the moves to go (30 when not given) plus most of the increment, always leaving a reserve for the
// time the GUI and the adapters take.
plan_de_tiempo planifica(const orden_go& g, bool blancas);

// True when a depth that would take about ms_siguiente more milliseconds can still start at
// transcurrido_ms under plan.
bool cabe_otra_profundidad(const plan_de_tiempo& plan, std::int64_t transcurrido_ms,
                           std::int64_t ms_siguiente);
