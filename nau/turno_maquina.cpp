// GAP: the engine turn is not written yet. Until the search exists the engine plays the first
// legal move, so that the console's game flow can be exercised end to end.
#include "turno_maquina.h"

#include <iostream>

#include "generador.h"
#include "notacion.h"
#include "partida.h"

void turno_maquina() {
    const lista_movs moves = gen_all_moves(principal, principal[turno] != 0, false);
    std::cout << "Mi movimiento es " << enterohumano(moves[0], principal, false) << std::endl;
    juega_movimiento(moves[0]);
}

void analiza(int) {}
