// The machine's turn: iterative deepening over negamax up to the turn's maximum depth.
#pragma once

#include <cstdint>
#include <functional>

#include "tablero.h"

// The root window of every iteration.
constexpr int ventana = 10000000;

// What one iteration of the machine's turn found and what it cost.
struct iteracion {
    int profundidad;
    int valor;
    std::uint64_t nodos;
    double ms;  // processor time of the search alone
};

// Searches the board for the side to move (true = the 0s) at depths 1, 2, ... up to profundidad_turno,
// stopping after a forced result; informa sees every iteration before its best moves become the next
// one's recommendations. Gives the column to play.
int turno_de_maquina(tablero& t, bool lado, int profundidad_turno,
                     const std::function<void(const iteracion&)>& informa);
