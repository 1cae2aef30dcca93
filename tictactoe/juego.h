// Tic-tac-toe game driver: the menu of game types, the turns, the result and the replay question.
#pragma once

// Plays games at the console until the user declines another one or the input ends.
void juega_partidas();
