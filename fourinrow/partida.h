// The game driver: the dialogue of a series of games at the console.
#pragma once

#include <optional>
#include <string>

#include "tablero.h"

// The machine plays the 1s (true) or the 0s (false); kept from game to game.
extern bool maquina_es_1;

// The deepest depth that can be entered: no game has more plies.
constexpr int profundidad_maxima = celdas;

// Column the user typed, and the empty result when the word is not a whole number in 1 to 7.
std::optional<int> columna_de_palabra(const std::string& palabra);

// Depth the user typed, clamped to profundidad_maxima, and the empty result when the word is not a whole
// number or is not positive.
std::optional<int> profundidad_de_palabra(const std::string& palabra);

// Maximum depth of a turn: the entered depth, raised as columns fill.
int profundidad_del_turno(int entrada, int llenas);

// Prints the board after a move and, when the game is over, how it ended.
void muestra_jugada(const tablero& t);

// Runs the machine's iterative deepening on the board for the side to move, printing one report line per
// depth, and gives the column to play.
int piensa(tablero& t, bool lado, int profundidad_turno);

// Plays games on standard input and output until the user declines another or input ends; gives the
// exit status.
int juega();
