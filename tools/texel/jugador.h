// The player of the data generator's games: a search of about a given number of nodes a move.
#pragma once

#include <memory>
#include <vector>

#include "tablero.h"

// The player's state kept from move to move (its caches).
struct jugador;

struct borra_jugador {
    void operator()(jugador* j) const;
};

// A new player.
std::unique_ptr<jugador, borra_jugador> crea_jugador();

// Forgets what the player learnt in the game before.
void nueva_partida(jugador& j);

// The player's choice and what it saw of the position.
struct resultado_jugador {
    int jugada;      // the move to play
    int puntos;      // the search's score for the side to move
    bool tranquila;  // the best move found takes nothing and promotes nothing
};

// The move of j in b after the game's earlier positions anteriores (oldest first), with about nodos nodes.
resultado_jugador elige(jugador& j, const tablero& b, const std::vector<tablero>& anteriores, long nodos);
