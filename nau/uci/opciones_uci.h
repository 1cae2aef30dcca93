// The options nau_uci shows to a GUI, their values, and setoption.
#pragma once

#include <sstream>

// The settings the options hold; every option shown by uci changes one of them or acts at once.
struct ajustes_uci {
    int hash_mb;            // Hash: size of the tournament search's table, in MB
    int hilos;              // Threads
    bool ponder;            // Ponder: the GUI may send go ponder
    int multipv;            // MultiPV: best lines reported
    bool limita_fuerza;     // UCI_LimitStrength: play at UCI_Elo
    int elo;                // UCI_Elo
    int nivel;              // Skill Level: 0 weakest, nivel_maximo full strength
    int margen_ms;          // Move Overhead: the GUI's and adapters' delay per move
    bool busqueda_consola;  // ConsoleSearch: search exactly as the console's engine turn
};
extern ajustes_uci ajustes;

// Full strength of Skill Level.
constexpr int nivel_maximo = 20;

// Puts every option at its default and applies it.
void ajustes_por_defecto();

// Sends one "option" line per option, as the uci command lists them.
void anuncia_opciones();

// setoption name <id> [value <x>]: sets one option (names in any case) or refuses with an info string.
void orden_setoption(std::istringstream& resto);
