// Speed of the fourinrow search: the machine's first move at depths 8, 10 and 12, and a middle-game
// position, each as a whole turn of iterative deepening from a fresh run's state.
// Usage: fourinrow_bench [repetitions]   (best of the repetitions is printed; default 3)
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "busqueda.h"
#include "claves.h"
#include "partida.h"
#include "valoraciones.h"

namespace {

struct caso {
    std::string nombre;
    std::vector<int> jugadas;  // columns 1 to 7 played from the empty board, the 0s first
    int profundidad;           // the depth entered
};

struct medida {
    std::uint64_t nodos = 0;  // all iterations of the turn
    double ms = 0;
    std::uint64_t nodos_ultima = 0;  // the deepest iteration alone
    double ms_ultima = 0;
    int valor = 0;
    int columna = 0;
};

// The state of a run's first game with no table file: first key table, empty cache, centre moves.
void estado_inicial(int profundidad) {
    rnd_seed = 1;
    inicia_hash();
    vacia_valoraciones(valoraciones);
    mejorjugada.assign(profundidad, 3);
    recomendacion.assign(profundidad, 3);
}

// One machine turn as the game driver runs it, timed iteration by iteration.
medida mide(const caso& c) {
    tablero t;
    poneracero(t);
    bool lado = true;
    for (int columna : c.jugadas) {
        meter(t, columna - 1, lado);
        lado = !lado;
    }
    const int profundidad = profundidad_del_turno(c.profundidad, nosepuede(t));
    estado_inicial(profundidad);
    medida m;
    for (int d = 1; d <= profundidad; ++d) {
        position_key = calcula_key(t);
        nodos = 0;
        // Processor time, as the program's own report, so that other processes' load counts less.
        const std::clock_t antes = std::clock();
        m.valor = negamax(t, lado, d, -10000000, 10000000);
        const double ms = static_cast<double>(std::clock() - antes) / CLOCKS_PER_SEC * 1000;
        recomendacion = mejorjugada;
        m.nodos += nodos;
        m.ms += ms;
        m.nodos_ultima = nodos;
        m.ms_ultima = ms;
        m.columna = mejorjugada[d - 1] + 1;
        if (m.valor > 100 || m.valor < -100) break;
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeticiones = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::vector<caso> casos = {
        {"primera jugada, profundidad 8", {}, 8},
        {"primera jugada, profundidad 10", {}, 10},
        {"primera jugada, profundidad 12", {}, 12},
        {"medio juego, profundidad 15", {4, 4, 4, 4, 3, 5, 3, 3}, 15},
    };
    std::cout << "caso\tcolumna\tvalor\tnodos\tms\tnodos/ms\t| ultima iteracion: nodos\tms\tnodos/ms\n"
              << std::fixed << std::setprecision(1);
    for (const caso& c : casos) {
        medida mejor;
        for (int i = 0; i < repeticiones; ++i) {
            const medida m = mide(c);
            if (i == 0 || m.ms < mejor.ms) mejor = m;
        }
        std::cout << c.nombre << "\t" << mejor.columna << "\t" << mejor.valor << "\t" << mejor.nodos << "\t"
                  << mejor.ms << "\t" << mejor.nodos / mejor.ms << "\t| " << mejor.nodos_ultima << "\t"
                  << mejor.ms_ultima << "\t" << mejor.nodos_ultima / mejor.ms_ultima << std::endl;
    }
    return 0;
}
