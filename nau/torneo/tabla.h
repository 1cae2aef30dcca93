// The transposition table shared by every search thread: buckets of four entries, each written and
// read without locks as two 64-bit words, the key stored XORed with the data so that a torn pair of
// words does not match; every move read from it is still checked against the position before use.
#pragma once

#include <cstdint>

// What an entry says about the score: bound kinds.
constexpr int cota_ninguna = 0;
constexpr int cota_superior = 1;  // the score is at most valor (no move reached alpha)
constexpr int cota_inferior = 2;  // the score is at least valor (a move reached beta)
constexpr int cota_exacta = 3;

// Table size in megabytes: the range the UCI option offers, and the size at start-up.
constexpr int tabla_mb_minimo = 1;
constexpr int tabla_mb_maximo = 4096;
constexpr int tabla_mb_defecto = 16;

// One entry as read: the score already taken back to the reading node's distance from the root.
struct dato_tabla {
    int jugada;  // sin_jugada when none
    int valor;
    int eval;  // static evaluation of the position
    int profundidad;
    int cota;
};

// Mate scores are kept relative to the node that stores them, so that they stay right wherever the
// position is met again: the distance from the root is taken out on store and put back on read.
int valor_a_tabla(int valor, int ply);
int valor_de_tabla(int valor, int ply);

// Reads clave's entry into d (valor adjusted to ply); false when the table holds none.
bool lee_tabla(std::uint64_t clave, int ply, dato_tabla& d);

// Stores what a node found under clave, replacing in its bucket an entry of the same key, else the
// shallowest and oldest one; a same-key entry of the current search that is much deeper is kept unless
// the new result is exact, and a missing move keeps the move already stored.
void escribe_tabla(std::uint64_t clave, int ply, int valor, int eval, int profundidad, int cota, int jugada);

// Starts loading clave's bucket into the cache.
void anticipa_tabla(std::uint64_t clave);

// Resizes the table to mb megabytes (clamped to the option's range) and empties it; only between
// searches. When the memory is not available it takes the largest half size that is.
void fija_tabla_mb(int mb);

// Size of the table in megabytes.
int tabla_mb();

// Empties the table; only between searches.
void vacia_tabla();

// Starts a new search: entries of earlier searches are replaced first from now on.
void envejece_tabla();

// Per-mille of a sample of entries filled by the current search.
int hashfull_tabla();
