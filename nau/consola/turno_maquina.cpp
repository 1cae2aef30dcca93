// Engine turn and analysis report: iterative deepening with one report row per depth.
#include "turno_maquina.h"

#include <algorithm>
#include <iostream>

#include "busqueda.h"
#include "claves.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "notacion.h"
#include "partida.h"
#include "profundizacion.h"

namespace {

constexpr const char* regla = "---------------------------------------------------------------";

// Prints the report row of a finished depth (no line end).
void imprime_fila(const profundidad_terminada& hecha) {
    std::cout << hecha.profundidad << "\t\t" << hecha.nodos << "\t" << hecha.score << "\t\t"
              << hecha.segundos;
}

// True when move is one of the legal moves of the side to move on board.
bool es_legal(tablero& board, int move) {
    const lista_movs legales = gen_all_moves(board, board[turno] != 0, false);
    return std::find(legales.begin(), legales.end(), move) != legales.end();
}

// Prints the expected line of up to d moves on a copy of principal: the move the depth chose, then the
// remembered moves from the position after it; it stops at a position without a remembered legal
// move, and touches no cache. (A deeper node of the root position may have overwritten the root's
// remembered move, so the line starts from the chosen move, not from the remembered one.)
void imprime_linea(int d, int elegida) {
    tablero copia = principal;
    int movimiento = elegida;
    for (int i = 0; i < d; ++i) {
        if (i > 0) {
            const int* recordada = busca(ultima_mejorjugada, calcula_key(copia));
            if (recordada == nullptr || !es_legal(copia, *recordada)) break;
            movimiento = *recordada;
        }
        std::cout << enterohumano(movimiento, copia, false) << ' ';
        makemove(movimiento, copia, false);
    }
}

}  // namespace

void turno_maquina() {
    std::cout << "Profundidad \t Nodos \t EvaluaciOn \t Tiempo \t LInea\n" << regla << '\n';
    int move = sin_jugada;
    profundiza(prof, [&](const profundidad_terminada& hecha) {
        imprime_fila(hecha);
        std::cout << "\t\t";
        imprime_linea(hecha.profundidad, hecha.move);
        std::cout << std::endl;
        move = hecha.move;
        return true;
    });
    std::cout << "Mi movimiento es " << enterohumano(move, principal, false) << std::endl;
    juega_movimiento(move);
    vacia(ultima_mejorjugada);
}

void analiza(int n) {
    if (n > prof_maxima || n < 1) {
        std::cout << "Demasiada profundidad, repita el comando con menos" << std::endl;
        return;
    }
    std::cout << "Profundidad \t Nodos \t Evaluacion \t Tiempo\n" << regla << '\n';
    mejormove[n] = sin_jugada;  // a root that is already over (mate, stalemate, fifty moves) names none
    for (int d = 1; d <= n; ++d) {
        imprime_fila(busca_profundidad(d));
        std::cout << std::endl;
    }
    if (mejormove[n] == sin_jugada) {
        std::cout << "No hay jugada posible" << std::endl;
        return;
    }
    std::cout << "HarA la jugada: " << enterohumano(mejormove[n], principal, false) << std::endl;
}
