// The leaf cache: values of positions by key, kept across the turns of a game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One slot of the cache; a key of clave_libre marks a free slot (board keys never reach it).
struct entrada_valor {
    std::int32_t clave;
    std::int32_t valor;
};

constexpr std::int32_t clave_libre = -1;

// Open-addressing table with linear probing; its size is a power of two, at most half used.
struct tabla_valoraciones {
    std::vector<entrada_valor> entradas;
    std::size_t usadas = 0;
    std::uint32_t mascara = 0;
};

// Leaf values by position key, filled by the search and reloaded from the table file every game.
extern tabla_valoraciones valoraciones;

// Drops every entry.
void vacia_valoraciones(tabla_valoraciones& tabla);

// Doubles the table, keeping its entries.
void agranda_valoraciones(tabla_valoraciones& tabla);

// The value stored under the key, or nullptr when there is none.
inline const std::int32_t* busca_valor(const tabla_valoraciones& tabla, long clave) {
    if (tabla.entradas.empty()) return nullptr;
    for (std::uint32_t i = static_cast<std::uint32_t>(clave) & tabla.mascara;; i = (i + 1) & tabla.mascara) {
        const entrada_valor& e = tabla.entradas[i];
        if (e.clave == clave) return &e.valor;
        if (e.clave == clave_libre) return nullptr;
    }
}

// Stores the value under the key, replacing any value it had.
inline void pon_valor(tabla_valoraciones& tabla, long clave, int valor) {
    if (2 * (tabla.usadas + 1) > tabla.entradas.size()) agranda_valoraciones(tabla);
    for (std::uint32_t i = static_cast<std::uint32_t>(clave) & tabla.mascara;; i = (i + 1) & tabla.mascara) {
        entrada_valor& e = tabla.entradas[i];
        if (e.clave == clave_libre) {
            e = {static_cast<std::int32_t>(clave), valor};
            ++tabla.usadas;
            return;
        }
        if (e.clave == clave) {
            e.valor = valor;
            return;
        }
    }
}

// The slot of the key: its entry, or a free slot claimed for it (nueva then true, its value to be set).
inline entrada_valor& casilla_de(tabla_valoraciones& tabla, long clave, bool& nueva) {
    if (2 * (tabla.usadas + 1) > tabla.entradas.size()) agranda_valoraciones(tabla);
    for (std::uint32_t i = static_cast<std::uint32_t>(clave) & tabla.mascara;; i = (i + 1) & tabla.mascara) {
        entrada_valor& e = tabla.entradas[i];
        nueva = e.clave == clave_libre;
        if (nueva) {
            e.clave = static_cast<std::int32_t>(clave);
            ++tabla.usadas;
            return e;
        }
        if (e.clave == clave) return e;
    }
}

// Asks the processor to fetch the key's first slot ahead of its lookup.
inline void anticipa_valor(const tabla_valoraciones& tabla, long clave) {
    __builtin_prefetch(tabla.entradas.data() + (static_cast<std::uint32_t>(clave) & tabla.mascara));
}

// Number of keys held.
inline std::size_t cuantas_valoraciones(const tabla_valoraciones& tabla) {
    return tabla.usadas;
}

// Calls visita(key, value) for every entry, in no particular order.
template <typename F>
void recorre_valoraciones(const tabla_valoraciones& tabla, F&& visita) {
    for (const entrada_valor& e : tabla.entradas)
        if (e.clave != clave_libre) visita(static_cast<long>(e.clave), static_cast<int>(e.valor));
}
