// Leaf count of the legal move tree: every legal move played on a copy of the board, to the depth asked.
#include "perft.h"

#include <cassert>

#include "generador.h"
#include "hacer_movimiento.h"

std::uint64_t perft(tablero& b, int d) {
    const lista_movs moves = jugadas_legales(b, b[turno] == 1);
    if (d <= 1) return static_cast<std::uint64_t>(moves.size());
    std::uint64_t hojas = 0;
    for (int m : moves) {
        // Copying 71 bytes back costs less than unmaking the move.
        tablero tras = b;
        makemove(m, tras, false);
        hojas += perft(tras, d - 1);
    }
    return hojas;
}
