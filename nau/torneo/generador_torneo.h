// Move generation of the tournament search: pseudo-legal moves read from the position's piece masks in
// two groups (tactical and quiet), so that a node generates the quiet ones only when the captures did
// not already cut it off; legality is tested after the move is played. It writes no shared state, so
// threads may call it at once.
#pragma once

#include <cstdint>

#include "posicion_torneo.h"
#include "tablero.h"

// Appends the tactical moves of the side to move: captures (en passant included) and the queen
// promotions, capturing or not.
void genera_tacticas(const posicion_torneo& p, lista_movs& l);

// Appends the quiet moves: moves onto empty squares, castling, and the under-promotions, capturing or
// not. Together with genera_tacticas, every pseudo-legal move once.
void genera_tranquilas(const posicion_torneo& p, lista_movs& l);

// The legal moves of the side to move (tactical first).
lista_movs genera_legales(const posicion_torneo& p);

// True when move is one the two generators would produce for p: a check of a move from elsewhere (the
// table, a killer) before it is played.
bool es_pseudolegal(const posicion_torneo& p, int move);

// True when move (pseudo-legal in p) is legal: it does not leave the mover's king attacked.
bool es_legal_torneo(const posicion_torneo& p, int move);

// False when the pseudo-legal move surely leaves its king safe, so that the test after it can be
// skipped: the side is not in check (en_jaque), the move is neither a king move nor en passant, and
// no other piece stands between its piece and its own king on a line.
bool necesita_prueba(const posicion_torneo& p, int move, bool en_jaque);

// True when the side to move has a legal move.
bool hay_legal(const posicion_torneo& p);

// True when move takes a piece (en passant included).
inline bool es_captura(const posicion_torneo& p, int move) {
    const int to = destino_de(move);
    if (p.b[to] != 0) return true;
    const int tipo = p.b[origen_de(move)];
    return (tipo == peon || tipo == -peon) && to == p.b[al_paso];
}

// True when move belongs to genera_tacticas: a capture or a queen promotion.
inline bool es_tactica(const posicion_torneo& p, int move) {
    return promocion_de(move) == dama || (promocion_de(move) == 0 && es_captura(p, move));
}

// True when the pseudo-legal move gives check.
bool da_jaque(const posicion_torneo& p, int move);

// What the side to move can do to the enemy king, worked out once for a node: the squares from which
// each piece type attacks it, and the own pieces that uncover an attack of an own slider by leaving
// their line.
struct info_jaque_torneo {
    int rey;                 // the enemy king's square
    std::uint64_t desde[7];  // by piece type: the squares attacking the king with this occupancy
    std::uint64_t descubre;  // own pieces standing alone between an own slider and the king
    std::uint64_t rayo[64];  // of such a piece: the king's ray it stands on
};

void prepara_jaques(const posicion_torneo& p, info_jaque_torneo& info);

// da_jaque with info prepared for p.
bool da_jaque_con(const posicion_torneo& p, const info_jaque_torneo& info, int move);

// Appends the quiet moves that give check, castling and under-promotions aside (a subset of
// genera_tranquilas).
void genera_jaques(const posicion_torneo& p, const info_jaque_torneo& info, lista_movs& l);

// Pieces of both sides that attack casilla when the occupied squares are ocupadas.
std::uint64_t atacantes(const posicion_torneo& p, int casilla, std::uint64_t ocupadas);
