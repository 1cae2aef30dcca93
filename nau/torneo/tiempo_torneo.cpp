// Time keeping of the tournament search: clock, soft-limit scaling and the limit tests.
#include "tiempo_torneo.h"

#include <algorithm>
#include <chrono>

// Measures time and decides whether the search goes on. What factor_blando returns after an
// iteration is meant as cabe_iteracion's factor, which scales the soft limit alone.
std::int64_t ahora_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double factor_blando(estabilidad_torneo& e, int mejor, int valor) {
    constexpr int caida_seria = 30;  // centipawns
    // Halving before adding keeps the sum below 2, so move changes alone give at most 2.1. One
    // change after a settled spell gives 1.3, then 0.9 and 0.7 while the move holds.
    e.inestabilidad /= 2;
    if (e.iteraciones > 0 && mejor != e.mejor) e.inestabilidad += 1;
    double factor = 0.5 + 0.8 * e.inestabilidad;
    if (e.iteraciones > 0 && valor < e.valor - caida_seria)
        factor *= valor < e.valor - 3 * caida_seria ? 1.6 : 1.3;
    e.mejor = mejor;
    e.valor = valor;
    ++e.iteraciones;
    return std::clamp(factor, 0.5, 2.5);
}

bool cabe_iteracion(std::int64_t transcurrido, std::int64_t ms_blando, std::int64_t ms_duro, double factor) {
    if (ms_duro >= 0 && transcurrido >= ms_duro) return false;
    return ms_blando < 0 || transcurrido < static_cast<std::int64_t>(static_cast<double>(ms_blando) * factor);
}

bool pasado_duro(std::int64_t transcurrido, std::int64_t ms_duro) {
    return ms_duro >= 0 && transcurrido >= ms_duro;
}
