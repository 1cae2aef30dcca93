// Legality information: what the board and the king of one side impose on that side's moves (checks,
// pins, the squares that answer a check), worked out once per position.
#pragma once

#include <cstdint>

#include "piezas_lado.h"
#include "tablero.h"

// The piece masks of the side, then what its king imposes, so that the legal-move test and the
// generation of one node can share it.
struct info_legal : geometria::piezas_lado {
    bool blancas;             // the side
    int rey;                  // the side's king square, -1 without a king
    bool en_jaque;            // that king is attacked
    std::uint64_t evasion;    // targets that answer the check (all when not in check, none in double check)
    std::uint64_t clavadas;   // pieces pinned against the king
    std::uint64_t linea[64];  // of a pinned piece: the squares from the king to the pinner, pinner included
};

// Fills info for side blancas on estado.
void calcula_info(tablero& estado, bool blancas, info_legal& info);

// calcula_info with the piece masks of side blancas on estado already at hand.
void calcula_info(tablero& estado, bool blancas, const geometria::piezas_lado& piezas, info_legal& info);
