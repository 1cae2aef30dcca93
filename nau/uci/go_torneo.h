// The tournament search behind a go command: its limits, its info lines and its strength limit.
#pragma once

#include "go_uci.h"

// Searches principal with the tournament search within the limits of peticion, sending its info lines;
// returns the move to play (a legal move of principal, which has one) and the expected reply.
respuesta_go busca_en_torneo(const peticion_go& peticion);
