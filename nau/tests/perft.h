// Leaf count of the legal move tree, shared by the perft tests and the perft bench program.
#pragma once

#include <cstdint>

#include "generador.h"
#include "hacer_movimiento.h"
#include "tablero.h"

// Leaf count of the legal move tree of depth d (d >= 1) for the side to move; the last ply is counted
// by list length, and b comes back unchanged.
inline std::uint64_t perft(tablero& b, int d) {
    const lista_movs moves = gen_all_moves(b, b[turno] == 1, false);
    if (d <= 1) return static_cast<std::uint64_t>(moves.size());
    std::uint64_t hojas = 0;
    array_final registro = estado_previo(b);
    for (int m : moves) {
        registro[7] = b[destino_de(m)];
        makemove(m, b, false);
        hojas += perft(b, d - 1);
        unmakemove(m, b, registro, false);
    }
    return hojas;
}
