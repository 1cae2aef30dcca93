// Move generation: per-square destination codes, the tactical subset, and all moves of a side.
//
// Legality is decided from the king's point of view instead of making every candidate: the checks
// against the mover's king give the squares a non-king move must reach, pins give the line a pinned
// piece must stay on, and a king step is legal when its target is not attacked once the king has left
// its square. Castling and en passant, whose side effects move a second piece, are still made,
// tested and unmade. Moves that give check are found the same way from the enemy king: the squares
// from which each piece type attacks it, and the pieces whose departure opens a line of their own
// slider onto it.
#include "generador.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "ataques.h"
#include "geometria.h"
#include "hacer_movimiento.h"

namespace {

using namespace geometria;

constexpr std::uint64_t todas = ~std::uint64_t{0};

// Promotion piece types in generation order.
constexpr int promociones[4] = {caballo, alfil, torre, dama};

// Castling: code, right byte, squares that must be empty, king, square that must not be attacked.
struct enroque {
    int code, derecho, vacias[3], n_vacias, rey_propio, cruce;
};
constexpr enroque enroques[4] = {
    {1, enroque_corto_blancas, {1, 2, 0}, 2, rey, 2},
    {5, enroque_largo_blancas, {4, 5, 6}, 3, rey, 4},
    {57, enroque_corto_negras, {57, 58, 0}, 2, -rey, 58},
    {61, enroque_largo_negras, {60, 61, 62}, 3, -rey, 60},
};

// Squares holding a piece of side blancas, as a bit mask.
std::uint64_t piezas_de(const tablero& b, bool blancas) {
#ifdef __SSE2__
    const __m128i cero = _mm_setzero_si128();
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + 16 * k));
        const __m128i c = blancas ? _mm_cmpgt_epi8(v, cero) : _mm_cmpgt_epi8(cero, v);
        m |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(c))) << (16 * k);
    }
    return m;
#else
    std::uint64_t m = 0;
    for (int q = 0; q < 64; ++q) {
        if (blancas ? b[q] > 0 : b[q] < 0) m |= bit(q);
    }
    return m;
#endif
}

// What the mover's king imposes on its side's moves.
struct info_legal {
    int rey;                  // the side's king square, -1 without a king
    std::uint64_t evasion;    // targets that answer the check (all when not in check, none in double check)
    std::uint64_t clavadas;   // pieces pinned against the king
    std::uint64_t linea[64];  // of a pinned piece: the squares from the king to the pinner, pinner included
};

// True if an enemy piece of value v (from the mover's view, negative) attacks along direction d from
// distance k: the matching slider, or the king one step away.
bool ataca_en_direccion(int v, int d, int k) {
    const int t = -v;
    return t == dama || t == (d <= ultima_diagonal ? alfil : torre) || (k == 0 && t == rey);
}

info_legal calcula_info(tablero& b, bool blancas) {
    info_legal info;
    info.evasion = todas;
    info.clavadas = 0;
    info.rey = casilla_del_rey(b, blancas);
    if (info.rey < 0) return info;
    const int k = info.rey;
    const int s = blancas ? 1 : -1;
    int jaques = 0;
    std::uint64_t respuesta = 0;

    // Enemy pawns and knights check from fixed squares.
    const int enemigo = blancas ? 1 : 0;
    for (int i = 0; i < ataques_peon.n[enemigo][k]; ++i) {
        const int o = ataques_peon.origenes[enemigo][k][i];
        if (b[o] == -peon * s) ++jaques, respuesta |= bit(o);
    }
    for (int i = 0; i < saltos_caballo.n[k]; ++i) {
        const int o = saltos_caballo.destinos[k][i];
        if (b[o] == -caballo * s) ++jaques, respuesta |= bit(o);
    }

    // Along each ray: an enemy attacker checks; one own piece before an enemy slider is pinned.
    for (int d = 0; d < 8; ++d) {
        const std::int8_t* r = rayos.casillas[k][d];
        const int largo = rayos.largo[k][d];
        std::uint64_t camino = 0;
        int i = 0;
        while (i < largo && b[r[i]] == 0)
            camino |= bit(r[i++]);
        if (i == largo) continue;
        const int v = b[r[i]] * s;
        camino |= bit(r[i]);
        if (v < 0) {
            if (ataca_en_direccion(v, d, i)) ++jaques, respuesta |= camino;
            continue;
        }
        const int propia = r[i];
        int j = i + 1;
        while (j < largo && b[r[j]] == 0)
            camino |= bit(r[j++]);
        if (j == largo) continue;
        const int w = b[r[j]] * s;
        if (w < 0 && ataca_en_direccion(w, d, 1)) {
            info.clavadas |= bit(propia);
            info.linea[propia] = camino | bit(r[j]);
        }
    }
    if (jaques == 1) info.evasion = respuesta;
    if (jaques >= 2) info.evasion = 0;
    return info;
}

