// The leaf cache: values of positions by key, kept across the turns of a game.
#pragma once

#include <cstddef>
#include <cstdint>

// One slot of the cache: the key plus one, so that a slot of zeros (as fresh memory comes) is free.
struct entrada_valor {
    std::uint32_t clave;
    std::int32_t valor;
};

constexpr std::uint32_t clave_libre = 0;

// Leaf values below this mean the side to move is lost: the search lowers them again by the depth they
// are met at, and their keys are saved.
constexpr int umbral_de_perdida = -100;

// Open-addressing table with linear probing over any number of slots; a key's first slot is taken from its
// mixed bits, so that keys close together spread over the whole table.
struct tabla_valoraciones {
    entrada_valor* entradas = nullptr;
    std::size_t capacidad = 0;  // slots
    std::size_t usadas = 0;     // keys held
    std::size_t tope = 0;       // keys it may hold before it must grow
};

// Leaf values by position key, filled by the search and reloaded from the table file every game.
extern tabla_valoraciones valoraciones;

// Drops every entry and the memory that held them.
void vacia_valoraciones(tabla_valoraciones& tabla);

// Makes room for mas keys beyond those held, so that storing them moves nothing.
void reserva_valoraciones(tabla_valoraciones& tabla, std::size_t mas);

// Grows the table for at least one more key, keeping its entries.
void agranda_valoraciones(tabla_valoraciones& tabla);

// Bytes the table's slots take.
inline std::size_t bytes_de_valoraciones(const tabla_valoraciones& tabla) {
    return tabla.capacidad * sizeof(entrada_valor);
}

// A board key (0 to 2^31 - 1) as it is stored.
inline std::uint32_t clave_guardada(long clave) {
    return static_cast<std::uint32_t>(clave) + 1;
}

// The mix of the key's bits that chooses its first slot: a fixed invertible linear map over the 32 bits (the
// exclusive-or of one image per set bit), so that keys close together spread over the whole table and the
// mix of a ^ b is the mix of a ^ the mix of b: a search carries the mix of its board's key along with the
// key, a move changing both by an exclusive-or.
struct mezcla_lineal {
    std::uint32_t por_byte[4][256];  // images of every value of each byte of the key
};

// The map's images of the 32 single bits: independent rows drawn from a fixed generator (splitmix64).
constexpr mezcla_lineal construye_mezcla() {
    std::uint32_t imagen[32]{};
    std::uint32_t base[32]{};  // the rows taken so far, reduced: base[b] has b as its highest bit
    std::uint64_t estado = 0x9e3779b97f4a7c15ULL;
    for (int bit = 0; bit < 32;) {
        estado += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = estado;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        const std::uint32_t fila = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
        // Kept only when independent of the rows before it, so that the map loses no key.
        std::uint32_t resto = fila;
        for (int b = 31; b >= 0 && resto != 0; --b)
            if ((resto >> b & 1) != 0 && base[b] != 0) resto ^= base[b];
        if (resto == 0) continue;
        int alto = 31;
        while ((resto >> alto & 1) == 0)
            --alto;
        base[alto] = resto;
        imagen[bit++] = fila;
    }
    mezcla_lineal m{};
    for (int byte = 0; byte < 4; ++byte)
        for (int v = 0; v < 256; ++v)
            for (int i = 0; i < 8; ++i)
                if ((v >> i & 1) != 0) m.por_byte[byte][v] ^= imagen[8 * byte + i];
    return m;
}

inline constexpr mezcla_lineal mezcla_de_claves = construye_mezcla();

// The mix of a board key (0 to 2^31 - 1) or of a change of one by exclusive-or.
inline std::uint32_t mezcla(long clave) {
    const auto x = static_cast<std::uint32_t>(clave);
    return mezcla_de_claves.por_byte[0][x & 0xff] ^ mezcla_de_claves.por_byte[1][x >> 8 & 0xff] ^
           mezcla_de_claves.por_byte[2][x >> 16 & 0xff] ^ mezcla_de_claves.por_byte[3][x >> 24];
}

