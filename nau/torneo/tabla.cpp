// The lockless transposition table of the tournament search.
#include "tabla.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "tablero.h"
#include "valores_torneo.h"

namespace {

// One entry: the data word and the key XOR the data, each read and written whole (relaxed atomics: no
// ordering is needed, only whole words, and the XOR catches a pair torn by a concurrent writer).
struct entrada {
    std::atomic<std::uint64_t> clave_x;
    std::atomic<std::uint64_t> datos;
};

constexpr int por_cubeta = 4;
struct alignas(64) cubeta {
    entrada e[por_cubeta];
};
static_assert(sizeof(cubeta) == 64);

// Layout of the data word, low bits first: move 16, score 16, static evaluation 16, depth 8, bound 2,
// search generation 6.
constexpr int bits_generacion = 6;
constexpr unsigned mascara_generacion = (1u << bits_generacion) - 1;
static_assert(5 * factor_promocion + 63 * factor_origen + 63 < (1 << 16));

std::uint64_t empaqueta(int jugada, int valor, int eval, int profundidad, int cota, unsigned generacion) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(jugada)) |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(valor))) << 16 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(eval))) << 32 |
           static_cast<std::uint64_t>(std::clamp(profundidad, 0, 255)) << 48 |
           static_cast<std::uint64_t>(cota) << 56 | static_cast<std::uint64_t>(generacion) << 58;
}

int jugada_de(std::uint64_t d) {
    return static_cast<int>(d & 0xFFFF);
}
int valor_de(std::uint64_t d) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(d >> 16));
}
int eval_de(std::uint64_t d) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(d >> 32));
}
int profundidad_de(std::uint64_t d) {
    return static_cast<int>((d >> 48) & 0xFF);
}
int cota_de(std::uint64_t d) {
    return static_cast<int>((d >> 56) & 3);
}
unsigned generacion_de(std::uint64_t d) {
    return static_cast<unsigned>(d >> 58);
}

// Memory of the table: aligned to large pages and offered to the kernel as such where it takes the
// hint, since every probe lands on a page of its own and the small pages' address translations miss.
constexpr std::size_t pagina_grande = std::size_t{2} << 20;

struct liberador {
    void operator()(cubeta* c) const { std::free(c); }
};

// n empty buckets, or nullptr when the memory is not available.
cubeta* reserva(std::uint64_t n) {
    const std::size_t bytes = (n * sizeof(cubeta) + pagina_grande - 1) / pagina_grande * pagina_grande;
    void* memoria = std::aligned_alloc(pagina_grande, bytes);
    if (memoria == nullptr) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(memoria, bytes, MADV_HUGEPAGE);
#endif
    cubeta* c = static_cast<cubeta*>(memoria);
    std::uninitialized_value_construct_n(c, n);  // every word 0: empty entries
    return c;
}

struct tabla_compartida {
    std::unique_ptr<cubeta[], liberador> cubetas;
    std::uint64_t n = 0;
    int mb = 0;
    unsigned generacion = 0;
};

tabla_compartida tabla;

// The table at its default size from the first use on.
tabla_compartida& la_tabla() {
    if (tabla.n == 0) fija_tabla_mb(tabla_mb_defecto);
    return tabla;
}

cubeta& cubeta_de(tabla_compartida& t, std::uint64_t clave) {
    return t.cubetas[static_cast<std::uint64_t>((static_cast<unsigned __int128>(clave) * t.n) >> 64)];
}

// Searches since the entry was written (0: this one).
unsigned edad(const tabla_compartida& t, std::uint64_t d) {
    return (t.generacion - generacion_de(d)) & mascara_generacion;
}

}  // namespace

int valor_a_tabla(int valor, int ply) {
    if (valor >= mate_minimo) return valor + ply;
    if (valor <= -mate_minimo) return valor - ply;
    return valor;
}

int valor_de_tabla(int valor, int ply) {
    if (valor >= mate_minimo) return valor - ply;
    if (valor <= -mate_minimo) return valor + ply;
    return valor;
}

