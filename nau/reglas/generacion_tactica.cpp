// Tactical generation: the captures, promotions and checking moves of a side, for the quiescence search.
//
// Moves that give check are found from the enemy king, as legality is from the mover's: the squares from
// which each piece type attacks it, and the pieces whose departure opens a line of their own slider
// onto it. Castling and en passant, which move or remove a second piece, are tried on the board.
#include <bit>
#include <cstdint>

#include "generador.h"
#include "geometria.h"
#include "hacer_movimiento.h"
#include "por_pieza.h"
#include "reyes.h"

namespace {

using namespace generacion;

// What the mover's side can do to the enemy king: the squares from which each piece type would attack
// it, and the own pieces that uncover an attack on it by leaving their line.
struct info_jaque {
    int rey;                  // the enemy king square, -1 without one
    bool ya_atacado;          // the enemy king is attacked already: every quiet move is tried instead, and
                              // descubre is left empty
    std::uint64_t desde[7];   // by piece type: squares attacking the enemy king (with this occupancy)
    std::uint64_t descubre;   // own pieces standing alone between an own slider and the enemy king
    std::uint64_t linea[64];  // of such a piece: the squares between the king and the slider
};

// True if some square of m holds the piece codigo.
bool alguna_con(const tablero& b, std::uint64_t m, int codigo) {
    for (; m != 0; m &= m - 1) {
        if (b[std::countr_zero(m)] == codigo) return true;
    }
    return false;
}

// True if one of the own pieces nearest to the enemy king k along the rays of the kind of primera
// (cerca) attacks it: a slider of that kind, or the own king a step away. s is the own side's sign.
template <int primera>
bool rayo_ataca(const tablero& b, int k, std::uint64_t cerca, int s) {
    constexpr int deslizador = primera == primera_diagonal ? alfil : torre;
    for (; cerca != 0; cerca &= cerca - 1) {
        const int f = std::countr_zero(cerca);
        const int v = b[f] * s;
        if (v == dama || v == deslizador || (v == rey && ((mascara_rey.m[k] >> f) & 1))) return true;
    }
    return false;
}

// Adds to info the own pieces among cerca (the own pieces nearest to the enemy king k along the rays of
// the kind of primera, vistas being what k reaches along them) that have an own slider of that kind
// right behind them.
template <int primera>
void descubiertas(const tablero& b, int k, std::uint64_t ocupadas, std::uint64_t vistas, std::uint64_t cerca,
                  std::uint64_t propias, int s, info_jaque& info) {
    constexpr int deslizador = primera == primera_diagonal ? alfil : torre;
    if (cerca == 0) return;
    // Seen through the nearest own pieces, the squares newly reached end on the pieces right behind them.
    const std::uint64_t detras = alcance_de<primera, primera + 3>(k, ocupadas ^ cerca) & ~vistas & propias;
    for (std::uint64_t m = detras; m != 0; m &= m - 1) {
        const int g = std::countr_zero(m);
        const int w = b[g] * s;
        if (w != dama && w != deslizador) continue;
        const std::uint64_t linea = entre<primera>(k, g);
        const int f = std::countr_zero(linea & cerca);
        info.descubre |= bit(f);
        info.linea[f] = linea | bit(g);
    }
}

// Fills info for the moves of side blancas, whose pieces stand on propias, with the occupied squares
// ocupadas.
void calcula_info_jaque(tablero& b, bool blancas, std::uint64_t ocupadas, std::uint64_t propias,
                        info_jaque& info) {
    info.rey = casilla_del_rey(b, !blancas);
    info.descubre = 0;
    for (auto& d : info.desde)
        d = 0;
    info.ya_atacado = false;
    if (info.rey < 0) return;
    const int k = info.rey;
    const int s = blancas ? 1 : -1;
    info.desde[peon] = mascara_peon.m[blancas ? 0 : 1][k];
    info.desde[caballo] = mascara_caballo.m[k];
    info.desde[alfil] = alcance_alfil(k, ocupadas);
    info.desde[torre] = alcance_torre(k, ocupadas);
    info.desde[dama] = info.desde[alfil] | info.desde[torre];
    info.desde[rey] = mascara_rey.m[k];
    const std::uint64_t cerca_diagonal = info.desde[alfil] & propias,
                        cerca_recta = info.desde[torre] & propias;
    // The enemy king is attacked already when one of these squares, or the nearest piece along a ray,
    // holds a piece of ours that attacks from there; then every quiet move is tried and nothing more is
    // needed.
    info.ya_atacado = alguna_con(b, info.desde[peon] & propias, peon * s) ||
                      alguna_con(b, info.desde[caballo] & propias, caballo * s) ||
                      rayo_ataca<primera_diagonal>(b, k, cerca_diagonal, s) ||
                      rayo_ataca<primera_recta>(b, k, cerca_recta, s);
    if (info.ya_atacado) return;
    descubiertas<primera_diagonal>(b, k, ocupadas, info.desde[alfil], cerca_diagonal, propias, s, info);
    descubiertas<primera_recta>(b, k, ocupadas, info.desde[torre], cerca_recta, propias, s, info);
}

// True if the quiet move (its destination empty, no promotion) of the piece on from gives check.
bool da_jaque(tablero& b, int from, int code, const info_jaque& info) {
    if (info.rey < 0) return false;
    const int p = b[from];
    const int tipo = p > 0 ? p : -p;
    const int to = code % factor_origen;
    const int move = from * factor_origen + code;
    const bool con_torre = tipo == rey && (move == enroque_corto_blanco || move == enroque_largo_blanco ||
                                           move == enroque_corto_negro || move == enroque_largo_negro);
    if (info.ya_atacado || con_torre || (tipo == peon && to == b[al_paso])) {
        // Castling and en passant move or remove a second piece: try them.
        const bool blancas = p > 0;
        array_final registro = estado_previo(b);
        registro[7] = b[to];
        makemove(move, b, false);
        const bool atacado = atacada(b, info.rey, blancas);
        unmakemove(move, b, registro, false);
        return atacado;
    }
    // A king attacks only next to it; any piece checks by discovery when it leaves the line of an own
    // slider onto the enemy king.
    if ((info.desde[tipo] >> to) & 1) return true;
    return ((info.descubre >> from) & 1) && !((info.linea[from] >> to) & 1);
}

// Keeps from r[desde..] the entries that are tactical: promotions, captures, or checks.
void filtra_tacticas(tablero& b, int from, lista_movs& r, int desde, int base, const info_jaque& info) {
    int quedan = desde;
    for (int i = desde; i < r.size(); ++i) {
        const int code = r[i] - base;
        if (code > factor_promocion || b[code % factor_origen] != 0 || da_jaque(b, from, code, info)) {
            r[quedan++] = r[i];
        }
    }
    r.n = quedan;
}

}  // namespace