// First slot probed for a key of the given mix: the mix scaled to the number of slots, so that slots grow
// with the mix.
inline std::size_t primera_casilla(const tabla_valoraciones& tabla, std::uint32_t mezclada) {
    return static_cast<std::size_t>((std::uint64_t{mezclada} * tabla.capacidad) >> 32);
}

// The slot after i, wrapping round at the end.
inline std::size_t siguiente_casilla(const tabla_valoraciones& tabla, std::size_t i) {
    return i + 1 == tabla.capacidad ? 0 : i + 1;
}

// The slot holding the key, or nullptr when it is not held.
inline entrada_valor* busca_entrada(const tabla_valoraciones& tabla, long clave) {
    if (tabla.capacidad == 0) return nullptr;
    const std::uint32_t guardada = clave_guardada(clave);
    for (std::size_t i = primera_casilla(tabla, mezcla(clave));; i = siguiente_casilla(tabla, i)) {
        entrada_valor& e = tabla.entradas[i];
        if (e.clave == guardada) return &e;
        if (e.clave == clave_libre) return nullptr;
    }
}

// The value stored under the key, or nullptr when there is none.
inline const std::int32_t* busca_valor(const tabla_valoraciones& tabla, long clave) {
    const entrada_valor* e = busca_entrada(tabla, clave);
    return e == nullptr ? nullptr : &e->valor;
}

// Room for mas more keys, so that claiming that many slots moves nothing.
inline void asegura_sitio(tabla_valoraciones& tabla, std::size_t mas) {
    if (tabla.usadas + mas > tabla.tope) reserva_valoraciones(tabla, mas);
}

// The slot of a stored key, probed from slot i on: its entry, or a free slot claimed for it (nueva then
// true, its value to be set). The table must have room for one more key.
inline entrada_valor& casilla_desde(tabla_valoraciones& tabla, std::uint32_t guardada, std::size_t i,
                                    bool& nueva) {
    for (;; i = siguiente_casilla(tabla, i)) {
        entrada_valor& e = tabla.entradas[i];
        nueva = e.clave == clave_libre;
        if (nueva) {
            e.clave = guardada;
            ++tabla.usadas;
            return e;
        }
        if (e.clave == guardada) return e;
    }
}

// The slot of the key whose mix is mezclada: its entry, or a free slot claimed for it (nueva then true, its
// value to be set).
inline entrada_valor& casilla_de(tabla_valoraciones& tabla, long clave, std::uint32_t mezclada, bool& nueva) {
    if (tabla.usadas >= tabla.tope) agranda_valoraciones(tabla);
    return casilla_desde(tabla, clave_guardada(clave), primera_casilla(tabla, mezclada), nueva);
}

// The slot of the key: its entry, or a free slot claimed for it (nueva then true, its value to be set).
inline entrada_valor& casilla_de(tabla_valoraciones& tabla, long clave, bool& nueva) {
    return casilla_de(tabla, clave, mezcla(clave), nueva);
}

// Stores the value under the key, replacing any value it had.
inline void pon_valor(tabla_valoraciones& tabla, long clave, int valor) {
    bool nueva = false;
    casilla_de(tabla, clave, nueva).valor = valor;
}

// Asks the processor to fetch the key's first slot ahead of looking it up or storing under it. A plain read
// prefetch: the write hint needs an instruction the target processors may lack, and is then dropped. Always
// inlined: the compiler takes a call that only prefetches for one without effect, and drops it.
[[gnu::always_inline]] inline void anticipa_casilla(const tabla_valoraciones& tabla, long clave) {
    __builtin_prefetch(tabla.entradas + primera_casilla(tabla, mezcla(clave)));
}

// Number of keys held.
inline std::size_t cuantas_valoraciones(const tabla_valoraciones& tabla) {
    return tabla.usadas;
}

// Calls visita(key, value) for every entry, in no particular order.
template <typename F>
void recorre_valoraciones(const tabla_valoraciones& tabla, F&& visita) {
    for (std::size_t i = 0; i < tabla.capacidad; ++i) {
        const entrada_valor& e = tabla.entradas[i];
        if (e.clave != clave_libre) visita(static_cast<long>(e.clave - 1), static_cast<int>(e.valor));
    }
}
