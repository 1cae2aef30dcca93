// Move generation: per-square destination codes, the tactical subset, and all moves of a side.
#pragma once

#include <cstdint>

#include "tablero.h"

namespace geometria {
struct piezas_lado;
}

// Destination codes of the piece on from, pseudo-legal (siguente false) or legal with castling (true).
lista_movs gen_moves(tablero& estado, int from, bool siguente);

// The codes of gen_moves that capture on an occupied square, promote or give check, in the same order.
lista_movs gen_caps(tablero& estado, int from, bool siguente);

// Full legal moves of side blancas by ascending origin square; only the tactical ones when capturas.
lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas);

// True when move is one of the legal moves of the side to move on estado.
bool es_legal(tablero& estado, int move);

// True if some piece of side blancas has a legal move; the board comes back unchanged.
bool hay_jugada_legal(tablero& estado, bool blancas);

// What the board and the king of one side impose on that side's moves, worked out once per position
// so that the legal-move test and the generation of one node can share it.
struct info_legal {
    std::uint64_t ocupadas;                          // occupied squares
    std::uint64_t propias;                           // squares of the side's own pieces
    std::uint64_t peones;                            // squares of the side's own pawns
    std::uint64_t peones_rivales, caballos_rivales;  // the other side's pawns and knights
    std::uint64_t diagonales_rivales;                // its bishops and queens
    std::uint64_t rectas_rivales;                    // its rooks and queens
    std::uint64_t rey_rival;                         // its king
    bool blancas;                                    // the side
    int rey;                                         // the side's king square, -1 without a king
    bool en_jaque;                                   // that king is attacked
    std::uint64_t evasion;    // targets that answer the check (all when not in check, none in double check)
    std::uint64_t clavadas;   // pieces pinned against the king
    std::uint64_t linea[64];  // of a pinned piece: the squares from the king to the pinner, pinner included
};

// Fills info for side blancas on estado.
void calcula_info(tablero& estado, bool blancas, info_legal& info);

// calcula_info with the piece masks of side blancas on estado already at hand.
void calcula_info(tablero& estado, bool blancas, const geometria::piezas_lado& piezas, info_legal& info);

// hay_jugada_legal with info already worked out for estado and side blancas.
bool hay_jugada_legal(tablero& estado, const info_legal& info);

// What the search for a legal move of hay_jugada_legal found: none; a move that is neither castling nor
// en passant, whose legality depends on the placement alone; or a move of the king or of a pawn that
// may take en passant, which may be one of those two.
enum class jugada_hallada { ninguna, ordinaria, quiza_especial };
jugada_hallada busca_jugada_legal(tablero& estado, const info_legal& info);

// gen_all_moves with info already worked out for estado and side blancas.
lista_movs gen_all_moves(tablero& estado, bool blancas, bool capturas, const info_legal& info);
