// Leaf count of the legal move tree: the perft tests, the perft bench program and nau_uci's go perft.
#pragma once

#include <cstdint>

#include "tablero.h"

// Leaf count of the legal move tree of depth d (d >= 1) for the side to move; the last ply is counted
// by list length, and b comes back unchanged.
std::uint64_t perft(tablero& b, int d);
