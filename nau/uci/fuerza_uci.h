// Playing below full strength: the Skill Level and UCI_Elo settings.
#pragma once

#include <vector>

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
