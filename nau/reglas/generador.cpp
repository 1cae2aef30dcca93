// Move generation: per-square destination codes, the tactical subset, and all moves of a side.
//
// Legality is decided from the king's point of view instead of making every candidate: the checks
// against the mover's king give the squares a non-king move must reach, pins give the line a pinned
// piece must stay on, and a king step is legal when its target is not attacked once the king has left
// its square. En passant, which removes a second pawn, is still made, tested and unmade. Moves that
// give check are found the same way from the enemy king: the squares from which each piece type
// attacks it, and the pieces whose departure opens a line of their own slider onto it.
#include "generador.h"

#include <cstdint>
#include <utility>

#include "ataques.h"
#include "geometria.h"
#include "hacer_movimiento.h"

namespace {

using namespace geometria;

constexpr std::uint64_t todas = ~std::uint64_t{0};

// Promotion piece types in generation order.
constexpr int promociones[4] = {caballo, alfil, torre, dama};

// Castling: code, right byte, squares that must be empty, the king it is for, the square it crosses,
// and where king and rook start and end when the king stands at home.
struct enroque {
    int code, derecho, vacias[3], n_vacias, rey_propio, cruce, casa, torre_desde, torre_hasta;
};
constexpr enroque enroques[4] = {
    {1, enroque_corto_blancas, {1, 2, 0}, 2, rey, 2, 3, 0, 2},
    {5, enroque_largo_blancas, {4, 5, 6}, 3, rey, 4, 3, 7, 4},
    {57, enroque_corto_negras, {57, 58, 0}, 2, -rey, 58, 59, 56, 58},
    {61, enroque_largo_negras, {60, 61, 62}, 3, -rey, 60, 59, 63, 60},
};

// Calls f.template operator()<d>() for every slider direction d in index order.
template <typename F>
inline void cada_direccion(F&& f) {
    [&]<int... d>(std::integer_sequence<int, d...>) {
        (f.template operator()<d>(), ...);
    }
    (std::make_integer_sequence<int, 8>{});
}

// True if a piece of value v (signed from the mover's side: negative is enemy) on the nearest occupied
// square of direction d, at one step when junto, attacks along that line.
template <int d>
inline bool enemigo_ataca(int v, bool junto) {
    return v == -dama || v == -(d <= ultima_diagonal ? alfil : torre) || (junto && v == -rey);
}

}  // namespace

void calcula_info(tablero& b, bool blancas, info_legal& info) {
    info.ocupadas = ocupacion(b);
    info.propias = piezas_de(b, blancas);
    info.evasion = todas;
    info.clavadas = 0;
    info.en_jaque = false;
    info.rey = casilla_del_rey(b, blancas);
    if (info.rey < 0) return;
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
    cada_direccion([&]<int d>() {
        const std::uint64_t rayo = mascaras.rayo[k][d];
        const std::uint64_t bloqueo = rayo & info.ocupadas;
        if (bloqueo == 0) return;
        const int f = mas_cercana<d>(bloqueo);
        const int v = b[f] * s;
        if (v < 0) {
            if (enemigo_ataca<d>(v, (mascara_rey.m[k] >> f) & 1)) {
                ++jaques;
                respuesta |= rayo & ~mascaras.rayo[f][d];
            }
            return;
        }
        const std::uint64_t detras = bloqueo ^ bit(f);
        if (detras == 0) return;
        const int g = mas_cercana<d>(detras);
        if (enemigo_ataca<d>(b[g] * s, false)) {
            info.clavadas |= bit(f);
            info.linea[f] = rayo & ~mascaras.rayo[g][d];
        }
    });
    info.en_jaque = jaques > 0;
    if (jaques == 1) info.evasion = respuesta;
    if (jaques >= 2) info.evasion = 0;
}

