// The leaf cache: values of positions by key, kept across the turns of a game.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "evaluacion.h"

// One slot of the cache, 4 bytes: the key's signature in the high bits and its value's code in the low ones;
// a slot of zeros (as fresh memory comes) is free. The signature is the key's distance from its first slot
// and the low bits of its mix: with the first slot, which the mix's high bits give, they tell the whole mix
// and so the key.
using hueco = std::uint32_t;
constexpr hueco hueco_libre = 0;
constexpr int bits_de_codigo = 7;
constexpr hueco mascara_de_codigo = (hueco{1} << bits_de_codigo) - 1;
constexpr int bits_de_firma = 32 - bits_de_codigo;

// Leaf values below this mean the side to move is lost: the search lowers them again by the depth they
// are met at, and their keys are saved.
constexpr int umbral_de_perdida = -100;

// Open-addressing table with linear probing over any number of slots; a key's first slot is taken from its
// mixed bits, so that keys close together spread over the whole table.
struct tabla_valoraciones {
    hueco* huecos = nullptr;
    std::size_t capacidad = 0;            // slots
    std::size_t usadas = 0;               // keys held
    std::size_t tope = 0;                 // keys it may hold before it must grow
    int bits_de_resto = 0;                // low bits of the mix in a signature
    hueco mascara_de_resto = 0;           // those bits
    std::uint32_t distancia_maxima = 0;   // the farthest a key may lie from its first slot
    hueco alcance = 0;                    // what that distance adds to a signature
    std::unordered_map<long, int> raros;  // values that have no code, by key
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
    return tabla.capacidad * sizeof(hueco);
}

// Value under which the keys of the table file are loaded: a lost position.
constexpr int valor_del_archivo = -10000;

// Codes of the values the search stores: the differences of threats (multiples of valor_tres within the
// decisive lead), the win, a loss found with 0 to 60 plies left, and the loss of the table file; any other
// value has the code codigo_raro and is kept aside.
constexpr hueco codigo_raro = mascara_de_codigo;
constexpr int perdidas_con_codigo = 61;
constexpr hueco primer_codigo_de_diferencia = 1;
constexpr hueco codigo_ganado = primer_codigo_de_diferencia + 2 * ventaja_decisiva / valor_tres + 1;
constexpr hueco codigo_del_archivo = codigo_ganado + 1;
constexpr hueco primer_codigo_de_perdida = codigo_del_archivo + 1;
static_assert(primer_codigo_de_perdida + perdidas_con_codigo <= codigo_raro);
// The code of a slot just claimed, until its value is set: any code but 0 and codigo_raro.
constexpr hueco codigo_sin_valor = primer_codigo_de_diferencia;

// The code of a value.
constexpr hueco codigo_de(int valor) {
    if (valor >= -ventaja_decisiva && valor <= ventaja_decisiva && valor % valor_tres == 0)
        return primer_codigo_de_diferencia + static_cast<hueco>((valor + ventaja_decisiva) / valor_tres);
    if (valor == valor_ganado) return codigo_ganado;
    if (valor == valor_del_archivo) return codigo_del_archivo;
    if (valor <= -valor_ganado && valor > -valor_ganado - perdidas_con_codigo)
        return primer_codigo_de_perdida + static_cast<hueco>(-valor_ganado - valor);
    return codigo_raro;
}

// The value of every code but codigo_raro.
struct valores_de_codigos {
    int valor[codigo_raro + 1];
};

constexpr valores_de_codigos construye_valores() {
    valores_de_codigos v{};
    for (int d = -ventaja_decisiva; d <= ventaja_decisiva; d += valor_tres)
        v.valor[codigo_de(d)] = d;
    v.valor[codigo_ganado] = valor_ganado;
    v.valor[codigo_del_archivo] = valor_del_archivo;
    for (int p = 0; p < perdidas_con_codigo; ++p)
        v.valor[codigo_de(-valor_ganado - p)] = -valor_ganado - p;
    return v;
}

inline constexpr valores_de_codigos valor_de_codigo = construye_valores();

// The mix of the key's bits that chooses its first slot: a fixed invertible linear map over the 32 bits (the
// exclusive-or of one image per set bit), so that keys close together spread over the whole table and the
// mix of a ^ b is the mix of a ^ the mix of b: a search carries the mix of its board's key along with the
// key, a move changing both by an exclusive-or. Its inverse gives a slot's key back.
struct mezcla_lineal {
    std::uint32_t directa[4][256];  // images of every value of each byte of the key
    std::uint32_t inversa[4][256];  // the same for the inverse map
};

