// Static value of a position: windows of four counted from their first cell.
#pragma once

#include <bit>
#include <cstdint>

#include "tablero.h"

// Worth of a completed four and of a window of three pieces and one empty cell.
constexpr int valor_cuatro = 10000;
constexpr int valor_tres = 5;
// Value of a won position; a lost one is -(valor_ganado + remaining depth).
constexpr int valor_ganado = 100000;
// A lead beyond this decides the position.
constexpr int ventaja_decisiva = 100;

// Value of the position for the side (true = the 0s), positive when good for it; a loss counts the
// remaining depth of the search node entered last.
int evaluate(const tablero& t, bool lado);

// Index steps of the four directions in a board mask: upward, rightward, up-right, up-left.
constexpr int paso_arriba = 1;
constexpr int paso_derecha = bits_por_columna;
constexpr int paso_arriba_derecha = bits_por_columna + 1;
constexpr int paso_arriba_izquierda = bits_por_columna - 1;

// Cells of m moved k steps back along a direction that goes to higher bits (so cell i sees cell i+k*s).
constexpr std::uint64_t delante(std::uint64_t m, int s) {
    return m >> s;
}
// The same for the up-left direction, whose next cell lies at a lower bit.
constexpr std::uint64_t detras(std::uint64_t m, int s) {
    return m << s;
}

// Starting cells of windows, in masks a1..a3 of the second to fourth cell, that hold three pieces and
// one empty cell after a first cell that holds a piece.
constexpr std::uint64_t tres_y_hueco(std::uint64_t p, std::uint64_t p1, std::uint64_t p2, std::uint64_t p3,
                                     std::uint64_t e1, std::uint64_t e2, std::uint64_t e3) {
    return p & ((e1 & p2 & p3) | (p1 & e2 & p3) | (p1 & p2 & e3));
}

// Windows of three pieces and one empty cell starting on a piece of p along a direction to higher bits.
template <int s>
inline int tres_hacia_delante(std::uint64_t p, std::uint64_t e) {
    return std::popcount(tres_y_hueco(p, delante(p, s), delante(p, 2 * s), delante(p, 3 * s), delante(e, s),
                                      delante(e, 2 * s), delante(e, 3 * s)));
}

// The same along a direction to lower bits.
template <int s>
inline int tres_hacia_detras(std::uint64_t p, std::uint64_t e) {
    return std::popcount(tres_y_hueco(p, detras(p, s), detras(p, 2 * s), detras(p, 3 * s), detras(e, s),
                                      detras(e, 2 * s), detras(e, 3 * s)));
}

// Windows of three pieces and one empty cell starting on a piece of p, over all four directions; the steps
// are constants so that every shift is one instruction.
inline int ventanas_de_tres(std::uint64_t p, std::uint64_t e) {
    return tres_hacia_delante<paso_arriba>(p, e) + tres_hacia_delante<paso_derecha>(p, e) +
           tres_hacia_delante<paso_arriba_derecha>(p, e) + tres_hacia_detras<paso_arriba_izquierda>(p, e);
}

// Fours of p starting on each cell, along a direction to higher bits.
template <int s>
constexpr std::uint64_t cuatros_hacia_delante(std::uint64_t p) {
    const std::uint64_t pares = p & delante(p, s);
    return pares & delante(pares, 2 * s);
}

// The same along a direction to lower bits.
template <int s>
constexpr std::uint64_t cuatros_hacia_detras(std::uint64_t p) {
    const std::uint64_t pares = p & detras(p, s);
    return pares & detras(pares, 2 * s);
}

// Fours of p counted by their first cell, over all four directions.
inline int ventanas_de_cuatro(std::uint64_t p) {
    return std::popcount(cuatros_hacia_delante<paso_arriba>(p)) +
           std::popcount(cuatros_hacia_delante<paso_derecha>(p)) +
           std::popcount(cuatros_hacia_delante<paso_arriba_derecha>(p)) +
           std::popcount(cuatros_hacia_detras<paso_arriba_izquierda>(p));
}

// True when p holds four in a line (the up-left line seen from its upper end).
inline bool hay_cuatro(std::uint64_t p) {
    return (cuatros_hacia_delante<paso_arriba>(p) | cuatros_hacia_delante<paso_derecha>(p) |
            cuatros_hacia_delante<paso_arriba_derecha>(p) |
            cuatros_hacia_delante<paso_arriba_izquierda>(p)) != 0;
}

// Turns the difference of the two scores into the value, a loss counting the remaining depth.
constexpr int valor_de_diferencia(int diferencia, int profundidad) {
    if (diferencia > ventaja_decisiva) return valor_ganado;
    if (diferencia < -ventaja_decisiva) return -valor_ganado - profundidad;
    return diferencia;
}

// Score of the pieces p with the empty cells e.
inline int puntuacion(std::uint64_t p, std::uint64_t e) {
    return valor_cuatro * ventanas_de_cuatro(p) + valor_tres * ventanas_de_tres(p, e);
}

// evaluate over masks of the own pieces, the opposing pieces and the empty cells.
inline int evalua_mascaras(std::uint64_t propias, std::uint64_t ajenas, std::uint64_t vacias,
                           int profundidad) {
    return valor_de_diferencia(puntuacion(propias, vacias) - puntuacion(ajenas, vacias), profundidad);
}

// evaluate for a board on which neither side has a four: only the windows of three count.
inline int evalua_sin_cuatro(std::uint64_t propias, std::uint64_t ajenas, std::uint64_t vacias,
                             int profundidad) {
    return valor_de_diferencia(
        valor_tres * (ventanas_de_tres(propias, vacias) - ventanas_de_tres(ajenas, vacias)), profundidad);
}
