// negamax over piece masks that mirror the board, so that every node costs a few word operations.
#include "busqueda.h"

#include <array>
#include <cassert>
#include <cstdlib>

#include "claves.h"
#include "evaluacion.h"
#include "valoraciones.h"

std::uint64_t nodos = 0;
int profundidadrecursiva = 0;
std::vector<int> mejorjugada;
std::vector<int> recomendacion;

namespace {

// The position being searched: the pieces of each side (0 = the 0s) and the height of each column.
struct posicion {
    std::uint64_t piezas[2];
    int altura[columnas];
    int puestas;
    long clave;
    std::uint32_t mezcla;  // of the key, which chooses its slot in the leaf cache
};

// The board of the running search, as masks.
posicion pos;
// Key change of dropping a piece of each side (0 = the 0s) onto a cell [column][row], and its mix.
long cambio_de_clave[2][columnas][filas];
std::uint32_t cambio_de_mezcla[2][columnas][filas];
// recomendacion and mejorjugada of the running search, sized by negamax for its depth.
const int* recomendadas;
int* mejores;

// Fills the key changes from the current key table.
void prepara_claves() {
    for (int c = 0; c < columnas; ++c) {
        for (int r = 0; r < filas; ++r) {
            cambio_de_clave[0][c][r] = zorbist[plano_vacia][c][r] ^ zorbist[plano_cero][c][r];
            cambio_de_clave[1][c][r] = zorbist[plano_vacia][c][r] ^ zorbist[plano_uno][c][r];
            for (int lado = 0; lado < 2; ++lado)
                cambio_de_mezcla[lado][c][r] = mezcla(cambio_de_clave[lado][c][r]);
        }
    }
}

// Copies the board into the masks.
void prepara_posicion(const tablero& t) {
    pos.piezas[0] = mascara_de(t, cero);
    pos.piezas[1] = mascara_de(t, uno);
    pos.puestas = 0;
    for (int c = 0; c < columnas; ++c) {
        int h = 0;
        while (h < filas && t[c][h] != vacia)
            ++h;
        pos.altura[c] = h;
        pos.puestas += h;
    }
    pos.clave = position_key;
    pos.mezcla = mezcla(position_key);
}

// The key of the masks' position computed from scratch, as calcula_key computes a board's.
[[maybe_unused]] long clave_recontada() {
    long clave = 1;
    for (int c = 0; c < columnas; ++c) {
        for (int r = 0; r < filas; ++r) {
            const std::uint64_t b = bit_de(c, r);
            const int plano = (pos.piezas[0] & b) != 0   ? plano_cero
                              : (pos.piezas[1] & b) != 0 ? plano_uno
                                                         : plano_vacia;
            clave ^= zorbist[plano][c][r];
        }
    }
    return clave;
}

// Nodes between two recounts of the key in the debug builds, which check every node's key only in O(1).
[[maybe_unused]] constexpr std::uint64_t nodos_por_recuento = 64;

// In builds with the consistency checks, at every node: the key below 2^31, as every key of the table is,
// and its mix the mix of the key; on every nodos_por_recuento-th node, the key equal to a recount.
void comprueba_clave() {
    assert(pos.clave >= 0 && pos.clave <= 0x7fffffffL);
    assert(pos.mezcla == mezcla(pos.clave));
    assert(nodos % nodos_por_recuento != 0 || pos.clave == clave_recontada());
}

// How a leaf was reached: the side that just moved made four, or neither side has a four, or unknown
// (the root, which no move led to).
enum class hoja { con_cuatro, sin_cuatro, cualquiera };

// Value of a leaf from its slot, with the key given: a loss lowered again by the remaining depth.
inline int valor_guardado(hueco sitio, long clave, int profundidad) {
    const int valor = valor_de_hueco(valoraciones, sitio, clave);
    return valor < umbral_de_perdida ? valor - profundidad : valor;
}

// Value of a leaf not yet cached, for the side to move, whose pieces are propias: its evaluation, stored in
// the slot just claimed for its key.
[[gnu::noinline]] int valor_nuevo(std::uint64_t propias, std::uint64_t ajenas, int profundidad, hoja tipo,
                                  long clave, hueco& sitio) {
    const std::uint64_t vacias = mascara_tablero & ~(propias | ajenas);
    int valor;
    if (tipo == hoja::con_cuatro) {
        valor = -valor_ganado - profundidad;  // the opponent's four outweighs any threats of ours
    } else if (tipo == hoja::sin_cuatro) {
        valor = evalua_sin_cuatro(propias, ajenas, vacias, profundidad);
    } else {
        valor = evalua_mascaras(propias, ajenas, vacias, profundidad);
    }
    // A slot is claimed, then its value set before any other is claimed: still unset here, read back after.
    assert((sitio & mascara_de_codigo) == codigo_sin_valor);
    pon_en_hueco(valoraciones, sitio, clave, valor);
    assert(valor_de_hueco(valoraciones, sitio, clave) == valor);
    return valor;
}

// negamax one ply above the leaves, the moves' leaves counted and valued in line: the children's slots are
// found and fetched before the first of them is probed. Same contract as busca at depth 1.
int busca_sobre_hojas(int yo, int alfa, int beta) {
    asegura_sitio(valoraciones, columnas);
    std::array<std::uint32_t, columnas> mezclas;
    for (int c = 0; c < columnas; ++c) {
        if (pos.altura[c] == filas) continue;
        mezclas[c] = pos.mezcla ^ cambio_de_mezcla[yo][c][pos.altura[c]];
        anticipa_hueco(valoraciones, mezclas[c]);
    }
    const std::uint64_t ajenas = pos.piezas[1 - yo];
    for (int c : ordenes_de_busqueda[recomendadas[0]]) {
        const int h = pos.altura[c];
        if (h == filas) continue;
        const std::uint64_t propias = pos.piezas[yo] | bit_de(c, h);
        ++nodos;
        profundidadrecursiva = 0;
        bool nueva = false;
        hueco& sitio = hueco_con_sitio(valoraciones, mezclas[c], nueva);
        const long clave = pos.clave ^ cambio_de_clave[yo][c][h];
        const int valor =
            -(nueva ? valor_nuevo(ajenas, propias, 0,
                                  hay_cuatro(propias) ? hoja::con_cuatro : hoja::sin_cuatro, clave, sitio)
                    : valor_guardado(sitio, clave, 0));
        if (valor >= beta) return beta;
        if (valor > alfa) {
            alfa = valor;
            mejores[0] = c;
        }
    }
    return alfa;
}

// negamax below the root; yo is the side to move (0 = the 0s); acabada tells that the last move made
// four or filled the board. Bound: fail-hard within [alfa, beta], a leaf's value unbounded.
int busca(int yo, int profundidad, int alfa, int beta, hoja tipo, bool acabada) {
    // 1. Count the node and note its depth for the move order and the loss value.
    ++nodos;
    profundidadrecursiva = profundidad;
    comprueba_clave();
    // 2. A leaf: depth exhausted or game over.
    if (profundidad == 0 || acabada) {
        bool nueva = false;
        hueco& sitio = hueco_de(valoraciones, pos.mezcla, nueva);
        if (!nueva) return valor_guardado(sitio, pos.clave, profundidad);
        return valor_nuevo(pos.piezas[yo], pos.piezas[1 - yo], profundidad, tipo, pos.clave, sitio);
    }
    if (profundidad == 1) return busca_sobre_hojas(yo, alfa, beta);
    // 3. Try the playable columns in the recommended order.
    const int* orden = ordenes_de_busqueda[recomendadas[profundidad - 1]].data();
    for (int i = 0; i < columnas; ++i) {
        const int c = orden[i];
        const int h = pos.altura[c];
        if (h == filas) continue;
        // 4. Drop the piece, search the reply, lift the piece.
        const std::uint64_t bit = bit_de(c, h);
        const long cambio = cambio_de_clave[yo][c][h];
        const std::uint32_t cambio_mezcla = cambio_de_mezcla[yo][c][h];
        pos.piezas[yo] |= bit;
        pos.altura[c] = h + 1;
        ++pos.puestas;
        pos.clave ^= cambio;
        pos.mezcla ^= cambio_mezcla;
        const bool cuatro = hay_cuatro(pos.piezas[yo]);
        const int valor =
            -busca(1 - yo, profundidad - 1, -beta, -alfa, cuatro ? hoja::con_cuatro : hoja::sin_cuatro,
                   cuatro || pos.puestas == celdas);
        pos.piezas[yo] &= ~bit;
        pos.altura[c] = h;
        --pos.puestas;
        pos.clave ^= cambio;
        pos.mezcla ^= cambio_mezcla;
        // 5. Fail hard on a cut-off; remember each improvement at this depth.
        if (valor >= beta) return beta;
        if (valor > alfa) {
            alfa = valor;
            mejores[profundidad - 1] = c;
        }
    }
    return alfa;
}

}  // namespace

int negamax(tablero& t, bool lado, int profundidad, int alfa, int beta) {
    // The driver sizes both arrays for its turn; a deeper call gets centre recommendations for the rest.
    if (mejorjugada.size() < static_cast<std::size_t>(profundidad))
        mejorjugada.resize(profundidad, columna_central);
    if (recomendacion.size() < static_cast<std::size_t>(profundidad))
        recomendacion.resize(profundidad, columna_central);
    prepara_claves();
    prepara_posicion(t);
    assert(position_key == calcula_key(t));
    recomendadas = recomendacion.data();
    mejores = mejorjugada.data();
    return busca(lado ? 0 : 1, profundidad, alfa, beta, hoja::cualquiera, acabado(t));
}

bool prioridad(const int& a, const int& b) {
    const int recomendada = recomendacion[profundidadrecursiva - 1];
    if (a == recomendada) return true;
    if (b == recomendada) return false;
    return std::abs(columna_central - a) < std::abs(columna_central - b);
}
