// Caches keyed by position key: growth and emptying.
#include "cache_claves.h"

#include <bit>

void agranda(cache_claves& c) {
    const std::size_t nuevas = c.entradas.empty() ? entradas_iniciales : 2 * c.entradas.size();
    std::vector<cache_claves::entrada> viejas(nuevas);  // generation 0 marks a free slot
    viejas.swap(c.entradas);
    c.desplazamiento = 64 - std::countr_zero(nuevas);
    const std::uint32_t viva = c.generacion;
    c.ocupadas = 0;
    for (const cache_claves::entrada& e : viejas)
        if (e.generacion == viva) guarda(c, e.clave, e.valor);
}

void vacia(cache_claves& c) {
    c.ocupadas = 0;
    if (++c.generacion != 0) return;
    // The generation wrapped: clear the stamps so that no old entry looks live again.
    for (cache_claves::entrada& e : c.entradas)
        e.generacion = 0;
    c.generacion = 1;
}
