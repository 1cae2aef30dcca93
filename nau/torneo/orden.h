// Move ordering of the tournament search: the table's move first, then winning and even captures by
// victim and attacker, the killer moves and the counter-move, the quiet moves by history, and the
// losing captures last; and the static exchange evaluation that tells winning captures from losing ones.
#pragma once

#include <cstdint>

#include "posicion_torneo.h"
#include "tablero.h"
#include "valores_torneo.h"

// Piece values of the exchange evaluation, by piece type (the king's is never taken).
inline constexpr int valor_see[7] = {0, 100, 320, 330, 500, 950, 0};

// True when the exchanges on move's destination that start with move gain at least umbral for the
// side that plays it, both sides taking with their least valuable piece and able to stop (pins are
// ignored). Castling, en passant and promotions count as an even exchange.
bool see_al_menos(const posicion_torneo& p, int move, int umbral);

// What one thread learns about quiet moves during a search, kept from search to search.
struct historia_torneo {
    std::int16_t mariposa[2][64][64];     // by side (1 White), origin and destination
    int asesinas[max_ply_torneo + 2][2];  // the last two quiet moves that cut off at each ply
    int contra[13][64];                   // the reply that cut off, by the previous move's piece + 6 and
                                          // destination
};

// Empties h: no history, no killers, no counter-moves.
void limpia_historia(historia_torneo& h);

// Forgets the killers only (each search starts with none; the histories stay).
void limpia_asesinas(historia_torneo& h);

// After the quiet move that cut off at ply with depth prof: it gains history and becomes a killer and
// the counter-move of the previous move (pieza_previa on destino_previo, pieza_previa 0 when none); the
// quiet moves tried before it, probadas[0..n), lose history.
void premia_corte(historia_torneo& h, const posicion_torneo& p, int ply, int prof, int move, int pieza_previa,
                  int destino_previo, const int* probadas, int n);

// History score of a quiet move in p.
inline int historia_de(const historia_torneo& h, const posicion_torneo& p, int move) {
    return h.mariposa[mueven_blancas(p)][origen_de(move)][destino_de(move)];
}

// The stages a selector goes through.
enum class etapa_orden {
    tabla,
    genera_tacticas,
    buenas_tacticas,
    asesina_1,
    asesina_2,
    contrajugada,
    genera_tranquilas,
    tranquilas,
    malas_tacticas,
    genera_jaques,
    jaques,
    fin,
};

// Hands out the moves of one node in order, generating each group only when it is reached. Moves are
// pseudo-legal: the caller plays them and drops those that leave its king attacked.
struct selector_jugadas {
    etapa_orden etapa;
    bool quiescencia;  // tactical moves only, losing captures dropped (and quiet checks when asked)
    bool con_jaques;   // in quiescence: quiet moves that give check after the captures
    int de_tabla, asesina[2], contra;
    lista_movs movs;
    int puntos[max_movs + holgura_movs];
    int siguiente;
    lista_movs malas;  // losing captures, tried after the quiet moves
    int siguiente_mala;
    bool salta_tranquilas;  // set by the caller: the remaining quiet moves are pruned
};

// Prepares s for a node of the main search (every move). pieza_previa and destino_previo name the
// previous move for the counter-move (pieza_previa 0 when there was none, a null move or the root).
void inicia_selector(selector_jugadas& s, const historia_torneo& h, int ply, int de_tabla, int pieza_previa,
                     int destino_previo);

// Prepares s for a quiescence node out of check: the table's move when tactical, the captures that do
// not lose material, then with con_jaques the quiet checks that do not lose material either.
void inicia_selector_quiescencia(selector_jugadas& s, const posicion_torneo& p, int de_tabla,
                                 bool con_jaques);

// The next move to try, sin_jugada when none is left.
int siguiente_jugada(selector_jugadas& s, const posicion_torneo& p, const historia_torneo& h);
