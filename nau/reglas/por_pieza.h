// One piece's moves: the pawn's special cases, the king's steps and castling, the dispatch on the piece,
// and the test by trial of a move that takes a second piece; shared by full and tactical generation.
#pragma once

#include <cstdint>

#include "destinos.h"
#include "info_legal.h"
#include "tablero.h"

namespace generacion {

// Promotion piece types in generation order.
inline constexpr int promociones[4] = {caballo, alfil, torre, dama};

// Castling: code, right byte, squares that must be empty, the king it is for, the square it crosses,
// and where king and rook start and end when the king stands at home. White's two come first.
struct enroque {
    int code, derecho;
    std::uint64_t vacias;
    int rey_propio, cruce, casa, torre_desde, torre_hasta;
};
inline constexpr enroque enroques[4] = {
    {1, enroque_corto_blancas, bit(1) | bit(2), rey, 2, 3, 0, 2},
    {5, enroque_largo_blancas, bit(4) | bit(5) | bit(6), rey, 4, 3, 7, 4},
    {57, enroque_corto_negras, bit(57) | bit(58), -rey, 58, 59, 56, 58},
    {61, enroque_largo_negras, bit(60) | bit(61) | bit(62), -rey, 60, 59, 63, 60},
};

// Makes, tests and unmakes one candidate: true if the mover's king is then not attacked.
bool legal_por_prueba(tablero& b, int from, int code, bool blancas);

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
int* genera_enroques(tablero& b, int from, int p, const info_legal& info, int* out, int base);

// True if a castling of side blancas keeps its right and has the squares between king and rook empty:
// only then can genera_enroques give anything.
inline bool puede_enrocar(const tablero& b, bool blancas, std::uint64_t ocupadas) {
    // Each side's pair read with constant squares and masks.
    auto abierto = [&](const enroque& e) { return b[e.derecho] == 1 && (ocupadas & e.vacias) == 0; };
    return blancas ? abierto(enroques[0]) || abierto(enroques[1])
                   : abierto(enroques[2]) || abierto(enroques[3]);
}

// The steps of the king on from, in table order, onto squares of objetivos not held by its own side;
// with `legal`, only onto squares not attacked once the king has left from.
template <bool legal>
int* genera_pasos_rey(int from, const info_legal& info, int* out, int base, std::uint64_t objetivos) {
    // Without the king on its square, so that a step back along a checking ray stays attacked.
    const std::uint64_t sin_rey = info.ocupadas & ~bit(from);
    const std::int8_t* destinos = pasos_rey.destinos[from];
    // The walk stops after the last free step.
    for (std::uint64_t libres = mascara_rey.m[from] & ~info.propias & objetivos; libres != 0; ++destinos) {
        const int t = *destinos;
        if (((libres >> t) & 1) == 0) continue;
        libres &= ~bit(t);
        if (!legal || !atacada_por_rivales(info, info.blancas, sin_rey, t)) *out++ = base + t;
    }
    return out;
}

// King p on from: its steps in table order onto squares not held by its own side; with `legal`, only
// onto squares not attacked once the king has left from, then castling.
template <bool legal>
int* genera_rey(tablero& b, int from, int p, const info_legal& info, int* out, int base) {
    out = genera_pasos_rey<legal>(from, info, out, base, todas);
    if (legal && puede_enrocar(b, p > 0, info.ocupadas)) out = genera_enroques(b, from, p, info, out, base);
    return out;
}

// Targets not held by the mover's side on from; in legal mode also answering a check and keeping a pin.
template <bool legal>
inline std::uint64_t permitido_en(const info_legal& info, int from) {
    std::uint64_t permitido = ~info.propias;
    if (legal) permitido &= info.evasion & ((info.clavadas >> from) & 1 ? info.linea[from] : todas);
    return permitido;
}

// Appends base + code for every code of the piece on from, in generation order, from out on; returns
// the new end. With `legal`, only the moves that keep the mover's king safe (info describes that king),
// castling included. permitido is permitido_en(info, from), and `prefijo` says that no check cuts a
// slider's rays short. avances holds the pawn sets of the mover's side.
template <bool legal>
[[gnu::always_inline]] inline int* genera_con(tablero& b, int from, const info_legal& info,
                                              const avances_peon& avances, std::uint64_t permitido,
                                              bool prefijo, int* out, int base) {
    const int p = b[from];
    const int s = p > 0 ? 1 : -1;
    switch (p * s) {
        case alfil:
            if (permitido != 0)
                out = genera_deslizador<primera_diagonal, ultima_diagonal>(from, info.ocupadas, permitido,
                                                                           prefijo, out, base);
            break;
        case torre:
            if (permitido != 0)
                out = genera_deslizador<primera_recta, ultima_recta>(from, info.ocupadas, permitido, prefijo,
                                                                     out, base);
            break;
        case dama:
            if (permitido != 0)
                out = genera_deslizador<primera_diagonal, ultima_recta>(from, info.ocupadas, permitido,
                                                                        prefijo, out, base);
            break;
        case caballo:
            if ((mascara_caballo.m[from] & permitido) != 0) out = genera_caballo(from, permitido, out, base);
            break;
        case peon:
            if ((avances.aparte >> from) & 1) {
                out = genera_peon<legal>(b, from, s, permitido, out, base);
            } else {
                out = emite_peon(from, s, avances, permitido, out, base);
            }
            break;
        case rey:
            out = genera_rey<legal>(b, from, p, info, out, base);
            break;
        default:
            break;
    }
    return out;
}

// genera_con with permitido and prefijo worked out for the piece on from.
template <bool legal>
[[gnu::always_inline]] inline int* genera(tablero& b, int from, const info_legal& info,
                                          const avances_peon& avances, int* out, int base) {
    // A pin keeps a slider on one line through it, which its rays leave or follow from the start.
    const bool prefijo = !(legal && info.en_jaque);
    return genera_con<legal>(b, from, info, avances, permitido_en<legal>(info, from), prefijo, out, base);
}

// The moves of the knight or slider of type tipo on from onto the squares of destinos (each allowed, and
// some of them picked), as genera gives them.
inline int* genera_por_objetivos(int from, int tipo, const info_legal& info, std::uint64_t destinos, int* out,
                                 int base) {
    switch (tipo) {
        case caballo: {
            const std::uint64_t m = mascara_caballo.m[from] & destinos;
            if (m == 0) return out;
            if ((m & (m - 1)) == 0) {
                *out = base + std::countr_zero(m);
                return out + 1;
            }
            return genera_caballo(from, m, out, base);
        }
        case alfil:
            return elige_deslizador<primera_diagonal, ultima_diagonal>(from, info.ocupadas, destinos, out,
                                                                       base);
        case torre:
            return elige_deslizador<primera_recta, ultima_recta>(from, info.ocupadas, destinos, out, base);
        default:
            return elige_deslizador<primera_diagonal, ultima_recta>(from, info.ocupadas, destinos, out, base);
    }
}

// The pawn sets of the side whose pieces info describes.
[[gnu::always_inline]] inline avances_peon avances_de(const tablero& b, const info_legal& info,
                                                      bool blancas) {
    return calcula_avances(b, info.peones, info.ocupadas, info.propias, blancas ? 1 : -1);
}

// Appends the codes of the piece on from to r, as genera does.
template <bool legal>
void genera_en(tablero& b, int from, const info_legal& info, lista_movs& r, int base) {
    const avances_peon avances = avances_de(b, info, b[from] > 0);
    r.n = static_cast<int>(genera<legal>(b, from, info, avances, r.movs.data() + r.n, base) - r.movs.data());
}

// True if the piece on from has a legal move; knights and sliders answer from their target masks.
bool tiene_jugada(tablero& b, int from, const info_legal& info);

}  // namespace generacion
