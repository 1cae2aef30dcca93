// Leaf count of the legal move tree, shared by the perft tests and the perft bench program.
#pragma once

#include <cstdint>

#include "generador.h"
#include "hacer_movimiento.h"
#include "tablero.h"

// Leaf count of the legal move tree of depth d (d >= 1) for the side to move; the last ply is counted
// by list length, and b comes back unchanged. Each move is played on a copy of the board: copying 71
// bytes back costs less than unmaking.
inline std::uint64_t perft(tablero& b, int d) {
    const lista_movs moves = gen_all_moves(b, b[turno] == 1, false);
    if (d <= 1) return static_cast<std::uint64_t>(moves.size());
    std::uint64_t hojas = 0;
    for (int m : moves) {
        tablero tras = b;
        makemove(m, tras, false);
        hojas += perft(tras, d - 1);
    }
    return hojas;
}
