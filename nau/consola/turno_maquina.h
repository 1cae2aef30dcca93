// Engine turn and analysis report.
#pragma once

// Searches principal at depths 1 to prof with one report row each, announces and plays the move.
void turno_maquina();

// Reports the searches of depths 1 to n on principal and names the move it would play; plays nothing.
void analiza(int n);
