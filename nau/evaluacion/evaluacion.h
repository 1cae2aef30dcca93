// Static evaluation: material, piece-square tables, mobility, king placement and pawn structure.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cache_claves.h"
#include "tablero.h"

namespace geometria {
struct piezas_lado;
}

// Static value of each position already evaluated, by position key, as first returned (side to move's
// view); emptied by the engine turn after every depth. It serves evaluate, the plain definition below.
extern cache_claves evaluaciones;

// Piece values by piece type (index 0 empty, 6 king).
extern const std::array<int, 7> material;

// Square tables, in square order (0 = h1, 63 = a8). All but centro are read from White's side: a
// black piece on s reads them at flip[s].
using tabla_casillas = std::array<int, 64>;
extern const tabla_casillas centro;            // centralisation bonus of every piece (flip-symmetric)
extern const tabla_casillas caballos;          // knight placement
extern const tabla_casillas avance_de_peones;  // pawn advancement
extern const tabla_casillas rey_medio_juego;   // king placement while much material is on the board
extern const tabla_casillas rey_final;         // king placement in the endgame
extern const tabla_casillas flip;              // flip[s] = 63 - s, the half-turn mirror

// Material total (both colours, kings 0) at or below which the kings read the endgame table.
constexpr int piezas_de_final = 2500;

// Score of board from White's view when blancas, else from Black's; the first value stored for
// position_key is returned for either side. position_key must be the key of board. The plain definition
// that the search's evaluation of its kept summary is checked against; the search does not call it.
int evaluate(tablero& board, bool blancas);

// Score of board from White's view when blancas, else from Black's, computed afresh: what evaluate
// stores for the position, since the score reads only the placement, which the key covers. The debug
// builds check every evaluation of the search's summary against it.
int evaluacion_estatica(const tablero& board, bool blancas);

// What the evaluation reads of a placement, in a form a move changes only on the squares it touches:
// the squares of each piece code, and the terms of each piece that depend on its square alone.
struct resumen_tablero {
    std::array<std::uint64_t, 13> de_codigo;  // squares by piece code + 6 (entry 6, empty, unused)
    std::array<std::uint64_t, 2> de_color;    // squares of Black's pieces (0) and of White's (1)
    int fijo;                                 // material, centro and piece tables, White's view
    int piezas;                               // material of both sides, kings 0
    int peones;                               // pawn-structure score, White's view
    // The most mobility Black's (0) and White's (1) sliders could score: their reach on an empty board.
    std::array<int, 2> movilidad_maxima;
    bool operator==(const resumen_tablero&) const = default;
};

// The summary of board's squares 0 to 63.
resumen_tablero resumen_de(const tablero& board);

// Updates r for piece code codigo (non-zero) leaving square s, or arriving on it; the pawn-structure
// score waits for recuenta_peones.
void quita_pieza(resumen_tablero& r, int s, int codigo);
void pon_pieza(resumen_tablero& r, int s, int codigo);

// Brings r's pawn-structure score up to date with its pawn squares, after a pawn has moved or gone.
void recuenta_peones(resumen_tablero& r);

// The piece masks of side blancas as the move generator reads them from the board, taken from r.
geometria::piezas_lado piezas_del_resumen(const resumen_tablero& r, bool blancas);

// evaluacion_estatica of the placement that r summarises.
int evaluacion_de_resumen(const resumen_tablero& r, bool blancas);

// Bounds of evaluacion_de_resumen(r, blancas) found without counting mobility, which each side's
// sliders score between 0 and their mobility on an empty board.
struct cotas_evaluacion {
    int menor, mayor;
    int sin_movilidad;  // the terms besides mobility, White's view
};
cotas_evaluacion cotas_de_resumen(const resumen_tablero& r, bool blancas);

// evaluacion_de_resumen(r, blancas), with cotas already worked out for r.
int evaluacion_con_cotas(const resumen_tablero& r, const cotas_evaluacion& cotas, bool blancas);

// Pawn-structure score from White's view over the pawns' columns (h-file 0); sorts both lists. The plain
// definition that the summary's pawn-structure score, counted on pawn masks, is checked against.
int estructura_de_peones(std::vector<int>& columnas_blancas, std::vector<int>& columnas_negras);
