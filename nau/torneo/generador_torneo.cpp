// Pseudo-legal move generation from the piece masks, the check a move gives, and the attackers of a
// square, for the tournament search.
#include "generador_torneo.h"

#include <bit>
#include <cstdlib>

#include "alcance.h"
#include "geometria.h"

namespace {

using geometria::bit;
using geometria::columna_a;
using geometria::columna_h;

// The masks one generation pass reads, for the side to move.
struct lados {
    bool blancas;
    int s;  // +1 White, -1 Black
    std::uint64_t propias, rivales, ocupadas, vacias;
};

lados lados_de(const posicion_torneo& p) {
    lados l;
    l.blancas = mueven_blancas(p);
    l.s = l.blancas ? 1 : -1;
    l.propias = piezas_del_lado(p, l.blancas);
    l.rivales = piezas_del_lado(p, !l.blancas);
    l.ocupadas = l.propias | l.rivales;
    l.vacias = ~l.ocupadas;
    return l;
}

// Appends from * 100 + each square of destinos (+ promocion * 10000).
inline void emite_desde(lista_movs& l, int from, std::uint64_t destinos) {
    for (; destinos != 0; destinos &= destinos - 1)
        l.push_back(from * factor_origen + std::countr_zero(destinos));
}

// Appends the pawn moves onto each square of destinos from the square paso squares behind it.
inline void emite_peones(lista_movs& l, std::uint64_t destinos, int paso, int promocion) {
    for (; destinos != 0; destinos &= destinos - 1) {
        const int to = std::countr_zero(destinos);
        l.push_back(promocion * factor_promocion + (to - paso) * factor_origen + to);
    }
}

// Under-promotions onto the squares of destinos from paso squares behind, knight to rook.
inline void emite_menores(lista_movs& l, std::uint64_t destinos, int paso) {
    for (int promocion = caballo; promocion <= torre; ++promocion)
        emite_peones(l, destinos, paso, promocion);
}

// The squares one step ahead of the pawns on m, and those one capture to the column above (+1) or
// below (-1), for the side blancas; the shifts for origin recovery are 8, 9 and 7 (White) or their
// negatives.
struct pasos_peon {
    std::uint64_t avance, sube, baja;  // targets before masking
    int d_avance, d_sube, d_baja;      // to - from
};

pasos_peon pasos_de(std::uint64_t peones, bool blancas) {
    if (blancas) return {peones << 8, (peones & ~columna_a) << 9, (peones & ~columna_h) << 7, 8, 9, 7};
    return {peones >> 8, (peones & ~columna_a) >> 7, (peones & ~columna_h) >> 9, -8, -7, -9};
}

// The far rank of side blancas's pawns, and the rank a double step lands on.
constexpr std::uint64_t fila_promocion(bool blancas) {
    return blancas ? geometria::fila(7) : geometria::fila(0);
}
constexpr std::uint64_t fila_doble(bool blancas) {
    return blancas ? geometria::fila(3) : geometria::fila(4);
}

// Squares the piece of type tipo on from reaches with the occupied squares ocupadas (not pawns).
inline std::uint64_t alcance_pieza(int tipo, int from, std::uint64_t ocupadas) {
    switch (tipo) {
        case caballo:
            return geometria::mascara_caballo.m[from];
        case alfil:
            return alcance_alfil(from, ocupadas);
        case torre:
            return alcance_torre(from, ocupadas);
        case dama:
            return alcance_alfil(from, ocupadas) | alcance_torre(from, ocupadas);
        case rey:
            return geometria::mascara_rey.m[from];
        default:
            return 0;
    }
}

// Appends the moves of every non-pawn piece of the side onto the squares of objetivos.
void emite_piezas(const posicion_torneo& p, const lados& l, std::uint64_t objetivos, lista_movs& lista) {
    for (int tipo = caballo; tipo <= rey; ++tipo) {
        for (std::uint64_t m = mascara_de(p, tipo * l.s); m != 0; m &= m - 1) {
            const int from = std::countr_zero(m);
            emite_desde(lista, from, alcance_pieza(tipo, from, l.ocupadas) & objetivos);
        }
    }
}

// Castling: code, right byte, the squares that must be empty, the square the king crosses, and the
// king's and the rook's home squares.
struct enroque_torneo {
    int move, derecho;
    std::uint64_t vacias;
    int cruce, casa_rey, casa_torre;
};
constexpr enroque_torneo enroques[4] = {
    {enroque_corto_blanco, enroque_corto_blancas, bit(1) | bit(2), 2, 3, 0},
    {enroque_largo_blanco, enroque_largo_blancas, bit(4) | bit(5) | bit(6), 4, 3, 7},
    {enroque_corto_negro, enroque_corto_negras, bit(57) | bit(58), 58, 59, 56},
    {enroque_largo_negro, enroque_largo_negras, bit(60) | bit(61) | bit(62), 60, 59, 63},
};

// True when castling e may be played now by the side of l: right, pieces at home, empty squares, the
// king not in check and the square it crosses not attacked (the landing square is tested after).
bool enroque_posible(const posicion_torneo& p, const lados& l, const enroque_torneo& e) {
    if (p.b[e.derecho] != 1 || p.b[e.casa_rey] != rey * l.s || p.b[e.casa_torre] != torre * l.s) return false;
    if ((l.ocupadas & e.vacias) != 0) return false;
    return !atacada_por(p, e.casa_rey, !l.blancas, l.ocupadas) &&
           !atacada_por(p, e.cruce, !l.blancas, l.ocupadas);
}

}  // namespace

