// The iterative deepening of an engine turn.
#include "profundizacion.h"

#include <algorithm>
#include <ctime>

#include "busqueda.h"
#include "claves.h"
#include "generador.h"
#include "hacer_movimiento.h"

namespace {

// Seconds of process time between two clock readings.
double segundos_entre(std::clock_t inicial, std::clock_t final) {
    return static_cast<double>(final - inicial) / CLOCKS_PER_SEC;
}

}  // namespace

profundidad_terminada busca_profundidad(int d) {
    const std::clock_t inicial = std::clock();
    const int score = busca_raiz(d);
    const std::clock_t final = std::clock();
    // nodos and mejormove[d] are globals that later searches overwrite, so their values are copied
    // out here, after busca_raiz has returned.
    return {d, score, mejormove[d], nodos, segundos_entre(inicial, final)};
}

int profundiza(int maxima, const al_terminar_profundidad& al_terminar, bool para_en_mate) {
    // mejormove has max_profundidad + 1 entries, so this cap keeps mejormove[d] within the array.
    const int tope = std::min(maxima, max_profundidad);
    for (int d = 1; d <= tope; ++d) {
        const profundidad_terminada hecha = busca_profundidad(d);
        // Tested before al_terminar because an abandoned score means nothing: a stop during depth
        // 5 returns 4.
        if (busqueda_detenida.load(std::memory_order_relaxed)) {
            vacia_caches_de_profundidad();
            return d - 1;
        }
        // Runs before the caches are emptied and before the mate test, so a mating depth is
        // reported too.
        const bool sigue = al_terminar(hecha);
        vacia_caches_de_profundidad();
        if ((para_en_mate && es_mate(hecha.score)) || !sigue) return d;
    }
    return tope;
}

std::vector<int> linea_esperada(const tablero& board, int primera, int largo) {
    tablero copia = board;
    std::vector<int> linea;
    int movimiento = primera;
    // largo also ends a line whose remembered moves cycle back to an earlier position.
    for (int i = 0; i < largo; ++i) {
        if (i > 0) {
            const int* recordada = busca(ultima_mejorjugada, calcula_key(copia));
            if (recordada == nullptr) break;
            movimiento = *recordada;
        }
        if (!es_legal(copia, movimiento)) break;
        linea.push_back(movimiento);
        // The false leaves position_key, which belongs to principal, alone; the lookup above
        // computes the copy's key afresh.
        makemove(movimiento, copia, false);
    }
    return linea;
}
