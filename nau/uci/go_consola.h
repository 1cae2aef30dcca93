// The console's exact search behind a go command (option ConsoleSearch): the engine turn's deepening,
// reported depth by depth, under the go command's limits.
#pragma once

#include "go_uci.h"

// Deepens on principal as the console's engine turn does, within the limits of peticion, sending one
// info line per finished depth; returns the move to play (a legal move of principal, which has one).
respuesta_go busca_como_la_consola(const peticion_go& peticion);
