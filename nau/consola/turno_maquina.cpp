// Engine turn and analysis report: iterative deepening with one report row per depth.
#include "turno_maquina.h"

#include <algorithm>
#include <ctime>
#include <iostream>

#include "busqueda.h"
#include "claves.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "notacion.h"
#include "partida.h"

namespace {

constexpr const char* regla = "---------------------------------------------------------------";
constexpr int profundidad_maxima = 6;  // deepest analysis the console allows
constexpr int sin_jugada = 0;          // no generated move is 0 (h1 to h1)

// Seconds of process time between two clock readings.
double segundos_entre(std::clock_t inicial, std::clock_t final) {
    return static_cast<double>(final - inicial) / CLOCKS_PER_SEC;
}

// Searches principal at depth d as the report needs it and prints the row (no line end).
int busca_e_informa(int d) {
    const std::clock_t inicial = std::clock();
    const int eva = busca_raiz(d);
    const std::clock_t final = std::clock();
    std::cout << d << "\t\t" << nodos << "\t" << eva << "\t\t" << segundos_entre(inicial, final);
    return eva;
}

// True when move is one of the legal moves of the side to move on board.
bool es_legal(tablero& board, int move) {
    const lista_movs legales = gen_all_moves(board, board[turno] != 0, false);
    return std::find(legales.begin(), legales.end(), move) != legales.end();
}

// Prints the expected line of up to d moves by following the remembered moves from principal on a
// copy; it stops at a position without a remembered legal move, and touches no cache.
void imprime_linea(int d) {
    tablero copia = principal;
    for (int i = 0; i < d; ++i) {
        const int* movimiento = busca(ultima_mejorjugada, calcula_key(copia));
        if (movimiento == nullptr || !es_legal(copia, *movimiento)) break;
        std::cout << enterohumano(*movimiento, copia, false) << ' ';
        makemove(*movimiento, copia, false);
    }
}

}  // namespace

void turno_maquina() {
    std::cout << "Profundidad \t Nodos \t EvaluaciOn \t Tiempo \t LInea\n" << regla << '\n';
    int d = 1;
    for (;; ++d) {
        const int eva = busca_e_informa(d);
        std::cout << "\t\t";
        imprime_linea(d);
        std::cout << std::endl;
        vacia_caches_de_profundidad();
        if (es_mate(eva) || d >= prof) break;
    }
    const int move = mejormove[d];
    std::cout << "Mi movimiento es " << enterohumano(move, principal, false) << std::endl;
    juega_movimiento(move);
    vacia(ultima_mejorjugada);
}

void analiza(int n) {
    if (n > profundidad_maxima || n < 1) {
        std::cout << "Demasiada profundidad, repita el comando con menos" << std::endl;
        return;
    }
    std::cout << "Profundidad \t Nodos \t Evaluacion \t Tiempo\n" << regla << '\n';
    mejormove[n] = sin_jugada;  // a root that is already over (mate, stalemate, fifty moves) names none
    for (int d = 1; d <= n; ++d) {
        busca_e_informa(d);
        std::cout << std::endl;
    }
    if (mejormove[n] == sin_jugada) {
        std::cout << "No hay jugada posible" << std::endl;
        return;
    }
    std::cout << "HarA la jugada: " << enterohumano(mejormove[n], principal, false) << std::endl;
}
