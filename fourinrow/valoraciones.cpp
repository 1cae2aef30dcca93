// Growing and emptying the leaf cache.
#include "valoraciones.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

tabla_valoraciones valoraciones;

namespace {

// The first slots a table gets: room for the leaves of a whole depth-10 game (about 1.5 million, half the
// slots), so that such a game never stops to grow its table.
constexpr std::size_t capacidad_inicial = std::size_t{3} << 20;
// The table holds at most this share of its slots: probes stay short while little memory stays idle.
constexpr std::size_t carga_numerador = 7;
constexpr std::size_t carga_denominador = 10;

// The smallest page the system hands out.
constexpr std::size_t bytes_por_pagina = 4096;

// Zeroed slots straight from the system, which hands out zero pages (so a fresh table needs no fill of
// its own), in large pages where it can.
hueco* pide_huecos(std::size_t capacidad) {
    const std::size_t bytes = capacidad * sizeof(hueco);
    void* memoria = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memoria == MAP_FAILED) throw std::bad_alloc();
    ::madvise(memoria, bytes, MADV_HUGEPAGE);
    // The system zeroes each page when it is first touched: touching them all now keeps that work out
    // of the search that will use them.
    volatile char* bytes_de_la_tabla = static_cast<char*>(memoria);
    for (std::size_t i = 0; i < bytes; i += bytes_por_pagina)
        bytes_de_la_tabla[i] = 0;
    return static_cast<hueco*>(memoria);
}

void suelta_huecos(hueco* huecos, std::size_t capacidad) {
    if (huecos != nullptr) ::munmap(huecos, capacidad * sizeof(hueco));
}

// Sets how a table of the given number of slots (at least capacidad_inicial) signs its keys: enough low bits
// of the mix to tell apart the mixes of one first slot, and the distance from it in the signature's other
// bits.
void pon_firmas(tabla_valoraciones& tabla) {
    const std::uint64_t mezclas_por_hueco =
        ((std::uint64_t{1} << 32) + tabla.capacidad - 1) / tabla.capacidad;
    tabla.bits_de_resto = std::bit_width(mezclas_por_hueco - 1);
    tabla.mascara_de_resto = (hueco{1} << tabla.bits_de_resto) - 1;
    tabla.distancia_maxima = (std::uint32_t{1} << (bits_de_firma - tabla.bits_de_resto)) - 1;
    tabla.alcance = tabla.distancia_maxima << tabla.bits_de_resto;
}

// Moves every entry into a table of the given number of slots.
void rehace(tabla_valoraciones& tabla, std::size_t capacidad) {
    tabla_valoraciones nueva;
    nueva.huecos = pide_huecos(capacidad);
    nueva.capacidad = capacidad;
    nueva.tope = capacidad / carga_denominador * carga_numerador;
    pon_firmas(nueva);
    nueva.raros = std::move(tabla.raros);
    // First slots grow with the mix, so walking the old slots in order fills the new ones in order.
    for (std::size_t i = 0; i < tabla.capacidad; ++i) {
        if (tabla.huecos[i] == hueco_libre) continue;
        const std::uint32_t mezclada = mezcla_de_hueco(tabla, i);
        bool libre = false;
        hueco& c = hueco_de(nueva, mezclada, libre);
        c = (c & ~mascara_de_codigo) | (tabla.huecos[i] & mascara_de_codigo);
    }
    suelta_huecos(tabla.huecos, tabla.capacidad);
    tabla = std::move(nueva);
}

// A grown table's least number of slots: half as many again keeps growths few while a table just grown
// stays small enough for the cache (doubling measured slower).
std::size_t crecida(std::size_t capacidad) {
    return capacidad + capacidad / 2;
}

// Slots for n keys.
std::size_t capacidad_para(std::size_t n) {
    return n / carga_numerador * carga_denominador + carga_denominador;
}

}  // namespace

void vacia_valoraciones(tabla_valoraciones& tabla) {
    suelta_huecos(tabla.huecos, tabla.capacidad);
    tabla = tabla_valoraciones{};
}

int valor_raro(const tabla_valoraciones& tabla, long clave) {
    return tabla.raros.at(clave);
}

void pon_raro(tabla_valoraciones& tabla, long clave, int valor) {
    tabla.raros[clave] = valor;
}

void quita_raro(tabla_valoraciones& tabla, long clave) {
    tabla.raros.erase(clave);
}

std::uint32_t mezcla_de_hueco(const tabla_valoraciones& tabla, std::size_t i) {
    const hueco firma = firma_de(tabla.huecos[i]);
    const std::size_t distancia = firma >> tabla.bits_de_resto;
    const std::uint32_t resto = firma & tabla.mascara_de_resto;
    const std::size_t primera = (i + tabla.capacidad - distancia) % tabla.capacidad;
    // The smallest mix of that first slot; the mix is the one above it with those low bits.
    const auto menor =
        static_cast<std::uint32_t>(((std::uint64_t{primera} << 32) + tabla.capacidad - 1) / tabla.capacidad);
    return menor + ((resto - menor) & tabla.mascara_de_resto);
}

void reserva_valoraciones(tabla_valoraciones& tabla, std::size_t mas) {
    const std::size_t necesarias = tabla.usadas + mas;
    if (necesarias <= tabla.tope && tabla.capacidad > 0) return;
    rehace(tabla, std::max({capacidad_para(necesarias), crecida(tabla.capacidad), capacidad_inicial}));
}

void agranda_valoraciones(tabla_valoraciones& tabla) {
    reserva_valoraciones(tabla, 1);
}
