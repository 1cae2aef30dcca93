// Speed of the two static evaluations: the console's and the tournament search's, over the same positions
// of fixed random games, each counted from its incremental summary. Prints nanoseconds and evaluations per
// second of each. Optional argument: the number of passes over the positions (default 20).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "evaluacion.h"
#include "evaluacion_torneo.h"
#include "generador.h"
#include "hacer_movimiento.h"

namespace {

using reloj = std::chrono::steady_clock;

// Positions of random games from the initial position (fixed seed), up to 120 plies each.
std::vector<tablero> posiciones_de_partidas(int partidas) {
    std::mt19937 azar(2024);
    std::vector<tablero> v;
    for (int g = 0; g < partidas; ++g) {
        tablero b = inicial;
        for (int ply = 0; ply < 120; ++ply) {
            const lista_movs l = gen_all_moves(b, b[turno] == 1, false);
            if (l.empty()) break;
            v.push_back(b);
            makemove(l[std::uniform_int_distribution<int>(0, l.size() - 1)(azar)], b, false);
        }
    }
    return v;
}

template <typename F>
double nanosegundos_por_evaluacion(int pasadas, std::size_t n, F evalua, long& suma) {
    const auto inicio = reloj::now();
    for (int p = 0; p < pasadas; ++p)
        for (std::size_t i = 0; i < n; ++i)
            suma += evalua(i);
    return std::chrono::duration<double, std::nano>(reloj::now() - inicio).count() / (pasadas * double(n));
}

}  // namespace

int main(int argc, char** argv) {
    const int pasadas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::vector<tablero> tableros = posiciones_de_partidas(200);
    std::vector<resumen_tablero> consola;
    std::vector<resumen_torneo> torneo;
    for (const tablero& b : tableros) {
        consola.push_back(resumen_de(b));
        torneo.push_back(resumen_torneo_de(b));
    }
    auto cache = std::make_unique<cache_peones>();
    long suma = 0;
    const double ns_consola = nanosegundos_por_evaluacion(
        pasadas, tableros.size(),
        [&](std::size_t i) { return evaluacion_de_resumen(consola[i], tableros[i][turno] == 1); }, suma);
    const double ns_torneo = nanosegundos_por_evaluacion(
        pasadas, tableros.size(),
        [&](std::size_t i) { return evaluacion_torneo(tableros[i], torneo[i], cache.get()); }, suma);
    std::printf("%zu positions, %d passes (checksum %ld)\n", tableros.size(), pasadas, suma);
    std::printf("console evaluation:    %6.1f ns, %5.2f M evaluations/s\n", ns_consola, 1e3 / ns_consola);
    std::printf("tournament evaluation: %6.1f ns, %5.2f M evaluations/s\n", ns_torneo, 1e3 / ns_torneo);
    return 0;
}
