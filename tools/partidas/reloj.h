// Time controls and the clocks the runner keeps for each side.
#pragma once

#include <string>

// How long an engine may think: a clock (base, increment, moves per period), a fixed time per move,
// a number of nodes or a depth (the last two for fixed-work games).
struct control_tiempo {
    enum class tipo { reloj, fijo, nodos, profundidad };
    tipo clase = tipo::reloj;
    double base = 10;       // seconds on the clock at the start and at each new period
    double incremento = 0;  // seconds added after each move
    int movimientos = 0;    // moves per period, 0 for the whole game
    double por_jugada = 0;  // seconds for every move (fijo)
    long long limite = 0;   // nodes or depth
};

// Reads "10+0.1" (seconds + increment), "40/10" or "40/10+0.1" (moves / seconds, repeating), "st=0.5"
// (seconds per move), "nodes=N" or "depth=N"; false when texto is none of them.
bool lee_control(const std::string& texto, control_tiempo& c);

// The control written back as the runner reads it.
std::string texto_control(const control_tiempo& c);

// One side's clock: milliseconds left and moves made in the current period.
struct reloj_lado {
    double restante_ms = 0;
    int movs_en_periodo = 0;
};

// The clock at the start of a game.
reloj_lado reloj_inicial(const control_tiempo& c);

// Moves left before the next period's time arrives, 0 when the clock has no periods.
int movs_hasta_control(const reloj_lado& r, const control_tiempo& c);

// Charges gastado_ms of thinking to the clock; false when it fell below -gracia_ms (lost on time),
// otherwise the increment and a new period's time are added.
bool descuenta(reloj_lado& r, const control_tiempo& c, double gastado_ms, double gracia_ms);

// The thinking time the engine may still use on this move, in milliseconds (0 for fixed work).
double tiempo_disponible_ms(const reloj_lado& r, const control_tiempo& c);