void genera_tacticas(const posicion_torneo& p, lista_movs& lista) {
    const lados l = lados_de(p);
    const std::uint64_t peones = mascara_de(p, peon * l.s);
    const pasos_peon pp = pasos_de(peones, l.blancas);
    const std::uint64_t ultima = fila_promocion(l.blancas);
    // Pawn captures, those onto the far rank as queen promotions; then the queen promotions forward.
    emite_peones(lista, pp.sube & l.rivales & ~ultima, pp.d_sube, 0);
    emite_peones(lista, pp.baja & l.rivales & ~ultima, pp.d_baja, 0);
    emite_peones(lista, pp.sube & l.rivales & ultima, pp.d_sube, dama);
    emite_peones(lista, pp.baja & l.rivales & ultima, pp.d_baja, dama);
    emite_peones(lista, pp.avance & l.vacias & ultima, pp.d_avance, dama);
    const int ep = p.b[al_paso];
    if (ep >= 0 && ep < casillas && p.b[ep] == 0) {
        for (std::uint64_t m = geometria::mascara_peon.m[l.blancas ? 0 : 1][ep] & peones; m != 0; m &= m - 1)
            lista.push_back(std::countr_zero(m) * factor_origen + ep);
    }
    emite_piezas(p, l, l.rivales & ~mascara_de(p, -rey * l.s), lista);
}

void genera_tranquilas(const posicion_torneo& p, lista_movs& lista) {
    const lados l = lados_de(p);
    const std::uint64_t peones = mascara_de(p, peon * l.s);
    const pasos_peon pp = pasos_de(peones, l.blancas);
    const std::uint64_t ultima = fila_promocion(l.blancas);
    // Under-promotions, capturing or not; then single and double steps.
    emite_menores(lista, pp.sube & l.rivales & ultima, pp.d_sube);
    emite_menores(lista, pp.baja & l.rivales & ultima, pp.d_baja);
    emite_menores(lista, pp.avance & l.vacias & ultima, pp.d_avance);
    const std::uint64_t un_paso = pp.avance & l.vacias;
    emite_peones(lista, un_paso & ~ultima, pp.d_avance, 0);
    const std::uint64_t dos_pasos =
        (l.blancas ? un_paso << 8 : un_paso >> 8) & l.vacias & fila_doble(l.blancas);
    emite_peones(lista, dos_pasos, 2 * pp.d_avance, 0);
    emite_piezas(p, l, l.vacias, lista);
    for (const enroque_torneo& e : enroques) {
        if ((e.casa_rey == casilla_rey_blanco) == l.blancas && enroque_posible(p, l, e))
            lista.push_back(e.move);
    }
}

bool necesita_prueba(const posicion_torneo& p, int move, bool en_jaque) {
    if (en_jaque) return true;
    const int from = origen_de(move), to = destino_de(move);
    const int pieza = std::abs(p.b[from]);
    if (pieza == rey || (pieza == peon && to == p.b[al_paso] && p.b[to] == 0)) return true;
    const int k = rey_de(p, mueven_blancas(p));
    const std::uint64_t ocupadas = ocupadas_de(p);
    return ((alcance_alfil(k, ocupadas) | alcance_torre(k, ocupadas)) >> from) & 1;
}

bool es_legal_torneo(const posicion_torneo& p, int move) {
    posicion_torneo tras;
    juega(p, move, tras);
    return !rey_expuesto(tras);
}

lista_movs genera_legales(const posicion_torneo& p) {
    lista_movs tacticas, tranquilas, legales;
    genera_tacticas(p, tacticas);
    genera_tranquilas(p, tranquilas);
    for (const int m : tacticas)
        if (es_legal_torneo(p, m)) legales.push_back(m);
    for (const int m : tranquilas)
        if (es_legal_torneo(p, m)) legales.push_back(m);
    return legales;
}

