// Growing and emptying the leaf cache.
#include "valoraciones.h"

tabla_valoraciones valoraciones;

namespace {

// A fresh game starts with room for this many slots, enough for the first turns without growing.
constexpr std::size_t entradas_iniciales = std::size_t{1} << 20;

}  // namespace

void vacia_valoraciones(tabla_valoraciones& tabla) {
    tabla.entradas.assign(entradas_iniciales, entrada_valor{clave_libre, 0});
    tabla.entradas.shrink_to_fit();
    tabla.usadas = 0;
    tabla.mascara = static_cast<std::uint32_t>(entradas_iniciales - 1);
}

void agranda_valoraciones(tabla_valoraciones& tabla) {
    if (tabla.entradas.empty()) {
        vacia_valoraciones(tabla);
        return;
    }
    std::vector<entrada_valor> viejas(tabla.entradas.size() * 2, entrada_valor{clave_libre, 0});
    viejas.swap(tabla.entradas);
    tabla.mascara = static_cast<std::uint32_t>(tabla.entradas.size() - 1);
    tabla.usadas = 0;
    for (const entrada_valor& e : viejas)
        if (e.clave != clave_libre) pon_valor(tabla, e.clave, e.valor);
}
