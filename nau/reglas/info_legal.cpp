// Legality information: checks against a side's king, the pieces pinned to it, and the squares that
// answer a check, read from the king's rays.
#include "info_legal.h"

#include <bit>
#include <utility>

#include "geometria.h"
#include "reyes.h"

namespace {

using namespace geometria;

// Calls f.template operator()<d>() for every slider direction d in index order.
template <typename F>
inline void cada_direccion(F&& f) {
    [&]<int... d>(std::integer_sequence<int, d...>) {
        (f.template operator()<d>(), ...);
    }
    (std::make_integer_sequence<int, 8>{});
}

// calcula_info's work, written once for both of its forms and inlined into each.
[[gnu::always_inline]] inline void completa_info(tablero& b, bool blancas, const piezas_lado& piezas,
                                                 info_legal& info) {
    static_cast<piezas_lado&>(info) = piezas;
    info.blancas = blancas;
    info.evasion = ~std::uint64_t{0};
    info.clavadas = 0;
    info.en_jaque = false;
    info.rey = casilla_del_rey(b, blancas);
    if (info.rey < 0) return;
    const int k = info.rey;

    // Enemy pawns, knights and the king check from fixed squares.
    std::uint64_t respuesta = (mascara_peon.m[blancas ? 1 : 0][k] & info.peones_rivales) |
                              (mascara_caballo.m[k] & info.caballos_rivales) |
                              (mascara_rey.m[k] & info.rey_rival);
    int jaques = std::popcount(respuesta);

    // Along each ray that holds an enemy slider of its kind: the slider checks when it is the nearest
    // piece, and pins an own piece that stands alone between it and the king.
    if ((lineas.m[k][0] & info.diagonales_rivales) | (lineas.m[k][1] & info.rectas_rivales)) {
        cada_direccion([&]<int d>() {
            const std::uint64_t deslizadores =
                d <= ultima_diagonal ? info.diagonales_rivales : info.rectas_rivales;
            const std::uint64_t rayo = mascaras.rayo[k][d];
            if ((rayo & deslizadores) == 0) return;
            const std::uint64_t bloqueo = rayo & info.ocupadas;
            const int f = mas_cercana<d>(bloqueo);
            if ((deslizadores >> f) & 1) {
                ++jaques;
                respuesta |= rayo & ~mascaras.rayo[f][d];
                return;
            }
            if (((info.propias >> f) & 1) == 0) return;
            const int g = mas_cercana<d>(bloqueo ^ bit(f));
            if ((deslizadores >> g) & 1) {
                info.clavadas |= bit(f);
                info.linea[f] = rayo & ~mascaras.rayo[g][d];
            }
        });
    }
    info.en_jaque = jaques > 0;
    if (jaques == 1) info.evasion = respuesta;
    if (jaques >= 2) info.evasion = 0;
}

}  // namespace

void calcula_info(tablero& b, bool blancas, info_legal& info) {
    completa_info(b, blancas, lee_piezas(b, blancas), info);
}

void calcula_info(tablero& b, bool blancas, const piezas_lado& piezas, info_legal& info) {
    completa_info(b, blancas, piezas, info);
}