// Makes, tests and unmakes one candidate: true if the mover's king is then not attacked.
bool legal_por_prueba(tablero& b, int from, int code, bool blancas) {
    array_final registro = estado_previo(b);
    const int to = code % factor_origen;
    registro[7] = b[to];
    const int move = from * factor_origen + code;
    makemove(move, b, false);
    const int k = casilla_del_rey(b, blancas);
    const bool legal = k < 0 || !atacada(b, k, !blancas);
    unmakemove(move, b, registro, false);
    return legal;
}

// Appends base + code for every code of the piece on from, in generation order. With `legal`, only
// the moves that keep the mover's king safe (info describes that king), castling included.
template <bool legal>
void genera(tablero& b, int from, const info_legal& info, lista_movs& r, int base) {
    const int p = b[from];
    const int s = p > 0 ? 1 : -1;
    const bool blancas = p > 0;
    std::uint64_t permitido = todas;
    if (legal) permitido = info.evasion & ((info.clavadas >> from) & 1 ? info.linea[from] : todas);

    switch (p * s) {
        case alfil:
        case torre:
        case dama: {
            const int primera = p * s == torre ? primera_recta : primera_diagonal;
            const int ultima = p * s == alfil ? ultima_diagonal : ultima_recta;
            if (legal && permitido == 0) return;
            for (int d = primera; d <= ultima; ++d) {
                const std::int8_t* rayo = rayos.casillas[from][d];
                const int largo = rayos.largo[from][d];
                for (int k = 0; k < largo; ++k) {
                    const int t = rayo[k];
                    const int v = b[t] * s;
                    if (v > 0) break;
                    if (!legal || ((permitido >> t) & 1)) r.push_back(base + t);
                    if (v != 0) break;
                }
            }
            return;
        }
        case caballo: {
            if (legal && permitido == 0) return;
            const std::int8_t* destinos = saltos_caballo.destinos[from];
            for (int k = 0, n = saltos_caballo.n[from]; k < n; ++k) {
                const int t = destinos[k];
                if (b[t] * s <= 0 && (!legal || ((permitido >> t) & 1))) r.push_back(base + t);
            }
            return;
        }
        case peon: {
            const int fil = from / 8, col = from % 8;
            if (s > 0 ? fil == 7 : fil == 0) return;  // no pawn stands on its far rank
            const int adelante = 8 * s;
            const int derecha = adelante + 1;    // toward column + 1: +9 White, -7 Black
            const int izquierda = adelante - 1;  // toward column - 1: +7 White, -9 Black
            const bool promociona = s > 0 ? fil >= 6 : fil <= 1;
            const int al_paso_b = b[al_paso];
            // A candidate is kept by the masks, or, when it lands on the en-passant square, by a trial.
            auto admite = [&](int t) {
                if (!legal) return true;
                if (t == al_paso_b) return legal_por_prueba(b, from, t, blancas);
                return ((permitido >> t) & 1) != 0;
            };
            auto agrega = [&](int t) {
                if (!promociona) {
                    if (admite(t)) r.push_back(base + t);
                    return;
                }
                if (!admite(t)) return;
                for (int tipo : promociones)
                    r.push_back(base + tipo * factor_promocion + t);
            };
            if (b[from + adelante] == 0) {
                agrega(from + adelante);
                if (!promociona && fil == (s > 0 ? 1 : 6) && b[from + 2 * adelante] == 0)
                    agrega(from + 2 * adelante);
            }
            const int fila_al_paso = s > 0 ? 4 : 3;
            if (col <= 6 && (b[from + derecha] * s < 0 ||
                             (!promociona && fil == fila_al_paso && from + derecha == al_paso_b))) {
                agrega(from + derecha);
            }
            if (col >= 1 && (b[from + izquierda] * s < 0 ||
                             (!promociona && fil == fila_al_paso && from + izquierda == al_paso_b))) {
                agrega(from + izquierda);
            }
            return;
        }
        case rey: {
            const std::int8_t* destinos = pasos_rey.destinos[from];
            const int n = pasos_rey.n[from];
            if (legal) b[from] = 0;  // the king no longer shields the squares behind it
            for (int k = 0; k < n; ++k) {
                const int t = destinos[k];
                if (b[t] * s > 0) continue;
                if (!legal || !atacada(b, t, !blancas)) r.push_back(base + t);
            }
            if (!legal) return;
            b[from] = static_cast<std::int8_t>(p);
            for (const enroque& e : enroques) {
                if (b[e.derecho] != 1) continue;
                bool vacias = true;
                for (int i = 0; i < e.n_vacias; ++i)
                    vacias = vacias && b[e.vacias[i]] == 0;
                if (!vacias || p != e.rey_propio) continue;
                const bool blanco = e.rey_propio > 0;
                if (ataca(!blanco, e.cruce, b) || jaque(b, blanco)) continue;
                if (legal_por_prueba(b, from, e.code, blancas)) r.push_back(base + e.code);
            }
            return;
        }
        default:
            return;
    }
}

