// Playing below full strength: a shallower search and a random pull towards weaker root moves.
#include "fuerza_uci.h"

#include <algorithm>
#include <random>

#include "opciones_uci.h"

namespace {

constexpr int lineas_debiles = 4;
constexpr int valor_peon = 100;

}  // namespace

int nivel_pedido() {
    if (!ajustes.limita_fuerza) return ajustes.nivel;
    const int elo = std::clamp(ajustes.elo, elo_minimo, elo_maximo);
    std::size_t arriba = 1;  // the first measured level at or above elo
    while (niveles_medidos[arriba].elo < elo)
        ++arriba;
    const nivel_medido& a = niveles_medidos[arriba - 1];
    const nivel_medido& b = niveles_medidos[arriba];
    return a.nivel + (elo - a.elo) * (b.nivel - a.nivel) / (b.elo - a.elo);
}

int profundidad_de_nivel(int nivel) {
    return nivel >= nivel_maximo ? 0 : 1 + nivel / 2;
}

int lineas_de_nivel(int nivel) {
    return nivel >= nivel_maximo ? 1 : lineas_debiles;
}

int elige_con_nivel(const std::vector<linea_elegible>& lineas, int nivel) {
    if (nivel >= nivel_maximo || lineas.size() == 1) return lineas.front().move;
    static std::mt19937 azar{std::random_device{}()};
    // The weaker the level, the more a line's shortfall is forgiven and the more chance adds.
    const int debilidad = 120 - 2 * nivel;
    const int mejor = lineas.front().score;
    const int margen = std::min(mejor - lineas.back().score, valor_peon);
    int elegida = lineas.front().move;
    int mayor = -1 << 30;
    for (const linea_elegible& l : lineas) {
        const int empuje =
            (debilidad * (mejor - l.score) + margen * static_cast<int>(azar() % debilidad)) / 128;
        if (l.score + empuje >= mayor) {
            mayor = l.score + empuje;
            elegida = l.move;
        }
    }
    return elegida;
}