// The map's images of the 32 single bits, independent rows drawn from a fixed generator (splitmix64), and
// the inverse's, found by Gauss-Jordan elimination.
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
        base[std::bit_width(resto) - 1] = resto;
        imagen[bit++] = fila;
    }
    // Pairs (image, preimage) reduced until every image is a single bit.
    std::uint32_t de[32]{};
    std::uint32_t por[32]{};
    for (int i = 0; i < 32; ++i) {
        de[i] = imagen[i];
        por[i] = std::uint32_t{1} << i;
    }
    for (int b = 0; b < 32; ++b) {
        int pivote = b;
        while ((de[pivote] >> b & 1) == 0)
            ++pivote;
        std::swap(de[pivote], de[b]);
        std::swap(por[pivote], por[b]);
        for (int i = 0; i < 32; ++i) {
            if (i != b && (de[i] >> b & 1) != 0) {
                de[i] ^= de[b];
                por[i] ^= por[b];
            }
        }
    }
    mezcla_lineal m{};
    for (int byte = 0; byte < 4; ++byte) {
        for (int v = 0; v < 256; ++v) {
            for (int i = 0; i < 8; ++i) {
                if ((v >> i & 1) == 0) continue;
                m.directa[byte][v] ^= imagen[8 * byte + i];
                m.inversa[byte][v] ^= por[8 * byte + i];
            }
        }
    }
    return m;
}

inline constexpr mezcla_lineal mezcla_de_claves = construye_mezcla();

// The linear map given by its byte tables.
inline std::uint32_t aplica(const std::uint32_t (&por_byte)[4][256], std::uint32_t x) {
    return por_byte[0][x & 0xff] ^ por_byte[1][x >> 8 & 0xff] ^ por_byte[2][x >> 16 & 0xff] ^
           por_byte[3][x >> 24];
}

// The mix of a board key (0 to 2^31 - 1) or of a change of one by exclusive-or.
inline std::uint32_t mezcla(long clave) {
    return aplica(mezcla_de_claves.directa, static_cast<std::uint32_t>(clave));
}

// The key of a mix.
inline long clave_de_mezcla(std::uint32_t mezclada) {
    return static_cast<long>(aplica(mezcla_de_claves.inversa, mezclada));
}

// First slot probed for a key of the given mix: the mix scaled to the number of slots, so that slots grow
// with the mix.
inline std::size_t primer_hueco(const tabla_valoraciones& tabla, std::uint32_t mezclada) {
    return static_cast<std::size_t>((std::uint64_t{mezclada} * tabla.capacidad) >> 32);
}

// The slot after i, wrapping round at the end.
inline std::size_t siguiente_hueco(const tabla_valoraciones& tabla, std::size_t i) {
    return i + 1 == tabla.capacidad ? 0 : i + 1;
}

// The signature of a key of the given mix in its first slot; each slot further adds firma_por_paso.
inline hueco firma_inicial(const tabla_valoraciones& tabla, std::uint32_t mezclada) {
    return mezclada & tabla.mascara_de_resto;
}

inline hueco firma_por_paso(const tabla_valoraciones& tabla) {
    return hueco{1} << tabla.bits_de_resto;
}

// The signature held by a taken slot.
inline hueco firma_de(hueco c) {
    return c >> bits_de_codigo;
}

// The mix of the key held by the taken slot i.
std::uint32_t mezcla_de_hueco(const tabla_valoraciones& tabla, std::size_t i);

// False when the taken slot surely holds no loss, a value below umbral_de_perdida (known without its key).
inline bool puede_ser_perdida(hueco c) {
    const hueco codigo = c & mascara_de_codigo;
    return codigo == codigo_raro || valor_de_codigo.valor[codigo] < umbral_de_perdida;
}

// The value kept aside for the key, whose slot has the code codigo_raro.
int valor_raro(const tabla_valoraciones& tabla, long clave);

// The value held by a taken slot of the key.
inline int valor_de_hueco(const tabla_valoraciones& tabla, hueco c, long clave) {
    const hueco codigo = c & mascara_de_codigo;
    if (codigo == codigo_raro) [[unlikely]]
        return valor_raro(tabla, clave);
    return valor_de_codigo.valor[codigo];
}

// Keeps aside the value of the key, which has no code; forgets a value kept aside for the key.
void pon_raro(tabla_valoraciones& tabla, long clave, int valor);
void quita_raro(tabla_valoraciones& tabla, long clave);

