// Command loop: start-up, reading command lines, dispatching them and drawing the board after each.
#pragma once

// Installs the initial position and its key, prints the board and the greeting.
void arranque();

// Reads and carries out command lines until off or the end of input.
void bucle_de_comandos();
