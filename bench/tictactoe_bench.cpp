// Speed of the tictactoe search: the full search from the empty board and a whole machine-only game.
// Usage: tictactoe_bench [repetitions]; prints the best time of each over the repetitions.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "busqueda.h"
#include "tablero.h"

namespace {

using reloj = std::chrono::steady_clock;

double milisegundos_desde(reloj::time_point inicio) {
    return std::chrono::duration<double, std::milli>(reloj::now() - inicio).count();
}

// The machine plays both sides from the empty board to the end; gives the number of marks made.
int partida_de_maquinas(tablero& board) {
    iniciar(board);
    bool lado = true;
    int marcas = 0;
    while (!threeonaline(board) && !full(board)) {
        negamax(board, lado, nivel_raiz);
        fill(board, mejoresjugadas[nivel_raiz], lado);
        lado = !lado;
        ++marcas;
    }
    return marcas;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeticiones = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    tablero board;
    double mejor_busqueda = 1e18, mejor_partida = 1e18;
    int valor = 0, marcas = 0;
    for (int i = 0; i < repeticiones; ++i) {
        iniciar(board);
        auto inicio = reloj::now();
        valor = negamax(board, true, nivel_raiz);
        mejor_busqueda = std::min(mejor_busqueda, milisegundos_desde(inicio));

        inicio = reloj::now();
        marcas = partida_de_maquinas(board);
        mejor_partida = std::min(mejor_partida, milisegundos_desde(inicio));
    }
    std::cout << "busqueda desde el tablero vacio: valor " << valor << ", " << mejor_busqueda << " ms\n";
    std::cout << "partida maquina contra maquina: " << marcas << " marcas, " << mejor_partida << " ms\n";
    return 0;
}
