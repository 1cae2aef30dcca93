// Test views of a position-key cache: its size, membership and every live entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cache_claves.h"

// Number of keys stored.
inline std::size_t tamano(const cache_claves& c) {
    return c.ocupadas;
}

// True when the cache holds clave.
inline bool contiene(const cache_claves& c, std::uint64_t clave) {
    return busca(c, clave) != nullptr;
}

// Calls f(clave, valor) for every entry.
template <typename F>
void recorre(const cache_claves& c, F f) {
    for (std::size_t i = 0; i < c.capacidad; ++i) {
        const cache_claves::cubeta& b = c.cubetas[i];
        if (b.generacion != c.generacion) continue;
        for (int k = 0; k < b.usadas; ++k)
            f(b.clave[k], b.valor[k]);
    }
}