bool lee_tabla(std::uint64_t clave, int ply, dato_tabla& d) {
    cubeta& c = cubeta_de(la_tabla(), clave);
    for (entrada& e : c.e) {
        const std::uint64_t datos = e.datos.load(std::memory_order_relaxed);
        if ((e.clave_x.load(std::memory_order_relaxed) ^ datos) != clave || cota_de(datos) == cota_ninguna)
            continue;
        d.jugada = jugada_de(datos);
        d.valor = valor_de_tabla(valor_de(datos), ply);
        d.eval = eval_de(datos);
        d.profundidad = profundidad_de(datos);
        d.cota = cota_de(datos);
        return true;
    }
    return false;
}

void escribe_tabla(std::uint64_t clave, int ply, int valor, int eval, int profundidad, int cota, int jugada) {
    tabla_compartida& t = la_tabla();
    cubeta& c = cubeta_de(t, clave);
    entrada* elegida = nullptr;
    int peor = 1 << 30;
    for (entrada& e : c.e) {
        const std::uint64_t datos = e.datos.load(std::memory_order_relaxed);
        const bool misma = (e.clave_x.load(std::memory_order_relaxed) ^ datos) == clave;
        if (misma || cota_de(datos) == cota_ninguna) {
            if (misma) {
                if (jugada == sin_jugada) jugada = jugada_de(datos);
                // A much deeper result of this search stays unless the new one is exact.
                if (cota != cota_exacta && edad(t, datos) == 0 && profundidad + 4 < profundidad_de(datos))
                    return;
            }
            elegida = &e;
            break;
        }
        // Otherwise the entry worth least: shallow, and written by earlier searches.
        const int merito = profundidad_de(datos) - 8 * static_cast<int>(edad(t, datos));
        if (merito < peor) {
            peor = merito;
            elegida = &e;
        }
    }
    const std::uint64_t datos =
        empaqueta(jugada, valor_a_tabla(valor, ply), eval, profundidad, cota, t.generacion);
    elegida->datos.store(datos, std::memory_order_relaxed);
    elegida->clave_x.store(clave ^ datos, std::memory_order_relaxed);
}

void anticipa_tabla(std::uint64_t clave) {
    __builtin_prefetch(&cubeta_de(la_tabla(), clave));
}

void fija_tabla_mb(int mb) {
    mb = std::clamp(mb, tabla_mb_minimo, tabla_mb_maximo);
    tabla.cubetas.reset();
    for (; mb >= tabla_mb_minimo; mb /= 2) {
        const std::uint64_t n = static_cast<std::uint64_t>(mb) * 1024 * 1024 / sizeof(cubeta);
        tabla.cubetas.reset(reserva(n));
        if (tabla.cubetas) {
            tabla.n = n;
            tabla.mb = mb;
            return;
        }
    }
    tabla.n = 0;
    tabla.mb = 0;
}

int tabla_mb() {
    return la_tabla().mb;
}

void vacia_tabla() {
    tabla_compartida& t = la_tabla();
    // No search runs: every word is set to 0 at once (the entries are plain 64-bit words underneath).
    std::memset(static_cast<void*>(t.cubetas.get()), 0, t.n * sizeof(cubeta));
    t.generacion = 0;
}

void envejece_tabla() {
    tabla_compartida& t = la_tabla();
    t.generacion = (t.generacion + 1) & mascara_generacion;
}

int hashfull_tabla() {
    tabla_compartida& t = la_tabla();
    constexpr int muestra = 1000 / por_cubeta;
    const std::uint64_t cubetas = std::min<std::uint64_t>(muestra, t.n);
    int llenas = 0;
    for (std::uint64_t i = 0; i < cubetas; ++i) {
        for (const entrada& e : t.cubetas[i].e) {
            const std::uint64_t d = e.datos.load(std::memory_order_relaxed);
            if (cota_de(d) != cota_ninguna && edad(t, d) == 0) ++llenas;
        }
    }
    return static_cast<int>(llenas * 1000 / (cubetas * por_cubeta));
}
