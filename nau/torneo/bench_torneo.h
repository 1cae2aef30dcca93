// The bench of the tournament search: a fixed set of positions searched to a fixed depth on one thread
// with a fresh table, whose node total is the search's behaviour signature and whose time gives its speed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The positions, in FEN: opening, middlegames, tactics and endgames.
extern const std::vector<std::string> posiciones_bench;

// The depth each position is searched to.
constexpr int profundidad_bench = 15;

struct resultado_bench {
    std::uint64_t nodos;  // over every position
    std::int64_t ms;
};

// Searches every bench position to profundidad_bench with one thread and an empty table of the default
// size, each after a new game; the thread count is restored afterwards and the table left empty at the
// size it had.
resultado_bench bench_torneo();
