// The machine's search: negamax with fail-hard alpha-beta, a leaf cache and a recommended move order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tablero.h"

// The middle column: the first recommendation of every depth, and the centre of the move order.
constexpr int columna_central = 3;

// Nodes visited since the driver last cleared it: the root and every position reached by a move, as many
// as a plainly recursive negamax would have calls.
extern std::uint64_t nodos;

// Remaining depth of the node entered last; the move order and the loss value read it.
extern int profundidadrecursiva;

// Best column found per remaining depth (slot depth - 1); the root's slot holds the move to play.
extern std::vector<int> mejorjugada;

// The copy of mejorjugada taken after every completed iteration: the column each depth tries first.
extern std::vector<int> recomendacion;

// Value of the position for the side to move (true = the 0s), searched depth plies deep, fail-hard
// within [alfa, beta] at interior nodes (a leaf gives its value unbounded); the board and position_key
// end as they began.
int negamax(tablero& t, bool lado, int profundidad, int alfa, int beta);

// True when column a is tried before column b: the recommendation for the node's depth first, then the
// columns nearer the centre. The plain definition of the move order, which the search's fixed orders
// below are checked against.
bool prioridad(const int& a, const int& b);

// Columns by distance from the centre, equals in ascending order.
inline constexpr std::array<int, columnas> por_cercania = {3, 2, 4, 1, 5, 0, 6};

// For each recommendation, the columns in the order a node with it tries them (playable or not): it
// first, then the rest by distance from the centre.
inline constexpr std::array<std::array<int, columnas>, columnas> ordenes_de_busqueda = [] {
    std::array<std::array<int, columnas>, columnas> tabla{};
    for (int recomendada = 0; recomendada < columnas; ++recomendada) {
        int n = 0;
        tabla[recomendada][n++] = recomendada;
        for (int c : por_cercania)
            if (c != recomendada) tabla[recomendada][n++] = c;
    }
    return tabla;
}();
