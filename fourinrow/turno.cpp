// The iterative deepening of the machine's turn, shared by the game, the bench and the tests.
#include "turno.h"

#include <algorithm>
#include <ctime>

#include "busqueda.h"
#include "claves.h"
#include "evaluacion.h"
#include "valoraciones.h"

namespace {

// Bounds of the growth of the node count from one iteration to the next, as the forecast takes it.
constexpr double menor_crecimiento = 1;
constexpr double mayor_crecimiento = 8;

// Keys the coming iteration may add to the cache: as many as the last one added, grown as the node count
// grew from the iteration before it to the last.
std::size_t nuevas_previstas(std::uint64_t nodos_penultima, std::uint64_t nodos_ultima,
                             std::size_t nuevas_ultima) {
    if (nodos_penultima == 0) return nuevas_ultima;
    const double crecimiento =
        std::clamp(static_cast<double>(nodos_ultima) / static_cast<double>(nodos_penultima),
                   menor_crecimiento, mayor_crecimiento);
    return static_cast<std::size_t>(static_cast<double>(nuevas_ultima) * crecimiento);
}

}  // namespace

int turno_de_maquina(tablero& t, bool lado, int profundidad_turno,
                     const std::function<void(const iteracion&)>& informa) {
    mejorjugada.resize(profundidad_turno, columna_central);
    recomendacion.resize(profundidad_turno, columna_central);
    int ultima = 0;
    std::uint64_t nodos_penultima = 0;
    std::uint64_t nodos_ultima = 0;
    std::size_t nuevas_ultima = 0;
    for (int d = 1; d <= profundidad_turno; ++d) {
        // The cache grows here, outside the timed search, whenever the coming iteration may need it.
        reserva_valoraciones(valoraciones, nuevas_previstas(nodos_penultima, nodos_ultima, nuevas_ultima));
        const std::size_t antes_de_buscar = cuantas_valoraciones(valoraciones);
        position_key = calcula_key(t);
        nodos = 0;
        const std::clock_t antes = std::clock();
        const int valor = negamax(t, lado, d, -ventana, ventana);
        const std::clock_t despues = std::clock();
        const double ms = static_cast<double>(despues - antes) / CLOCKS_PER_SEC * 1000;
        nodos_penultima = nodos_ultima;
        nodos_ultima = nodos;
        nuevas_ultima = cuantas_valoraciones(valoraciones) - antes_de_buscar;
        informa(iteracion{d, valor, nodos, ms});
        recomendacion = mejorjugada;
        ultima = d;
        // A forced result needs no deeper look.
        if (valor > ventaja_decisiva || valor < -ventaja_decisiva) break;
    }
    return mejorjugada[ultima - 1];
}
