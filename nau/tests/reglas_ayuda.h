// Helpers shared by the rules tests: key table set-up, playing move sequences, perft, random games.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

#include "ataques.h"
#include "claves.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "perft.h"
#include "tablero.h"

// True if the plain move (no promotion part) is among the legal moves of its origin square's piece.
inline bool correct_move(tablero& board, int move) {
    const int fr = move / factor_origen;
    const int to = move % factor_origen;
    if (move < 0 || fr >= casillas) return false;  // not a plain move of this board
    const lista_movs destinos = gen_moves(board, fr, true);
    return std::find(destinos.begin(), destinos.end(), to) != destinos.end();
}

// Fills zobrist from a fresh generator, as the program does once at start-up.
inline void prepara_claves() {
    seed = 0;
    inicia_hash();
}

// The initial position after the given moves, played without key update.
inline tablero tras(std::initializer_list<int> moves) {
    tablero board = inicial;
    for (int m : moves)
        makemove(m, board, false);
    return board;
}

// Contents of a move list as a vector, for readable comparisons.
inline std::vector<int> como_vector(const lista_movs& l) {
    return std::vector<int>(l.begin(), l.end());
}

// Plays `partidas` random games of at most `jugadas` plies from `inicio` (fixed seed), calling `visita`
// on every position reached before its move is chosen; stops at the first fatal test failure.
// position_key is kept up to date.
inline void partidas_aleatorias(const tablero& inicio, int partidas, int jugadas,
                                const std::function<void(tablero&)>& visita, std::uint32_t semilla = 12345) {
    std::mt19937 azar(semilla);
    for (int g = 0; g < partidas; ++g) {
        tablero board = inicio;
        position_key = calcula_key(board);
        for (int j = 0; j < jugadas; ++j) {
            visita(board);
            if (::testing::Test::HasFatalFailure()) return;
            const lista_movs moves = gen_all_moves(board, board[turno] == 1, false);
            if (moves.empty() || board[contador_50] >= 100) break;
            const int m = moves[static_cast<int>(azar() % static_cast<std::uint32_t>(moves.size()))];
            makemove(m, board, true);
        }
    }
}