namespace {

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

// Appends base + each square of m along direction d, nearest first.
template <int d>
inline int* emite_rayo(int* out, std::uint64_t m, int base) {
    while (m != 0) {
        const int t = mas_cercana<d>(m);
        *out++ = base + t;
        m ^= bit(t);
    }
    return out;
}

// Slider on from using directions primera..ultima: each ray up to and including the first occupied
// square, keeping the targets of permitido.
template <int primera, int ultima>
inline int* genera_deslizador(int from, std::uint64_t ocupadas, std::uint64_t permitido, int* out, int base) {
    [&]<int... d>(std::integer_sequence<int, d...>) {
        ((out = emite_rayo<primera + d>(out, alcance<primera + d>(from, ocupadas) & permitido, base)), ...);
    }
    (std::make_integer_sequence<int, ultima - primera + 1>{});
    return out;
}

// Knight on from: its jumps in table order, keeping the targets of permitido.
inline int* genera_caballo(int from, std::uint64_t permitido, int* out, int base) {
    const std::int8_t* destinos = saltos_caballo.destinos[from];
    for (int k = 0, n = saltos_caballo.n[from]; k < n; ++k) {
        const int t = destinos[k];
        if ((permitido >> t) & 1) *out++ = base + t;
    }
    return out;
}

// Pawn of colour s on from: advance, double advance, then the captures toward column + 1 and column - 1,
// each promotion as four codes. With `legal`, a target must be in permitido, except the en-passant
// square, whose capture removes a second pawn and is tried on the board.
template <bool legal>
int* genera_peon(tablero& b, int from, int s, std::uint64_t permitido, int* out, int base) {
    const int fil = from / 8, col = from % 8;
    if (s > 0 ? fil == 7 : fil == 0) return out;  // no pawn stands on its far rank
    const int adelante = 8 * s;
    const int derecha = adelante + 1;    // toward column + 1: +9 White, -7 Black
    const int izquierda = adelante - 1;  // toward column - 1: +7 White, -9 Black
    const bool promociona = s > 0 ? fil >= 6 : fil <= 1;
    const int fila_al_paso = s > 0 ? 4 : 3;
    const int al_paso_b = b[al_paso];
    auto agrega = [&](int t) {
        if (legal && !(t == al_paso_b ? legal_por_prueba(b, from, t, s > 0) : ((permitido >> t) & 1) != 0))
            return;
        if (!promociona) {
            *out++ = base + t;
            return;
        }
        for (int tipo : promociones)
            *out++ = base + tipo * factor_promocion + t;
    };
    if (b[from + adelante] == 0) {
        agrega(from + adelante);
        if (!promociona && fil == (s > 0 ? 1 : 6) && b[from + 2 * adelante] == 0) agrega(from + 2 * adelante);
    }
    if (col <= 6 && (b[from + derecha] * s < 0 || (fil == fila_al_paso && from + derecha == al_paso_b))) {
        agrega(from + derecha);
    }
    if (col >= 1 && (b[from + izquierda] * s < 0 || (fil == fila_al_paso && from + izquierda == al_paso_b))) {
        agrega(from + izquierda);
    }
    return out;
}

// Castling codes of the king p on from, in the order 1, 5, 57, 61: right byte 1, squares between
// empty, the crossed square not attacked, the king not in check, and the landing square not attacked
// once king and rook stand on their new squares.
int* genera_enroques(tablero& b, int from, int p, const info_legal& info, int* out, int base) {
    const bool blancas = p > 0;
    for (const enroque& e : enroques) {
        if (b[e.derecho] != 1) continue;
        bool vacias = true;
        for (int i = 0; i < e.n_vacias; ++i)
            vacias = vacias && b[e.vacias[i]] == 0;
        if (!vacias || p != e.rey_propio) continue;
        // The crossed square is empty, so it is attacked in the plain sense; the check is the one
        // already found against this side's king.
        if (atacada_con(b, info.ocupadas, e.cruce, !blancas) || info.en_jaque) continue;
        bool legal;
        if (from == e.casa && b[e.torre_desde] == (blancas ? torre : -torre)) {
            const std::uint64_t despues =
                (info.ocupadas & ~bit(from) & ~bit(e.torre_desde)) | bit(e.torre_hasta) | bit(e.code);
            legal = !atacada_con(b, despues, e.code, !blancas);
        } else {
            legal = legal_por_prueba(b, from, e.code, blancas);  // a king away from home: play it out
        }
        if (legal) *out++ = base + e.code;
    }
    return out;
}

// King p on from: its steps in table order onto squares not held by its own side; with `legal`, only
// onto squares not attacked once the king has left from, then castling.
template <bool legal>
int* genera_rey(tablero& b, int from, int p, const info_legal& info, int* out, int base,
                std::uint64_t objetivos) {
    const std::uint64_t libres = mascara_rey.m[from] & ~info.propias & objetivos;
    // Without the king on its square, so that a step back along a checking ray stays attacked.
    const std::uint64_t sin_rey = info.ocupadas & ~bit(from);
    if (libres != 0) {
        const std::int8_t* destinos = pasos_rey.destinos[from];
        for (int k = 0, n = pasos_rey.n[from]; k < n; ++k) {
            const int t = destinos[k];
            if (((libres >> t) & 1) && (!legal || !atacada_con(b, sin_rey, t, p < 0))) *out++ = base + t;
        }
    }
    if (legal) out = genera_enroques(b, from, p, info, out, base);
    return out;
}

// Appends base + code for every code of the piece on from, in generation order. With `legal`, only
// the moves that keep the mover's king safe (info describes that king), castling included. The targets
// of a knight, a slider or a king's step are further limited to objetivos.
template <bool legal>
void genera(tablero& b, int from, const info_legal& info, lista_movs& r, int base,
            std::uint64_t objetivos = todas) {
    const int p = b[from];
    const int s = p > 0 ? 1 : -1;
    // Targets not held by the mover's side; in legal mode also answering a check and keeping a pin.
    std::uint64_t permitido = ~info.propias;
    if (legal) permitido &= info.evasion & ((info.clavadas >> from) & 1 ? info.linea[from] : todas);
    const std::uint64_t destinos = permitido & objetivos;
    int* out = r.movs.data() + r.n;
    switch (p * s) {
        case alfil:
            if (destinos != 0)
                out = genera_deslizador<primera_diagonal, ultima_diagonal>(from, info.ocupadas, destinos, out,
                                                                           base);
            break;
        case torre:
            if (destinos != 0)
                out =
                    genera_deslizador<primera_recta, ultima_recta>(from, info.ocupadas, destinos, out, base);
            break;
        case dama:
            if (destinos != 0)
                out = genera_deslizador<primera_diagonal, ultima_recta>(from, info.ocupadas, destinos, out,
                                                                        base);
            break;
        case caballo:
            if (destinos != 0) out = genera_caballo(from, destinos, out, base);
            break;
        case peon:
            out = genera_peon<legal>(b, from, s, permitido, out, base);
            break;
        case rey:
            out = genera_rey<legal>(b, from, p, info, out, base, objetivos);
            break;
        default:
            break;
    }
    r.n = static_cast<int>(out - r.movs.data());
}

// Squares a slider on from reaches along directions primera..ultima.
template <int primera, int ultima>
inline std::uint64_t alcance_de(int from, std::uint64_t ocupadas) {
    return [&]<int... d>(std::integer_sequence<int, d...>) {
        return (alcance<primera + d>(from, ocupadas) | ...);
    }
    (std::make_integer_sequence<int, ultima - primera + 1>{});
}

// True if the piece on from has a legal move; knights and sliders answer from their target masks.
bool tiene_jugada(tablero& b, int from, const info_legal& info) {
    const int p = b[from];
    const std::uint64_t permitido =
        ~info.propias & info.evasion & ((info.clavadas >> from) & 1 ? info.linea[from] : todas);
    switch (p > 0 ? p : -p) {
        case caballo:
            return (mascara_caballo.m[from] & permitido) != 0;
        case alfil:
            return (alcance_de<primera_diagonal, ultima_diagonal>(from, info.ocupadas) & permitido) != 0;
        case torre:
            return (alcance_de<primera_recta, ultima_recta>(from, info.ocupadas) & permitido) != 0;
        case dama:
            return (alcance_de<primera_diagonal, ultima_recta>(from, info.ocupadas) & permitido) != 0;
        default: {
            lista_movs codes;
            genera<true>(b, from, info, codes, 0);
            return !codes.empty();
        }
    }
}

// What the mover's side can do to the enemy king: the squares from which each piece type would attack
// it, and the own pieces that uncover an attack on it by leaving their line.
struct info_jaque {
    int rey;                  // the enemy king square, -1 without one
    bool ya_atacado;          // the enemy king is attacked already: every quiet move is tried instead
    std::uint64_t desde[7];   // by piece type: squares attacking the enemy king (with this occupancy)
    std::uint64_t descubre;   // own pieces standing alone between an own slider and the enemy king
    std::uint64_t linea[64];  // of such a piece: the squares between the king and the slider
};

void calcula_info_jaque(tablero& b, bool blancas, std::uint64_t ocupadas, info_jaque& info) {
    info.rey = casilla_del_rey(b, !blancas);
    info.descubre = 0;
    for (auto& d : info.desde)
        d = 0;
    info.ya_atacado = false;
    if (info.rey < 0) return;
    const int k = info.rey;
    const int s = blancas ? 1 : -1;
    info.ya_atacado = atacada_con(b, ocupadas, k, blancas);
    const int propio = blancas ? 0 : 1;
    for (int i = 0; i < ataques_peon.n[propio][k]; ++i)
        info.desde[peon] |= bit(ataques_peon.origenes[propio][k][i]);
    for (int i = 0; i < saltos_caballo.n[k]; ++i)
        info.desde[caballo] |= bit(saltos_caballo.destinos[k][i]);
    cada_direccion([&]<int d>() {
        constexpr int deslizador = d <= ultima_diagonal ? alfil : torre;
        const std::uint64_t rayo = mascaras.rayo[k][d];
        info.desde[deslizador] |= alcance<d>(k, ocupadas);
        const std::uint64_t bloqueo = rayo & ocupadas;
        if (bloqueo == 0) return;
        const int f = mas_cercana<d>(bloqueo);
        if (b[f] * s <= 0) return;
        const std::uint64_t detras = bloqueo ^ bit(f);
        if (detras == 0) return;
        const int g = mas_cercana<d>(detras);
        const int w = b[g] * s;
        if (w == dama || w == deslizador) {
            info.descubre |= bit(f);
            info.linea[f] = rayo & ~mascaras.rayo[g][d];
        }
    });
    info.desde[dama] = info.desde[alfil] | info.desde[torre];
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
    const std::uint64_t ataca_desde = tipo == rey ? mascara_rey.m[info.rey] : info.desde[tipo];
    if ((ataca_desde >> to) & 1) return true;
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
    if (from < 0 || from > 63) return resultado;  // not a square of the board
    const int p = estado[from];
    if (p == 0) return resultado;
    info_legal info;
    if (!siguente) {
        info.ocupadas = ocupacion(estado);
        info.propias = piezas_de(estado, p > 0);
        genera<false>(estado, from, info, resultado, 0);
        return resultado;
    }
    calcula_info(estado, p > 0, info);
    genera<true>(estado, from, info, resultado, 0);
    return resultado;
}

lista_movs gen_caps(tablero& estado, int from, bool siguente) {
    lista_movs resultado = gen_moves(estado, from, siguente);
    if (resultado.empty()) return resultado;
    info_jaque info;
    calcula_info_jaque(estado, estado[from] > 0, ocupacion(estado), info);
    filtra_tacticas(estado, from, resultado, 0, 0, info);
    return resultado;
}

lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas) {
    info_legal info;
    calcula_info(estado, blancas, info);
    return gen_all_moves(estado, blancas, capturas, info);
}

lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas, const info_legal& info) {
    lista_movs all_moves;
    std::uint64_t piezas = info.propias;
    if (!capturas) {
        while (piezas != 0) {
            const int q = std::countr_zero(piezas);
            piezas &= piezas - 1;
            genera<true>(estado, q, info, all_moves, q * factor_origen);
        }
        return all_moves;
    }
    info_jaque rival;
    calcula_info_jaque(estado, blancas, info.ocupadas, rival);
    const std::uint64_t enemigas = info.ocupadas & ~info.propias;
    while (piezas != 0) {
        const int q = std::countr_zero(piezas);
        piezas &= piezas - 1;
        const int tipo = estado[q] > 0 ? estado[q] : -estado[q];
        const int desde = all_moves.size();
        if (tipo >= caballo && !rival.ya_atacado) {
            // A move is tactical when it captures, lands where its kind attacks the enemy king (for a
            // king: next to it), or leaves the line of an own slider onto that king.
            const std::uint64_t descubre = (rival.descubre >> q) & 1 ? ~rival.linea[q] : std::uint64_t{0};
            const std::uint64_t ataca = tipo != rey      ? rival.desde[tipo]
                                        : rival.rey >= 0 ? mascara_rey.m[rival.rey]
                                                         : std::uint64_t{0};
            genera<true>(estado, q, info, all_moves, q * factor_origen, enemigas | ataca | descubre);
            // Castling is not a step: it still goes through the test.
            if (tipo == rey) filtra_tacticas(estado, q, all_moves, desde, q * factor_origen, rival);
            continue;
        }
        genera<true>(estado, q, info, all_moves, q * factor_origen);
        filtra_tacticas(estado, q, all_moves, desde, q * factor_origen, rival);
    }
    return all_moves;
}

bool hay_jugada_legal(tablero& estado, bool blancas) {
    info_legal info;
    calcula_info(estado, blancas, info);
    return hay_jugada_legal(estado, info);
}

bool hay_jugada_legal(tablero& estado, const info_legal& info) {
    // The king last: its steps need attack tests, the other pieces' moves do not.
    const std::uint64_t del_rey = info.rey >= 0 ? bit(info.rey) : 0;
    for (std::uint64_t piezas = info.propias & ~del_rey; piezas != 0; piezas &= piezas - 1) {
        if (tiene_jugada(estado, std::countr_zero(piezas), info)) return true;
    }
    return del_rey != 0 && tiene_jugada(estado, info.rey, info);
}
