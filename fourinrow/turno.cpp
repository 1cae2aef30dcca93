// The iterative deepening of the machine's turn, shared by the game, the bench and the tests.
#include "turno.h"

#include <algorithm>
#include <ctime>

#include "busqueda.h"
#include "claves.h"
#include "evaluacion.h"
#include "valoraciones.h"

namespace {

// How the leaf cache grew in the last iteration: its nodes and the keys it added.
std::uint64_t nodos_de_la_ultima = 0;
std::size_t nuevas_de_la_ultima = 0;
// Each iteration searches at most about this many times the nodes of the one before.
constexpr std::uint64_t crecimiento_de_nodos = 8;

// Keys the next iteration may add: the last one's share of new keys per node, over its grown node count.
std::size_t nuevas_previstas(int profundidad) {
    if (profundidad == 1 || nodos_de_la_ultima == 0) return 0;
    const double por_nodo =
        static_cast<double>(nuevas_de_la_ultima) / static_cast<double>(nodos_de_la_ultima);
    return static_cast<std::size_t>(por_nodo *
                                    static_cast<double>(nodos_de_la_ultima * crecimiento_de_nodos));
}

}  // namespace

int turno_de_maquina(tablero& t, bool lado, int profundidad_turno,
                     const std::function<void(const iteracion&)>& informa) {
    mejorjugada.resize(profundidad_turno, columna_central);
    recomendacion.resize(profundidad_turno, columna_central);
    int ultima = 0;
    for (int d = 1; d <= profundidad_turno; ++d) {
        // The cache grows here, outside the timed search, whenever the coming iteration may need it.
        reserva_valoraciones(valoraciones, nuevas_previstas(d));
        const std::size_t antes_de_buscar = cuantas_valoraciones(valoraciones);
        position_key = calcula_key(t);
        nodos = 0;
        const std::clock_t antes = std::clock();
        const int valor = negamax(t, lado, d, -ventana, ventana);
        const std::clock_t despues = std::clock();
        const double ms = static_cast<double>(despues - antes) / CLOCKS_PER_SEC * 1000;
        nodos_de_la_ultima = nodos;
        nuevas_de_la_ultima = cuantas_valoraciones(valoraciones) - antes_de_buscar;
        informa(iteracion{d, valor, nodos, ms});
        recomendacion = mejorjugada;
        ultima = d;
        // A forced result needs no deeper look.
        if (valor > ventaja_decisiva || valor < -ventaja_decisiva) break;
    }
    return mejorjugada[ultima - 1];
}
