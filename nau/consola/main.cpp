// nau: a chess engine driven by text commands on standard input.
#include "comandos.h"

int main() {
    arranque();
    bucle_de_comandos();
    return 0;
}
