// A position as the tournament search keeps it: the board, the evaluation's summary of it and the full
// key, all three brought forward together when a move is played on a copy.
#pragma once

#include <cstdint>

#include "clave_torneo.h"
#include "evaluacion.h"
#include "evaluacion_torneo.h"
#include "tablero.h"

// The summary the search keeps for its evaluation: the tournament evaluation's, or the console's in a
// build made to compare the two evaluations in this search (NAU_TORNEO_EVALUACION_CONSOLA). Both keep
// the piece masks the move generator reads.
#ifdef NAU_TORNEO_EVALUACION_CONSOLA
using resumen_busqueda = resumen_tablero;
#else
using resumen_busqueda = resumen_torneo;
#endif

struct posicion_torneo {
    tablero b;
    std::int8_t columna_ep;  // the en-passant column counted in the key, -1 none
    resumen_busqueda r;      // piece masks and the evaluation's incremental terms
    std::uint64_t clave;     // clave_torneo(b)
};

// Squares of the piece code codigo (non-zero) in p.
inline std::uint64_t mascara_de(const posicion_torneo& p, int codigo) {
    return p.r.de_codigo[codigo + rey];
}

// Squares of White's pieces (blancas) or Black's.
inline std::uint64_t piezas_del_lado(const posicion_torneo& p, bool blancas) {
    return p.r.de_color[blancas ? 1 : 0];
}

inline std::uint64_t ocupadas_de(const posicion_torneo& p) {
    return p.r.de_color[0] | p.r.de_color[1];
}

// True when White is to move.
inline bool mueven_blancas(const posicion_torneo& p) {
    return p.b[turno] != 0;
}

// Square of the king of side blancas.
inline int rey_de(const posicion_torneo& p, bool blancas) {
    return __builtin_ctzll(mascara_de(p, blancas ? rey : -rey));
}

// The position of board b, which must hold one king a side.
posicion_torneo posicion_de(const tablero& b);

// Plays the generated move on a copy of antes into despues (copy-make: antes stays as it was).
void juega(const posicion_torneo& antes, int move, posicion_torneo& despues);

// Passes the move to the other side without moving (the null move of the search) into despues.
void juega_nula(const posicion_torneo& antes, posicion_torneo& despues);

// True if some piece of side blancas attacks casilla when the occupied squares are ocupadas: pawns by
// their diagonals, knights and kings by their steps, sliders along clear rays.
bool atacada_por(const posicion_torneo& p, int casilla, bool blancas, std::uint64_t ocupadas);

// True when the side to move's king is attacked.
bool en_jaque(const posicion_torneo& p);

// True when the side that has just moved left its own king attacked: the move played was illegal.
bool rey_expuesto(const posicion_torneo& p);
