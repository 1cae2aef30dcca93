// Caches keyed by position key: open-addressing hash tables that behave like maps from key to int.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

// One cache: lookup, insert, replace and emptying of whole-key entries. Emptying only advances the
// generation, so a cache emptied after every depth costs nothing to empty.
struct cache_claves {
    struct entrada {
        std::uint64_t clave;
        int valor;
        std::uint32_t generacion;  // the entry is live only while it equals the cache's generation
    };
    struct liberador {
        void operator()(entrada* p) const { std::free(p); }
    };
    std::unique_ptr<entrada[], liberador> entradas;  // capacidad slots, at most half of them live
    std::size_t capacidad = 0;                       // a power of two, 0 before the first insert
    std::uint32_t generacion = 1;
    std::size_t ocupadas = 0;
    int desplazamiento = 64;  // 64 - log2(length): the high bits of the mixed key pick the slot
};

// Entries a cache starts with; it doubles whenever it gets half full.
constexpr std::size_t entradas_iniciales = std::size_t{1} << 16;

// Slot where clave starts probing (Fibonacci hashing keeps the spread of the Zobrist bits).
inline std::size_t ranura_inicial(const cache_claves& c, std::uint64_t clave) {
    return static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ULL) >> c.desplazamiento);
}

// Pointer to the live value stored under clave, or nullptr when there is none.
inline const int* busca(const cache_claves& c, std::uint64_t clave) {
    if (c.ocupadas == 0) return nullptr;
    const std::size_t mascara = c.capacidad - 1;
    for (std::size_t i = ranura_inicial(c, clave);; i = (i + 1) & mascara) {
        const cache_claves::entrada& e = c.entradas[i];
        if (e.generacion != c.generacion) return nullptr;
        if (e.clave == clave) return &e.valor;
    }
}

// True when the cache holds clave.
inline bool contiene(const cache_claves& c, std::uint64_t clave) {
    return busca(c, clave) != nullptr;
}

// Doubles the table (or creates it) and re-inserts the live entries.
void agranda(cache_claves& c);

// Stores valor under clave, replacing the value already stored there.
inline void guarda(cache_claves& c, std::uint64_t clave, int valor) {
    if (2 * (c.ocupadas + 1) > c.capacidad) agranda(c);
    const std::size_t mascara = c.capacidad - 1;
    for (std::size_t i = ranura_inicial(c, clave);; i = (i + 1) & mascara) {
        cache_claves::entrada& e = c.entradas[i];
        if (e.generacion != c.generacion) {
            e = {clave, valor, c.generacion};
            ++c.ocupadas;
            return;
        }
        if (e.clave == clave) {
            e.valor = valor;
            return;
        }
    }
}

// Number of keys stored.
inline std::size_t tamano(const cache_claves& c) {
    return c.ocupadas;
}

// Removes every entry.
void vacia(cache_claves& c);