// What the mover's side can do to the enemy king: the squares from which each piece type would attack
// it, and the own pieces that uncover an attack on it by leaving their line.
struct info_jaque {
    int rey;                  // the enemy king square, -1 without one
    bool ya_atacado;          // the enemy king is attacked already: every quiet move is tried instead
    std::uint64_t desde[7];   // by piece type: squares attacking the enemy king (with this occupancy)
    std::uint64_t descubre;   // own pieces standing alone between an own slider and the enemy king
    std::uint64_t linea[64];  // of such a piece: the squares strictly between the king and the slider
};

info_jaque calcula_info_jaque(tablero& b, bool blancas) {
    info_jaque info;
    info.rey = casilla_del_rey(b, !blancas);
    info.descubre = 0;
    for (auto& d : info.desde)
        d = 0;
    info.ya_atacado = false;
    if (info.rey < 0) return info;
    const int k = info.rey;
    const int s = blancas ? 1 : -1;
    info.ya_atacado = atacada(b, k, blancas);
    const int propio = blancas ? 0 : 1;
    for (int i = 0; i < ataques_peon.n[propio][k]; ++i)
        info.desde[peon] |= bit(ataques_peon.origenes[propio][k][i]);
    for (int i = 0; i < saltos_caballo.n[k]; ++i)
        info.desde[caballo] |= bit(saltos_caballo.destinos[k][i]);
    for (int d = 0; d < 8; ++d) {
        const std::int8_t* r = rayos.casillas[k][d];
        const int largo = rayos.largo[k][d];
        std::uint64_t camino = 0;
        int i = 0;
        while (i < largo && b[r[i]] == 0)
            camino |= bit(r[i++]);
        info.desde[d <= ultima_diagonal ? alfil : torre] |= camino;
        if (i == largo || b[r[i]] * s <= 0) continue;
        const int propia = r[i];
        int j = i + 1;
        while (j < largo && b[r[j]] == 0)
            camino |= bit(r[j++]);
        if (j == largo) continue;
        const int w = b[r[j]] * s;
        if (w == dama || w == (d <= ultima_diagonal ? alfil : torre)) {
            info.descubre |= bit(propia);
            info.linea[propia] = camino;
        }
    }
    info.desde[dama] = info.desde[alfil] | info.desde[torre];
    return info;
}

// True if the quiet move (its destination empty, no promotion) of the piece on from gives check.
bool da_jaque(tablero& b, int from, int code, const info_jaque& info) {
    if (info.rey < 0) return false;
    const int p = b[from];
    const int tipo = p > 0 ? p : -p;
    const int to = code % factor_origen;
    if (info.ya_atacado || tipo == rey || (tipo == peon && to == b[al_paso])) {
        // Castling, en passant and king steps move or remove more than one piece: try them.
        const bool blancas = p > 0;
        array_final registro = estado_previo(b);
        registro[7] = b[to];
        const int move = from * factor_origen + code;
        makemove(move, b, false);
        const bool atacado = atacada(b, info.rey, blancas);
        unmakemove(move, b, registro, false);
        return atacado;
    }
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

lista_movs gen_moves(tablero& estado, int from, bool siguente) {
    lista_movs resultado;
    const int p = estado[from];
    if (p == 0) return resultado;
    if (!siguente) {
        static const info_legal sin_info{};
        genera<false>(estado, from, sin_info, resultado, 0);
        return resultado;
    }
    const info_legal info = calcula_info(estado, p > 0);
    genera<true>(estado, from, info, resultado, 0);
    return resultado;
}

lista_movs gen_caps(tablero& estado, int from, bool siguente) {
    lista_movs resultado = gen_moves(estado, from, siguente);
    if (resultado.empty()) return resultado;
    const info_jaque info = calcula_info_jaque(estado, estado[from] > 0);
    filtra_tacticas(estado, from, resultado, 0, 0, info);
    return resultado;
}

lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas) {
    lista_movs all_moves;
    const info_legal info = calcula_info(estado, blancas);
    std::uint64_t piezas = piezas_de(estado, blancas);
    if (!capturas) {
        while (piezas != 0) {
            const int q = std::countr_zero(piezas);
            piezas &= piezas - 1;
            genera<true>(estado, q, info, all_moves, q * factor_origen);
        }
        return all_moves;
    }
    const info_jaque rival = calcula_info_jaque(estado, blancas);
    while (piezas != 0) {
        const int q = std::countr_zero(piezas);
        piezas &= piezas - 1;
        const int desde = all_moves.size();
        genera<true>(estado, q, info, all_moves, q * factor_origen);
        filtra_tacticas(estado, q, all_moves, desde, q * factor_origen, rival);
    }
    return all_moves;
}

bool hay_jugada_legal(tablero& estado, bool blancas) {
    const info_legal info = calcula_info(estado, blancas);
    std::uint64_t piezas = piezas_de(estado, blancas);
    lista_movs codes;
    while (piezas != 0) {
        const int q = std::countr_zero(piezas);
        piezas &= piezas - 1;
        genera<true>(estado, q, info, codes, 0);
        if (!codes.empty()) return true;
    }
    return false;
}
