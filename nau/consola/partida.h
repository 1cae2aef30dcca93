// Game state of the console: the moves of the game, the engine switches and the occurrence counts.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// Every move of the current game, both sides, in the order played.
extern std::vector<int> partida;

// How many times each position (by key) has been reached by a move in the current game.
extern std::unordered_map<std::uint64_t, std::int16_t> posiciones;

// When true the engine plays white.
extern bool maquina_es_blancas;

// When true the engine plays black.
extern bool maquina_es_negras;

// Starts a new game: empties partida and posiciones, installs the initial position and its key.
void nueva_partida();

// Plays move on principal with key update, counts the new position and appends the move to partida.
void juega_movimiento(int move);
