// tictactoe: tic-tac-toe at the console against the machine, between two humans or two machines.
#include "juego.h"

int main() {
    juega_partidas();
    return 0;
}
