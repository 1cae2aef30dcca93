// Engine turn and analysis report: iterative deepening with one report row per depth.
#include "turno_maquina.h"

#include <iostream>

#include "busqueda.h"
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

// Prints the expected line of a finished depth in Spanish notation, each move on the board it is played from.
void imprime_linea(const profundidad_terminada& hecha) {
    tablero copia = principal;
    for (const int movimiento : linea_esperada(principal, hecha.move, hecha.profundidad)) {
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
        imprime_linea(hecha);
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
