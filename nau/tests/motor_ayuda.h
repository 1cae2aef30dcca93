// Helpers shared by the engine tests: the deepening of an engine turn, for the engine and for the
// plain reference engine, and the positions the exactness tests use.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cache_ayuda.h"
#include "tablero.h"

// Number of destination squares of the bishop, rook or queen on s by its movement rules alone, counted as
// the evaluation counts mobility: the squares its reach takes that its own side does not hold.
int movilidad(const tablero& board, int s);

// Move integer from and to the named squares ("e2", "e4"), with an optional promotion piece type.
constexpr int jugada(const char* desde, const char* hasta, int promote = 0) {
    const auto casilla = [](const char* nombre) { return (nombre[1] - '1') * 8 + ('h' - nombre[0]); };
    return promote * factor_promocion + casilla(desde) * factor_origen + casilla(hasta);
}

// When true, ordenar puts the move remembered in ultima_mejorjugada for position_key first.
extern bool posicion_anterior;

// True when move a is tried before move b in principal (with position_key), by the search's sort key.
bool ordenar(int a, int b);

// What one depth of a deepening leaves: the figures of its report row and the move it chose.
struct fila_de_profundidad {
    std::uint64_t nodos;
    int score;
    int move;
    bool operator==(const fila_de_profundidad&) const = default;
};

std::ostream& operator<<(std::ostream& os, const fila_de_profundidad& f);

// Remembered best moves after each depth, by position key.
using mejores_por_clave = std::map<std::uint64_t, int>;

// How the deepening treats its caches between depths.
enum class modo_de_profundizar {
    turno,    // as the engine turn: depth caches emptied after each depth, stop at a mate score
    analisis  // as analize: nothing emptied, no early stop
};

// The deepening of modo on inicio at depths 1 to profundidad with qprof set to q; every cache is
// empty before and after. recordadas, when given, receives the remembered moves after each depth.
std::vector<fila_de_profundidad> profundiza_motor(const tablero& inicio, int profundidad, int q,
                                                  modo_de_profundizar modo = modo_de_profundizar::turno,
                                                  std::vector<mejores_por_clave>* recordadas = nullptr);

// The same deepening with the plain reference engine.
std::vector<fila_de_profundidad> profundiza_referencia(const tablero& inicio, int profundidad, int q,
                                                       modo_de_profundizar modo = modo_de_profundizar::turno,
                                                       std::vector<mejores_por_clave>* recordadas = nullptr);

// A named position for the exactness tests.
struct posicion_de_prueba {
    const char* nombre;
    const char* fen;
};

// Start, open and closed middle games, tactics with castling and en passant, promotions, endgames.
const std::vector<posicion_de_prueba>& posiciones_de_prueba();