// Sets the value of a taken slot of the key.
inline void pon_en_hueco(tabla_valoraciones& tabla, hueco& c, long clave, int valor) {
    const hueco codigo = codigo_de(valor);
    if (codigo == codigo_raro) [[unlikely]] {
        pon_raro(tabla, clave, valor);
    } else if ((c & mascara_de_codigo) == codigo_raro) [[unlikely]] {
        quita_raro(tabla, clave);
    }
    c = (c & ~mascara_de_codigo) | codigo;
}

// The slot holding the key of the given mix, or nullptr when it is not held.
inline const hueco* busca_hueco(const tabla_valoraciones& tabla, std::uint32_t mezclada) {
    if (tabla.capacidad == 0) return nullptr;
    hueco firma = firma_inicial(tabla, mezclada);
    const hueco ultima = firma + tabla.alcance;
    for (std::size_t i = primer_hueco(tabla, mezclada);; i = siguiente_hueco(tabla, i)) {
        const hueco c = tabla.huecos[i];
        if (c == hueco_libre) return nullptr;
        if (firma_de(c) == firma) return &tabla.huecos[i];
        if (firma == ultima) return nullptr;
        firma += firma_por_paso(tabla);
    }
}

// The value stored under the key, or nothing when there is none.
inline std::optional<int> busca_valor(const tabla_valoraciones& tabla, long clave) {
    const hueco* c = busca_hueco(tabla, mezcla(clave));
    if (c == nullptr) return std::nullopt;
    return valor_de_hueco(tabla, *c, clave);
}

// Room for mas more keys, so that claiming that many slots moves nothing.
inline void asegura_sitio(tabla_valoraciones& tabla, std::size_t mas) {
    if (tabla.usadas + mas > tabla.tope) reserva_valoraciones(tabla, mas);
}

// The slot of the key of the given mix, in a table with room for one more key: its entry, or a free slot
// claimed for it (nueva then true, its value to be set with pon_en_hueco before any other slot is
// claimed). A key that would lie too far from its first slot makes the table grow.
inline hueco& hueco_con_sitio(tabla_valoraciones& tabla, std::uint32_t mezclada, bool& nueva) {
    for (;;) {
        hueco firma = firma_inicial(tabla, mezclada);
        const hueco ultima = firma + tabla.alcance;
        for (std::size_t i = primer_hueco(tabla, mezclada);; i = siguiente_hueco(tabla, i)) {
            hueco& c = tabla.huecos[i];
            nueva = c == hueco_libre;
            if (nueva) {
                c = firma << bits_de_codigo | codigo_sin_valor;
                ++tabla.usadas;
                return c;
            }
            if (firma_de(c) == firma) return c;
            if (firma == ultima) break;
            firma += firma_por_paso(tabla);
        }
        agranda_valoraciones(tabla);
    }
}

// hueco_con_sitio in any table, which first grows when it is full.
inline hueco& hueco_de(tabla_valoraciones& tabla, std::uint32_t mezclada, bool& nueva) {
    if (tabla.usadas >= tabla.tope) agranda_valoraciones(tabla);
    return hueco_con_sitio(tabla, mezclada, nueva);
}

// Stores the value under the key, replacing any value it had.
inline void pon_valor(tabla_valoraciones& tabla, long clave, int valor) {
    bool nueva = false;
    pon_en_hueco(tabla, hueco_de(tabla, mezcla(clave), nueva), clave, valor);
}

// Asks the processor to fetch the key's first slot ahead of looking it up or storing under it. A plain read
// prefetch: the write hint needs an instruction the target processors may lack, and is then dropped. Always
// inlined: the compiler takes a call that only prefetches for one without effect, and drops it.
[[gnu::always_inline]] inline void anticipa_hueco(const tabla_valoraciones& tabla, std::uint32_t mezclada) {
    __builtin_prefetch(tabla.huecos + primer_hueco(tabla, mezclada));
}

// Number of keys held.
inline std::size_t cuantas_valoraciones(const tabla_valoraciones& tabla) {
    return tabla.usadas;
}

// Calls visita(slot, key, value) for every entry, in no particular order.
template <typename F>
void recorre_huecos(const tabla_valoraciones& tabla, F&& visita) {
    for (std::size_t i = 0; i < tabla.capacidad; ++i) {
        const hueco c = tabla.huecos[i];
        if (c == hueco_libre) continue;
        const long clave = clave_de_mezcla(mezcla_de_hueco(tabla, i));
        visita(i, clave, valor_de_hueco(tabla, c, clave));
    }
}

// Calls visita(key, value) for every entry, in no particular order.
template <typename F>
void recorre_valoraciones(const tabla_valoraciones& tabla, F&& visita) {
    recorre_huecos(tabla, [&](std::size_t, long clave, int valor) { visita(clave, valor); });
}