lista_movs gen_caps(tablero& estado, int from, bool siguente) {
    lista_movs resultado = gen_moves(estado, from, siguente);
    if (resultado.empty()) return resultado;
    info_jaque info;
    calcula_info_jaque(estado, estado[from] > 0, ocupacion(estado), piezas_de(estado, estado[from] > 0),
                       info);
    filtra_tacticas(estado, from, resultado, 0, 0, info);
    return resultado;
}

lista_movs jugadas_tacticas(tablero& estado, bool blancas, const info_legal& info) {
    lista_movs all_moves;
    const avances_peon avances = avances_de(estado, info, blancas);
    int* out = all_moves.movs.data();
    std::uint64_t piezas = info.propias;
    info_jaque rival;
    calcula_info_jaque(estado, blancas, info.ocupadas, info.propias, rival);
    // The moves of the piece on q, each put through the test.
    auto probadas = [&](int q, int base) {
        const int desde = static_cast<int>(out - all_moves.movs.data());
        out = genera<true>(estado, q, info, avances, out, base);
        all_moves.n = static_cast<int>(out - all_moves.movs.data());
        filtra_tacticas(estado, q, all_moves, desde, base, rival);
        out = all_moves.movs.data() + all_moves.n;
    };
    if (rival.ya_atacado) {
        // Beside an attacked king no move is picked by target.
        for (; piezas != 0; piezas &= piezas - 1) {
            const int q = std::countr_zero(piezas);
            probadas(q, q * factor_origen);
        }
        all_moves.n = static_cast<int>(out - all_moves.movs.data());
        return all_moves;
    }
    const std::uint64_t enemigas = info.ocupadas & ~info.propias;
    // The common pawns that are neither pinned nor uncover a check capture anything they reach and
    // advance only onto the squares from which a pawn attacks the enemy king: told apart as a set.
    const std::uint64_t peones_en_bloque = info.peones & ~avances.aparte & ~info.clavadas & ~rival.descubre;
    const int adelante = blancas ? 8 : -8;
    avances_peon con_jaque = avances;
    con_jaque.uno &= rival.desde[peon];
    con_jaque.dos &= rival.desde[peon];
    const std::uint64_t libres = ~info.propias & info.evasion;  // what an unpinned piece may reach
    const origenes_peon tacticos = origenes_libres(con_jaque, libres, adelante);
    // Most of those pawns have nothing tactical: they are not visited.
    piezas &= ~(peones_en_bloque & ~(tacticos.uno | tacticos.dos | tacticos.derecha | tacticos.izquierda));
    for (; piezas != 0; piezas &= piezas - 1) {
        const int q = std::countr_zero(piezas);
        const int base = q * factor_origen;
        if ((peones_en_bloque >> q) & 1) {
            out = emite_peon_libre(q, adelante, tacticos, out, base);
            continue;
        }
        const int tipo = estado[q] > 0 ? estado[q] : -estado[q];
        if (tipo == peon) {
            // The other pawns are not picked by target either.
            probadas(q, base);
            continue;
        }
        // A move is tactical when it captures, lands where its kind attacks the enemy king, or leaves the
        // line of an own slider onto that king.
        std::uint64_t objetivos = enemigas | rival.desde[tipo];
        if ((rival.descubre >> q) & 1) objetivos |= ~rival.linea[q];
        if (tipo == rey) {
            // The king's steps picked by target are tactical; its castlings, which move a rook too, are
            // tested.
            if ((mascara_rey.m[q] & ~info.propias & objetivos) != 0)
                out = genera_pasos_rey<true>(q, info, out, base, objetivos);
            if (!puede_enrocar(estado, blancas, info.ocupadas)) continue;
            const int a_probar = static_cast<int>(out - all_moves.movs.data());
            out = genera_enroques(estado, q, estado[q], info, out, base);
            all_moves.n = static_cast<int>(out - all_moves.movs.data());
            filtra_tacticas(estado, q, all_moves, a_probar, base, rival);
            out = all_moves.movs.data() + all_moves.n;
            continue;
        }
        std::uint64_t destinos = libres & objetivos;
        if ((info.clavadas >> q) & 1) destinos &= info.linea[q];
        out = genera_por_objetivos(q, tipo, info, destinos, out, base);
    }
    all_moves.n = static_cast<int>(out - all_moves.movs.data());
    return all_moves;
}
