// Engine turn and analysis report.
#pragma once

// Deepest search the console allows, for the engine turn and for analysis.
constexpr int prof_maxima = 6;

// Searches principal at depths 1 to prof with one report row each, announces and plays the move.
void turno_maquina();

// Reports the searches of depths 1 to n on principal and names the move it would play; plays nothing.
void analiza(int n);