bool hay_legal(const posicion_torneo& p) {
    lista_movs l;
    genera_tacticas(p, l);
    for (const int m : l)
        if (es_legal_torneo(p, m)) return true;
    l.n = 0;
    genera_tranquilas(p, l);
    for (const int m : l)
        if (es_legal_torneo(p, m)) return true;
    return false;
}

bool es_pseudolegal(const posicion_torneo& p, int move) {
    if (move <= 0) return false;
    const int promocion = promocion_de(move);
    const int resto = move % factor_promocion;
    const int from = resto / factor_origen, to = resto % factor_origen;
    if (from >= casillas || to >= casillas || from == to) return false;
    if (promocion != 0 && (promocion < caballo || promocion > dama)) return false;
    const lados l = lados_de(p);
    const int pieza = p.b[from] * l.s;
    const int toma = p.b[to] * l.s;
    if (pieza <= 0 || toma > 0 || toma == -rey) return false;
    if (pieza == peon) {
        const bool a_ultima = ((fila_promocion(l.blancas) >> to) & 1) != 0;
        if (a_ultima != (promocion != 0)) return false;
        const int adelante = 8 * l.s;
        if (to == from + adelante) return toma == 0;
        if (to == from + 2 * adelante)
            return toma == 0 && p.b[from + adelante] == 0 && from / ancho_fila == (l.blancas ? 1 : 6);
        if (((geometria::mascara_peon.m[l.blancas ? 0 : 1][to] >> from) & 1) == 0) return false;
        return toma < 0 || to == p.b[al_paso];
    }
    if (promocion != 0) return false;
    if ((alcance_pieza(pieza, from, l.ocupadas) >> to) & 1) return true;
    if (pieza != rey) return false;
    for (const enroque_torneo& e : enroques) {
        if (e.move == move)
            return (e.casa_rey == casilla_rey_blanco) == l.blancas && enroque_posible(p, l, e);
    }
    return false;
}

bool da_jaque(const posicion_torneo& p, int move) {
    const lados l = lados_de(p);
    const int k = rey_de(p, !l.blancas);
    const int promocion = promocion_de(move);
    const int from = origen_de(move), to = destino_de(move);
    const int pieza = p.b[from] * l.s;
    const int tipo = promocion != 0 ? promocion : pieza;
    std::uint64_t ocupadas = (l.ocupadas & ~bit(from)) | bit(to);
    std::uint64_t diagonales = (mascara_de(p, alfil * l.s) | mascara_de(p, dama * l.s)) & ~bit(from);
    std::uint64_t rectas = (mascara_de(p, torre * l.s) | mascara_de(p, dama * l.s)) & ~bit(from);
    if (pieza == peon && to == p.b[al_paso] && p.b[to] == 0) ocupadas &= ~bit(to - 8 * l.s);
    if (pieza == rey) {
        for (const enroque_torneo& e : enroques) {
            if (e.move != move) continue;
            const int hasta = (from + to) / 2;  // the rook lands on the square the king crosses
            ocupadas = (ocupadas & ~bit(e.casa_torre)) | bit(hasta);
            rectas = (rectas & ~bit(e.casa_torre)) | bit(hasta);
        }
    }
    // Direct check by the piece on its new square.
    if (tipo == peon) {
        if ((geometria::mascara_peon.m[l.blancas ? 0 : 1][k] >> to) & 1) return true;
    } else if (tipo != rey && ((alcance_pieza(tipo, to, ocupadas) >> k) & 1)) {
        return true;
    }
    // Check by a slider whose line the move opened (or by the castling rook).
    return ((alcance_alfil(k, ocupadas) & diagonales) | (alcance_torre(k, ocupadas) & rectas)) != 0;
}

std::uint64_t atacantes(const posicion_torneo& p, int casilla, std::uint64_t ocupadas) {
    using namespace geometria;
    const std::uint64_t diagonales =
        mascara_de(p, alfil) | mascara_de(p, -alfil) | mascara_de(p, dama) | mascara_de(p, -dama);
    const std::uint64_t rectas =
        mascara_de(p, torre) | mascara_de(p, -torre) | mascara_de(p, dama) | mascara_de(p, -dama);
    return (mascara_peon.m[0][casilla] & mascara_de(p, peon)) |
           (mascara_peon.m[1][casilla] & mascara_de(p, -peon)) |
           (mascara_caballo.m[casilla] & (mascara_de(p, caballo) | mascara_de(p, -caballo))) |
           (mascara_rey.m[casilla] & (mascara_de(p, rey) | mascara_de(p, -rey))) |
           (alcance_alfil(casilla, ocupadas) & diagonales) | (alcance_torre(casilla, ocupadas) & rectas);
}

