// Caches keyed by position key: growth and emptying.
#include "cache_claves.h"

#include <bit>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t pagina_grande = std::size_t{1} << 21;  // 2 MB

// Zeroed room for n buckets (generation 0: every bucket empty). Big tables are asked for on 2 MB
// pages, so that the random probes of a deep search do not miss the address translation cache.
cache_claves::cubeta* reserva(std::size_t n) {
    const std::size_t bytes = n * sizeof(cache_claves::cubeta);
    const bool grande = bytes >= pagina_grande;
    void* p = std::aligned_alloc(grande ? pagina_grande : alignof(cache_claves::cubeta), bytes);
    if (p == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (grande) madvise(p, bytes, MADV_HUGEPAGE);
#endif
    std::memset(p, 0, bytes);
    return static_cast<cache_claves::cubeta*>(p);
}

}  // namespace

void agranda(cache_claves& c) {
    const std::size_t nuevas = c.capacidad == 0 ? cubetas_iniciales : 2 * c.capacidad;
    std::unique_ptr<cache_claves::cubeta[], cache_claves::liberador> viejas(reserva(nuevas));
    viejas.swap(c.cubetas);
    c.presentes = std::make_unique<std::uint64_t[]>(nuevas * bits_por_cubeta / 64);
    const std::size_t capacidad_vieja = c.capacidad;
    c.capacidad = nuevas;
    c.desplazamiento = 64 - std::countr_zero(nuevas);
    c.ocupadas = 0;
    for (std::size_t i = 0; i < capacidad_vieja; ++i) {
        const cache_claves::cubeta& b = viejas[i];
        if (b.generacion != c.generacion) continue;
        for (int k = 0; k < b.usadas; ++k)
            guarda(c, b.clave[k], b.valor[k], ((b.marcas >> k) & 1) != 0);
    }
}

void vacia(cache_claves& c) {
    if (c.ocupadas != 0) std::memset(c.presentes.get(), 0, c.capacidad * bits_por_cubeta / 8);
    c.ocupadas = 0;
    if (++c.generacion != 0) return;
    // The generation wrapped: clear the stamps so that no old bucket looks live again.
    for (std::size_t i = 0; i < c.capacidad; ++i)
        c.cubetas[i].generacion = 0;
    c.generacion = 1;
}
