// The limits of a UCI go command and how much of the clock a move may use.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The limits a go command names; a field the command does not give keeps its "none" value.
struct orden_go {
    int profundidad = 0;               // finish at most this depth; 0 none
    std::int64_t movetime = -1;        // milliseconds for this move; -1 none
    std::int64_t wtime = -1;           // White's clock in milliseconds; -1 none
    std::int64_t btime = -1;           // Black's clock
    std::int64_t winc = 0;             // White's increment per move
    std::int64_t binc = 0;             // Black's increment
    int movestogo = 0;                 // moves to the next time control; 0 none (sudden death)
    std::uint64_t nodos = 0;           // stop once this many nodes are searched; 0 none
    bool infinito = false;             // search until stop
    bool ponder = false;               // search on the opponent's time until ponderhit or stop
    int perft = 0;                     // go perft N: count the move tree instead of searching; 0 none
    std::vector<std::string> jugadas;  // searchmoves: only these root moves, as the GUI wrote them
};

// Reads the tokens of a go command after the word go; unknown tokens and bad numbers are skipped.
orden_go lee_go(std::istringstream& resto);

// True when the go command sets no limit at all, which asks for a search until stop.
bool sin_limites(const orden_go& g);

// Time a move may take: no new depth starts past objetivo_ms (the soft limit), and the depth running at
// limite_ms (the hard limit) is abandoned. con_reloj is false when the go command gives no time.
struct plan_de_tiempo {
    bool con_reloj = false;
    std::int64_t objetivo_ms = 0;
    std::int64_t limite_ms = 0;
};

// The plan for the side to move (blancas) under g, margen_ms being the GUI's delay per move: a fixed
// move time, or a share of the clock left by the moves to go plus most of the increment, never planning
// to use the last of the clock. A side without a clock of its own plays on the other side's clock.
plan_de_tiempo planifica(const orden_go& g, bool blancas, std::int64_t margen_ms);

// True when a depth that would take about ms_siguiente more milliseconds can still start at
// transcurrido_ms under plan.
bool cabe_otra_profundidad(const plan_de_tiempo& plan, std::int64_t transcurrido_ms,
                           std::int64_t ms_siguiente);
