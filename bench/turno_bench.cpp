// Speed of the engine turn against the plain reference engine of the tests playing by the plain rules
// (ordered maps, lists on the heap, every candidate made, tested and unmade, mobility from generated
// lists): from the starting position the engine plays both sides for a number of plies (default 8),
// each turn a deepening at depth 5 / qdepth 4 as the console runs it, that game played a number of
// times (default 5) and the one of median time kept; then the reference engine deepens the same
// positions. Prints for each ply and in total the nodes and process seconds of both, their
// nodes per second and the time ratio.
// Both must report the same rows (nodes, score, move) at every depth, or the program says so and fails.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "claves.h"
#include "hacer_movimiento.h"
#include "motor_ayuda.h"
#include "referencia_motor.h"
#include "reglas_plano.h"

namespace {

constexpr int profundidad_del_turno = 5;
constexpr int qprof_del_turno = 4;
constexpr int jugadas_por_defecto = 8;
constexpr int pasadas_por_defecto = 5;  // engine games played, the median one timed

struct medida {
    std::uint64_t nodos = 0;
    double segundos = 0;
};

// Runs one deepening and adds its nodes and process time to m.
template <typename F>
std::vector<fila_de_profundidad> mide(F profundiza, const tablero& posicion, medida& m) {
    const std::clock_t inicio = std::clock();
    const std::vector<fila_de_profundidad> filas =
        profundiza(posicion, profundidad_del_turno, qprof_del_turno, modo_de_profundizar::turno, nullptr);
    m.segundos += static_cast<double>(std::clock() - inicio) / CLOCKS_PER_SEC;
    for (const fila_de_profundidad& f : filas)
        m.nodos += f.nodos;
    return filas;
}

double por_segundo(const medida& m) {
    return m.segundos > 0 ? static_cast<double>(m.nodos) / m.segundos : 0;
}

void imprime(const char* nombre, const medida& motor, const medida& referencia) {
    const double veces = motor.segundos > 0 ? referencia.segundos / motor.segundos : 0;
    std::printf("%-8s %10llu nodos  motor %8.3f s %10.0f nodos/s  referencia %8.3f s %8.0f nodos/s  %6.1fx\n",
                nombre, static_cast<unsigned long long>(motor.nodos), motor.segundos, por_segundo(motor),
                referencia.segundos, por_segundo(referencia), veces);
    std::fflush(stdout);
}

// The engine's whole game, played from the start, with each ply's rows and measure.
struct partida_del_motor {
    std::vector<tablero> posiciones;
    std::vector<std::vector<fila_de_profundidad>> filas;
    std::vector<medida> medidas;
    double segundos = 0;
};

partida_del_motor juega_motor(int jugadas) {
    partida_del_motor p;
    p.medidas.resize(jugadas);
    tablero posicion = inicial;
    for (int j = 0; j < jugadas; ++j) {
        p.posiciones.push_back(posicion);
        p.filas.push_back(mide(profundiza_motor, posicion, p.medidas[j]));
        p.segundos += p.medidas[j].segundos;
        makemove(p.filas.back().back().move, posicion, false);
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const int jugadas = argc > 1 ? std::atoi(argv[1]) : jugadas_por_defecto;
    const int pasadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : pasadas_por_defecto;
    seed = 0;
    inicia_hash();
    referencia::reglas = {plano::gen_moves, plano::gen_all_moves, plano::no_moves, plano::ahogado};
    // The engine plays its whole game first, then the reference searches the same positions, so that
    // neither one's turns run on caches the other has just filled with its own data. The engine's game
    // lasts a fraction of a second, a moment of a machine whose speed drifts: it is played several times
    // and the game of median time is kept; every game must give the same rows.
    std::vector<partida_del_motor> partidas;
    for (int p = 0; p < pasadas; ++p) {
        partidas.push_back(juega_motor(jugadas));
        if (partidas.back().filas != partidas.front().filas) {
            std::printf("el motor no da las mismas filas en cada partida\n");
            return 1;
        }
    }
    std::sort(partidas.begin(), partidas.end(),
              [](const partida_del_motor& a, const partida_del_motor& b) { return a.segundos < b.segundos; });
    const partida_del_motor& mediana = partidas[partidas.size() / 2];
    const std::vector<tablero>& posiciones = mediana.posiciones;
    const std::vector<std::vector<fila_de_profundidad>>& filas_motor = mediana.filas;
    const std::vector<medida>& motor = mediana.medidas;
    medida motor_total, referencia_total;
    for (int j = 0; j < jugadas; ++j) {
        medida referencia;
        if (mide(profundiza_referencia, posiciones[j], referencia) != filas_motor[j]) {
            std::printf("jugada %d: el motor y la referencia no dan las mismas filas\n", j + 1);
            return 1;
        }
        char nombre[24];
        std::snprintf(nombre, sizeof nombre, "jugada %d", j + 1);
        imprime(nombre, motor[j], referencia);
        motor_total.nodos += motor[j].nodos;
        motor_total.segundos += motor[j].segundos;
        referencia_total.nodos += referencia.nodos;
        referencia_total.segundos += referencia.segundos;
    }
    imprime("total", motor_total, referencia_total);
    return 0;
}
