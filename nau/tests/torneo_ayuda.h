// Helpers shared by the tournament search tests: boards from FEN, moves from coordinates, and one
// search under given limits with its reported lines kept.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "busqueda_torneo.h"
#include "coordenadas.h"
#include "fen.h"
#include "tablero.h"
#include "tiempo_torneo.h"

// The board of a FEN the rules accept (the test fails otherwise).
inline tablero tablero_de(const std::string& fen) {
    tablero b{};
    EXPECT_TRUE(lee_fen(fen, b)) << fen;
    return b;
}

// The move named in coordinates ("e2e4", "a7a8q", castling as the king's move).
inline int jugada(const std::string& texto) {
    const int move = lee_coordenadas(texto);
    EXPECT_NE(move, sin_jugada) << texto;
    return move;
}

// Coordinates of a move, for readable failures.
inline std::string texto(int move) {
    return move == sin_jugada ? "0000" : coordenadas_de(move);
}

// A finished search: its result and every line it reported.
struct busqueda_hecha {
    resultado_torneo r;
    std::vector<linea_torneo> lineas;
};

// Searches b under limites after a new game, with the game's earlier keys anteriores.
inline busqueda_hecha busca(const tablero& b, const limites_torneo& limites,
                            const std::vector<std::uint64_t>& anteriores = {}) {
    nueva_partida_torneo();
    busqueda_hecha h;
    control_torneo control;
    control.inicio_ms = ahora_ms();
    informes_torneo informes;
    informes.linea = [&](const linea_torneo& l) { h.lineas.push_back(l); };
    h.r = busca_torneo(b, anteriores, limites, control, informes);
    return h;
}

// Limits of a search to a fixed depth.
inline limites_torneo hasta_profundidad(int d) {
    limites_torneo l;
    l.profundidad = d;
    return l;
}