void prepara_jaques(const posicion_torneo& p, info_jaque_torneo& info) {
    using namespace geometria;
    const lados l = lados_de(p);
    const int k = rey_de(p, !l.blancas);
    info.rey = k;
    info.desde[0] = 0;
    info.desde[peon] = mascara_peon.m[l.blancas ? 0 : 1][k];
    info.desde[caballo] = mascara_caballo.m[k];
    info.desde[alfil] = alcance_alfil(k, l.ocupadas);
    info.desde[torre] = alcance_torre(k, l.ocupadas);
    info.desde[dama] = info.desde[alfil] | info.desde[torre];
    info.desde[rey] = 0;
    info.descubre = 0;
    // Seen through each own piece nearest to the king, an own slider of the ray's kind right behind it.
    const auto descubiertas = [&](std::uint64_t vistas, std::uint64_t deslizadores, bool diagonal) {
        for (std::uint64_t cerca = vistas & l.propias; cerca != 0; cerca &= cerca - 1) {
            const int f = std::countr_zero(cerca);
            const std::uint64_t ocupadas = l.ocupadas ^ bit(f);
            const std::uint64_t detras =
                (diagonal ? alcance_alfil(k, ocupadas) : alcance_torre(k, ocupadas)) & ~vistas;
            if ((detras & deslizadores) == 0) continue;
            info.descubre |= bit(f);
            for (int d = diagonal ? primera_diagonal : primera_recta;
                 d <= (diagonal ? ultima_diagonal : ultima_recta); ++d)
                if ((mascaras.rayo[k][d] >> f) & 1) info.rayo[f] = mascaras.rayo[k][d];
        }
    };
    descubiertas(info.desde[alfil], mascara_de(p, alfil * l.s) | mascara_de(p, dama * l.s), true);
    descubiertas(info.desde[torre], mascara_de(p, torre * l.s) | mascara_de(p, dama * l.s), false);
}

bool da_jaque_con(const posicion_torneo& p, const info_jaque_torneo& info, int move) {
    const int from = origen_de(move), to = destino_de(move);
    const int tipo = std::abs(p.b[from]);
    // Promotions, castling and en passant change more than the mover's square: worked out in full.
    if (promocion_de(move) != 0 || (tipo == rey && std::abs(from - to) == 2) ||
        (tipo == peon && p.b[to] == 0 && to == p.b[al_paso]))
        return da_jaque(p, move);
    if ((info.desde[tipo] >> to) & 1) return true;
    return ((info.descubre >> from) & 1) && !((info.rayo[from] >> to) & 1);
}

void genera_jaques(const posicion_torneo& p, const info_jaque_torneo& info, lista_movs& lista) {
    const lados l = lados_de(p);
    const std::uint64_t ultima = fila_promocion(l.blancas);
    // Pawns: the steps onto a checking square, or off the line of a discovered check.
    const std::uint64_t peones = mascara_de(p, peon * l.s);
    const int adelante = 8 * l.s;
    for (std::uint64_t m = peones; m != 0; m &= m - 1) {
        const int from = std::countr_zero(m);
        const bool descubre = (info.descubre >> from) & 1;
        const int uno = from + adelante;
        if (p.b[uno] != 0 || ((ultima >> uno) & 1)) continue;
        const auto jaque = [&](int to) {
            return ((info.desde[peon] >> to) & 1) || (descubre && !((info.rayo[from] >> to) & 1));
        };
        if (jaque(uno)) lista.push_back(from * factor_origen + uno);
        const int dos = uno + adelante;
        if (from / ancho_fila == (l.blancas ? 1 : 6) && p.b[dos] == 0 && jaque(dos))
            lista.push_back(from * factor_origen + dos);
    }
    // Pieces: the empty squares they reach from which they attack the king, all of them (off the line)
    // for a piece that uncovers a check.
    for (int tipo = caballo; tipo <= rey; ++tipo) {
        for (std::uint64_t m = mascara_de(p, tipo * l.s); m != 0; m &= m - 1) {
            const int from = std::countr_zero(m);
            std::uint64_t objetivos = info.desde[tipo];
            if ((info.descubre >> from) & 1) objetivos |= ~info.rayo[from];
            emite_desde(lista, from, alcance_pieza(tipo, from, l.ocupadas) & l.vacias & objetivos);
        }
    }
}
