// Move ordering of the tournament search: the table's move first, then winning and even captures by
// victim and attacker, the killer moves and the counter-move, the quiet moves by history, and the
// losing captures last; and the static exchange evaluation that tells winning captures from losing ones.
#pragma once

#include <cstdint>

#include "generador_torneo.h"
#include "posicion_torneo.h"
#include "tablero.h"
#include "valores_torneo.h"

// Piece values of the exchange evaluation, by piece type (the king's is never taken).
inline constexpr int valor_see[7] = {0, 100, 320, 330, 500, 950, 0};

// True when the exchanges on move's destination that start with move gain at least umbral for the
// side that plays it, both sides taking with their least valuable piece and able to stop (pins are
// ignored). Castling, en passant and promotions count as an even exchange.
bool see_al_menos(const posicion_torneo& p, int move, int umbral);

// The two moves before a node (the previous one first): the piece code that moved and where it went;
// pieza 0 when there was none (the root, a null move).
struct previas_torneo {
    int pieza[2];
    int destino[2];
};

// What one thread learns about quiet moves during a search, kept from search to search.
struct historia_torneo {
    std::int16_t mariposa[2][64][64];       // by side (1 White), origin and destination
    std::int16_t continua[13][64][13][64];  // by an earlier move (piece + 6, destination) and this one
    int asesinas[max_ply_torneo + 2][2];    // the last two quiet moves that cut off at each ply
    int contra[13][64];                     // the reply that cut off, by the previous move's piece + 6 and
                                            // destination
    std::int16_t correccion[2][1 << 14];    // how far the static evaluation missed, by side to move and
                                            // pawn structure, in 256ths of a centipawn
    std::int16_t correccion_piezas[2][1 << 14];  // what is left of the miss, by side to move and the pieces
                                                 // other than pawns
};

// Empties h: no history, no killers, no counter-moves, no evaluation corrections.
void limpia_historia(historia_torneo& h);

// Forgets the killers only (each search starts with none; the histories stay).
void limpia_asesinas(historia_torneo& h);

// After the quiet move that cut off at ply with depth prof: it gains history, alone and after each of
// the two moves before it, and becomes a killer and the counter-move of the previous move; the quiet
// moves tried before it, probadas[0..n), lose as much.
void premia_corte(historia_torneo& h, const posicion_torneo& p, int ply, int prof, int move,
                  const previas_torneo& previas, const int* probadas, int n);

// The static evaluation eval of p corrected by what searches of positions with the same pawns, and with
// the same other pieces, found.
int corrige_eval(const historia_torneo& h, const posicion_torneo& p, int eval);

// After a search of p to depth prof found valor where the uncorrected static evaluation said eval: the
// corrections of p's pawn structure and of its other pieces move towards the difference that the other
// does not explain, the more the deeper the search.
void aprende_correccion(historia_torneo& h, const posicion_torneo& p, int prof, int valor, int eval);

// History score of a quiet move in p after the moves previas.
inline int historia_de(const historia_torneo& h, const posicion_torneo& p, const previas_torneo& previas,
                       int move) {
    const int from = origen_de(move), to = destino_de(move), pieza = p.b[from] + rey;
    int v = h.mariposa[mueven_blancas(p)][from][to];
    for (int k = 0; k < 2; ++k)
        if (previas.pieza[k] != 0) v += h.continua[previas.pieza[k] + rey][previas.destino[k]][pieza][to];
    return v;
}

// Squares the side not to move attacks with pawns, with pawns or minor pieces, and with those or rooks:
// where a knight or bishop, a rook or a queen of the side to move stands attacked by a cheaper piece.
struct amenazas_rivales {
    std::uint64_t peon, menor, torre;
};

// The squares the side not to move in p attacks, by the dearest kind of attacker counted.
amenazas_rivales amenazas_de(const posicion_torneo& p);

// Order score of a quiet move in p after the moves previas, the rival's attacks being amenazas: its
// history, more when it takes a piece out of a cheaper piece's attack, less when it puts one into it.
int puntos_tranquila(const historia_torneo& h, const posicion_torneo& p, const previas_torneo& previas,
                     const amenazas_rivales& amenazas, int move);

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
    previas_torneo previas;
    lista_movs movs;
    int puntos[max_movs + holgura_movs];
    int siguiente;
    lista_movs malas;  // losing captures, tried after the quiet moves
    int siguiente_mala;
    bool salta_tranquilas;     // set by the caller: the remaining quiet moves are pruned
    bool solo_jaques;          // set by deja_solo_jaques: of the quiet moves only checks are left
    info_jaque_torneo jaques;  // for the quiet checks of quiescence and of deja_solo_jaques
};

// Prepares s for a node of the main search (every move) after the moves previas.
void inicia_selector(selector_jugadas& s, const historia_torneo& h, int ply, int de_tabla,
                     const previas_torneo& previas);

// Prepares s for a quiescence node out of check: the table's move when tactical, the captures that do
// not lose material, then with con_jaques the quiet checks that do not lose material either.
void inicia_selector_quiescencia(selector_jugadas& s, const posicion_torneo& p, int de_tabla,
                                 bool con_jaques);

// From now on s hands out of the quiet moves still to come only those that give check in p (the caller
// prunes the others: futility holds for the rest of the node); s.jaques is then ready for p.
void deja_solo_jaques(selector_jugadas& s, const posicion_torneo& p);

// The next move to try, sin_jugada when none is left.
int siguiente_jugada(selector_jugadas& s, const posicion_torneo& p, const historia_torneo& h);
