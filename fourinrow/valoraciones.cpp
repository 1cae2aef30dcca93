// Growing and emptying the leaf cache.
#include "valoraciones.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

tabla_valoraciones valoraciones;

namespace {

// The first slots a table gets; untouched slots cost no memory.
constexpr std::size_t capacidad_inicial = std::size_t{1} << 20;
// The table holds at most this share of its slots: probes stay short while little memory stays idle.
constexpr std::size_t carga_numerador = 7;
constexpr std::size_t carga_denominador = 10;

// The smallest page the system hands out.
constexpr std::size_t bytes_por_pagina = 4096;

// Zeroed slots straight from the system, which hands out zero pages (so a fresh table needs no fill of
// its own), in large pages where it can.
entrada_valor* pide_casillas(std::size_t capacidad) {
    const std::size_t bytes = capacidad * sizeof(entrada_valor);
    void* memoria = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memoria == MAP_FAILED) throw std::bad_alloc();
    ::madvise(memoria, bytes, MADV_HUGEPAGE);
    // The system zeroes each page when it is first touched: touching them all now keeps that work out
    // of the search that will use them.
    volatile char* bytes_de_la_tabla = static_cast<char*>(memoria);
    for (std::size_t i = 0; i < bytes; i += bytes_por_pagina)
        bytes_de_la_tabla[i] = 0;
    return static_cast<entrada_valor*>(memoria);
}

void suelta_casillas(entrada_valor* entradas, std::size_t capacidad) {
    if (entradas != nullptr) ::munmap(entradas, capacidad * sizeof(entrada_valor));
}

// Moves every entry into a table of the given number of slots.
void rehace(tabla_valoraciones& tabla, std::size_t capacidad) {
    tabla_valoraciones nueva;
    nueva.entradas = pide_casillas(capacidad);
    nueva.capacidad = capacidad;
    nueva.tope = capacidad / carga_denominador * carga_numerador;
    // First slots grow with the mix, so walking the old slots in order fills the new ones in order.
    for (std::size_t i = 0; i < tabla.capacidad; ++i) {
        const entrada_valor& e = tabla.entradas[i];
        if (e.clave == clave_libre) continue;
        std::size_t j = primera_casilla(nueva, mezcla(static_cast<long>(e.clave - 1)));
        while (nueva.entradas[j].clave != clave_libre)
            j = siguiente_casilla(nueva, j);
        nueva.entradas[j] = e;
    }
    nueva.usadas = tabla.usadas;
    suelta_casillas(tabla.entradas, tabla.capacidad);
    tabla = nueva;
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
    suelta_casillas(tabla.entradas, tabla.capacidad);
    tabla = tabla_valoraciones{};
}

void reserva_valoraciones(tabla_valoraciones& tabla, std::size_t mas) {
    const std::size_t necesarias = tabla.usadas + mas;
    if (necesarias <= tabla.tope && tabla.capacidad > 0) return;
    rehace(tabla, std::max({capacidad_para(necesarias), crecida(tabla.capacidad), capacidad_inicial}));
}

void agranda_valoraciones(tabla_valoraciones& tabla) {
    reserva_valoraciones(tabla, 1);
}
