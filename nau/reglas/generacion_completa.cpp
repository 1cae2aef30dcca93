// Full generation: all legal moves of a side, and whether a side has any; the flag form of the plain
// definition dispatches to full or tactical generation.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "generador.h"
#include "geometria.h"
#include "por_pieza.h"

using namespace generacion;

lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas) {
    if (!capturas) return jugadas_legales(estado, blancas);
    info_legal info;
    calcula_info(estado, blancas, info);
    return jugadas_tacticas(estado, blancas, info);
}

lista_movs jugadas_legales(tablero& estado, bool blancas) {
    info_legal info;
    calcula_info(estado, blancas, info);
    return jugadas_legales(estado, blancas, info);
}

lista_movs jugadas_legales(tablero& estado, bool blancas, const info_legal& info) {
    lista_movs all_moves;
    const avances_peon avances = avances_de(estado, info, blancas);
    int* out = all_moves.movs.data();
    const bool prefijo = !info.en_jaque;
    const std::uint64_t libres = ~info.propias & info.evasion;  // what an unpinned piece may reach
    const std::uint64_t clavadas = info.clavadas;
    // The common unpinned pawn is told apart by its mask, before the dispatch on the piece.
    const std::uint64_t peones_en_bloque = info.peones & ~avances.aparte & ~clavadas;
    const int adelante = blancas ? 8 : -8;
    const origenes_peon origenes = origenes_libres(avances, libres, adelante);
    for (std::uint64_t piezas = info.propias; piezas != 0; piezas &= piezas - 1) {
        const int q = std::countr_zero(piezas);
        if ((peones_en_bloque >> q) & 1) {
            out = emite_peon_libre(q, adelante, origenes, out, q * factor_origen);
            continue;
        }
        const std::uint64_t permitido = (clavadas >> q) & 1 ? libres & info.linea[q] : libres;
        out = genera_con<true>(estado, q, info, avances, permitido, prefijo, out, q * factor_origen);
    }
    all_moves.n = static_cast<int>(out - all_moves.movs.data());
    return all_moves;
}

bool hay_jugada_legal(tablero& estado, bool blancas) {
    info_legal info;
    calcula_info(estado, blancas, info);
    return hay_jugada_legal(estado, info);
}

namespace {

// busca_jugada_legal for the pawns and then the king, once no knight or slider has a move.
[[gnu::noinline]] jugada_hallada jugada_de_peon_o_rey(tablero& estado, const info_legal& info) {
    if (info.peones != 0) {
        const avances_peon avances = avances_de(estado, info, info.blancas);
        const std::uint64_t libres = ~info.propias & info.evasion;
        const origenes_peon o = origenes_libres(avances, libres, info.blancas ? 8 : -8);
        const std::uint64_t en_bloque = info.peones & ~avances.aparte & ~info.clavadas;
        if ((o.uno | o.dos | o.derecha | o.izquierda) & en_bloque) return jugada_hallada::ordinaria;
        for (std::uint64_t resto = info.peones & ~en_bloque; resto != 0; resto &= resto - 1) {
            if (tiene_jugada(estado, std::countr_zero(resto), info)) return jugada_hallada::quiza_especial;
        }
    }
    if (info.rey >= 0 && tiene_jugada(estado, info.rey, info)) return jugada_hallada::quiza_especial;
    return jugada_hallada::ninguna;
}

}  // namespace

bool hay_jugada_legal(tablero& estado, const info_legal& info) {
    return busca_jugada_legal(estado, info) != jugada_hallada::ninguna;
}

jugada_hallada busca_jugada_legal(tablero& estado, const info_legal& info) {
    // Knights and sliders first, answered by their target masks; then the pawns, the common ones as a
    // set; the king last, since its steps need attack tests.
    const std::uint64_t del_rey = info.rey >= 0 ? bit(info.rey) : 0;
    for (std::uint64_t piezas = info.propias & ~del_rey & ~info.peones; piezas != 0; piezas &= piezas - 1) {
        if (tiene_jugada(estado, std::countr_zero(piezas), info)) return jugada_hallada::ordinaria;
    }
    return jugada_de_peon_o_rey(estado, info);
}

bool es_legal(tablero& board, int move) {
    const lista_movs legales = jugadas_legales(board, board[turno] != 0);
    return std::find(legales.begin(), legales.end(), move) != legales.end();
}
