// Playing below full strength: the Skill Level and UCI_Elo settings.
#pragma once

#include <array>
#include <vector>

#include "opciones_uci.h"

// A skill level and the strength it played at: Elo on Stockfish 15.1's UCI_Elo scale, measured in games
// at 10 s + 0.1 s against Stockfish limited to two UCI_Elo settings.
struct nivel_medido {
    int elo;
    int nivel;
};

// The measured levels, weakest first; UCI_Elo asks for the level between two of them in proportion.
inline constexpr std::array<nivel_medido, 4> niveles_medidos{
    {{930, 2}, {1220, 8}, {1800, 14}, {2200, nivel_maximo}}};

// UCI_Elo's range: from the weakest measured level to full strength.
inline constexpr int elo_minimo = niveles_medidos.front().elo;
inline constexpr int elo_maximo = niveles_medidos.back().elo;

// The skill level (0 to nivel_maximo) the settings ask for: UCI_Elo's when UCI_LimitStrength is on,
// otherwise Skill Level.
int nivel_pedido();

// Deepest depth a search at nivel may reach (0: no limit at full strength).
int profundidad_de_nivel(int nivel);

// Root lines a search at nivel needs to pick from.
int lineas_de_nivel(int nivel);

// One root line of the last finished depth: its first move and its score in centipawns.
struct linea_elegible {
    int move;
    int score;
};

// The move a player of nivel picks from lineas (best first, at least one): the best at full strength,
// otherwise a weaker one now and then, more often and by more the lower the level.
int elige_con_nivel(const std::vector<linea_elegible>& lineas, int nivel);
