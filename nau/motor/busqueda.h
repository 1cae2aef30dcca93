// Search settings and the alpha-beta search with quiescence, its caches, counters and move order.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "cache_claves.h"
#include "tablero.h"

// Depth of the main search used by the engine turn (the console accepts 1 to 6).
extern int prof;

// Depth given to the quiescence search at every leaf (the console accepts 0 to 4).
extern int qprof;

// Nodes visited: +1 for each interior node of search and for each call of qsearch.
extern std::uint64_t nodos;

// Deepest search a root call may ask for (the console stops at 6; other front ends may go further).
constexpr int max_profundidad = 64;

// Entry d: the last move that raised alpha without failing high at a search node with d plies left;
// after a root search of depth d, the root's best move.
extern std::array<int, max_profundidad + 1> mejormove;

// Value a depth-0 node of search obtained from qsearch, by position key.
extern cache_claves valoraciones;

// Last move that raised alpha in a node of each position (search or qsearch), by position key.
extern cache_claves ultima_mejorjugada;

// Set, from any thread, to abandon the search running now: every node then returns at once with a
// value that means nothing, and the caller discards that depth. Nothing in the console sets it.
extern std::atomic<bool> busqueda_detenida;

// The root moves a root search may choose from, every legal move when empty: a front end's restriction.
extern lista_movs jugadas_de_raiz;

// Node budget of a root search: once nodos reaches it, the search is abandoned as by busqueda_detenida.
extern std::uint64_t tope_de_nodos;

// The root window, and the value of being checkmated (less the plies left).
constexpr int alfa_raiz = -999999999;
constexpr int beta_raiz = 999999999;
constexpr int valor_mate = 500000;

// True when a root score announces a mate, for either side.
constexpr bool es_mate(int score) {
    return score > valor_mate - 1 || score < -(valor_mate - 1);
}

// Value of board for the side to move, searched profundidad plies within (alpha, beta), fail-hard:
// beta on a cut-off, alpha when no move beats it; terminal values are returned as they are.
// board must be principal with position_key its key; both come back unchanged.
int search(tablero& board, int alpha, int beta, int profundidad);

// Quiescence value of board for the side to move over at most profundidad plies of captures,
// promotions and checks, fail-hard like search; the static value never raises alpha. The search's
// leaves run the same quiescence on its kept summary; this entry is the plain definition's, which the
// tests call.
int qsearch(tablero& board, int alpha, int beta, int profundidad);

// Sort key of move on board: moves are tried by descending key. The remembered move recordada (sin_jugada
// when none) comes first, then promotions by move number, then larger captured-minus-mover piece,
// larger captured piece, destination nearer e4 by index, and larger move number.
std::uint32_t clave_de_orden(int move, const tablero& board, int recordada);

// Value of the root of a search abandoned through busqueda_detenida; it means nothing.
constexpr int valor_abandonada = 0;

// One root search of principal at profundidad as the engine turn runs it: recomputes position_key,
// zeroes nodos and searches the root window; the best move is left in mejormove[profundidad]. With
// jugadas_de_raiz given, the root tries only those, in the search's order, each child searched alone.
int busca_raiz(int profundidad);

// Empties the caches that live for one depth of the engine turn: valoraciones and evaluaciones.
void vacia_caches_de_profundidad();
