// Caches keyed by position key: hash tables that behave like maps from key to int.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Entries that share one bucket; a bucket fills one cache line, so most lookups read one line.
constexpr int por_cubeta = 5;

// One cache: lookup, insert, replace and emptying of whole-key entries. A key lives in the first
// bucket along its probe sequence that had room when it was stored; nothing is ever removed but all
// at once, and emptying advances the generation and clears the presence bits (1/32 of the table), so
// a cache emptied after every depth costs little to empty.
struct cache_claves {
    struct alignas(64) cubeta {
        std::uint64_t clave[por_cubeta];
        std::int32_t valor[por_cubeta];
        std::uint16_t generacion;  // the bucket's entries are live only while it equals the cache's
        std::uint8_t usadas;       // live entries, filled in order
        std::uint8_t marcas;       // bit k: the mark stored with entry k
    };
    struct liberador {
        void operator()(cubeta* p) const { std::free(p); }
    };
    std::unique_ptr<cubeta[], liberador> cubetas;  // capacidad buckets, at most three quarters full
    // One bit per group of keys, set when a key of the group is stored and cleared only when the cache
    // is emptied: a clear bit answers a lookup without reading a bucket, which is usually far away in
    // memory, while the bits stay close at hand.
    std::unique_ptr<std::uint64_t[]> presentes;
    std::size_t capacidad = 0;  // a power of two, 0 before the first insert
    std::uint16_t generacion = 1;
    std::size_t ocupadas = 0;
    int desplazamiento = 64;  // 64 - log2(capacidad): the high bits of the mixed key pick the bucket
};

// Buckets a cache starts with (4 MB, room for the leaves of a depth-5 turn, so that the first turns of
// a game do not stop to re-insert entries); it doubles whenever three quarters of its entries are in use.
constexpr std::size_t cubetas_iniciales = std::size_t{1} << 16;

// Bits of presentes for each bucket: at most about 4 keys a bucket leave about 1 bit in 4 set, and the
// bits of a 4 MB table (128 KB) stay in the core's second-level cache.
constexpr std::size_t bits_por_cubeta = 16;

// Index of clave's bit in presentes, from its low bits (the bucket comes from the high ones).
inline std::size_t bit_presente(const cache_claves& c, std::uint64_t clave) {
    return static_cast<std::size_t>(clave) & (c.capacidad * bits_por_cubeta - 1);
}

// False when no key with clave's bit has been stored since the cache was last emptied.
inline bool quiza_presente(const cache_claves& c, std::uint64_t clave) {
    const std::size_t b = bit_presente(c, clave);
    return ((c.presentes[b / 64] >> (b % 64)) & 1) != 0;
}

// Bucket where clave starts probing (Fibonacci hashing keeps the spread of the Zobrist bits).
inline std::size_t cubeta_inicial(const cache_claves& c, std::uint64_t clave) {
    return static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ULL) >> c.desplazamiento);
}

// A live entry found: its value, nullptr when there is none, and the mark stored with it.
struct entrada_hallada {
    const int* valor;
    bool marca;
};

// The live entry stored under clave, looked for in its buckets whatever the presence bits say.
inline entrada_hallada busca_en_cubetas(const cache_claves& c, std::uint64_t clave) {
    if (c.ocupadas == 0) return {nullptr, false};
    const std::size_t mascara = c.capacidad - 1;
    for (std::size_t i = cubeta_inicial(c, clave);; i = (i + 1) & mascara) {
        const cache_claves::cubeta& b = c.cubetas[i];
        if (b.generacion != c.generacion) return {nullptr, false};
        for (int k = 0; k < b.usadas; ++k)
            if (b.clave[k] == clave) return {&b.valor[k], ((b.marcas >> k) & 1) != 0};
        if (b.usadas < por_cubeta) return {nullptr, false};  // the key would have been stored here
    }
}

// The live entry stored under clave. A key claims its presence bit before its entry is set, so a clear
// bit answers that no entry is stored, as the debug builds check.
inline entrada_hallada busca_entrada(const cache_claves& c, std::uint64_t clave) {
    if (c.ocupadas == 0) return {nullptr, false};
    if (!quiza_presente(c, clave)) {
        assert(busca_en_cubetas(c, clave).valor == nullptr);
        return {nullptr, false};
    }
    return busca_en_cubetas(c, clave);
}

// Pointer to the live value stored under clave, or nullptr when there is none.
inline const int* busca(const cache_claves& c, std::uint64_t clave) {
    return busca_entrada(c, clave).valor;
}

// Starts loading the bucket where clave's lookup begins, so that the memory wait overlaps other work
// (an empty cache answers without reading a bucket).
inline void anticipa(const cache_claves& c, std::uint64_t clave) {
    if (c.ocupadas == 0) return;
    const cache_claves::cubeta* b = c.cubetas.get() + cubeta_inicial(c, clave);
    asm volatile("" : "+r"(b));  // GCC 12 at -O2 otherwise drops the prefetch as dead code
    __builtin_prefetch(b);
}

// Doubles the table (or creates it) and re-inserts the live entries.
void agranda(cache_claves& c);

// Sets entry k's mark in bucket b to marca.
inline void pon_marca(cache_claves::cubeta& b, int k, bool marca) {
    b.marcas = static_cast<std::uint8_t>((b.marcas & ~(1u << k)) | (unsigned{marca} << k));
}

// In builds with the consistency checks, what guarda has just set is what a lookup finds.
inline void comprueba_guardado([[maybe_unused]] const cache_claves& c, [[maybe_unused]] std::uint64_t clave,
                               [[maybe_unused]] int valor, [[maybe_unused]] bool marca) {
#ifndef NDEBUG
    const entrada_hallada e = busca_entrada(c, clave);
    assert(e.valor != nullptr && *e.valor == valor && e.marca == marca);
#endif
}

// Stores valor and marca under clave, replacing the value and mark already stored there: first the
// key's presence bit is claimed, then a bucket (a stale one is claimed for this generation, emptied),
// then the entry is set in it.
inline void guarda(cache_claves& c, std::uint64_t clave, int valor, bool marca = false) {
    if (4 * (c.ocupadas + 1) > 3 * por_cubeta * c.capacidad) agranda(c);
    const std::size_t bit = bit_presente(c, clave);
    c.presentes[bit / 64] |= std::uint64_t{1} << (bit % 64);
    const std::size_t mascara = c.capacidad - 1;
    for (std::size_t i = cubeta_inicial(c, clave);; i = (i + 1) & mascara) {
        cache_claves::cubeta& b = c.cubetas[i];
        if (b.generacion != c.generacion) {
            b.generacion = c.generacion;
            b.usadas = 0;
        }
        for (int k = 0; k < b.usadas; ++k) {
            if (b.clave[k] == clave) {
                b.valor[k] = valor;
                pon_marca(b, k, marca);
                comprueba_guardado(c, clave, valor, marca);
                return;
            }
        }
        if (b.usadas < por_cubeta) {
            b.clave[b.usadas] = clave;
            b.valor[b.usadas] = valor;
            pon_marca(b, b.usadas, marca);
            ++b.usadas;
            ++c.ocupadas;
            comprueba_guardado(c, clave, valor, marca);
            return;
        }
    }
}

// Removes every entry.
void vacia(cache_claves& c);
