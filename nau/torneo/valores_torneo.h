// Scores and limits shared by the parts of the tournament search.
#pragma once

// Deepest ply the search reaches from the root; stacks are sized by it.
constexpr int max_ply_torneo = 128;

// Score of giving mate at the root; a mate found ply plies from the root scores valor_mate_torneo - ply
// for the side that mates. Above every other score, and within a 16-bit table field.
constexpr int valor_mate_torneo = 32000;
constexpr int valor_infinito = valor_mate_torneo + 1;

// Scores at or beyond this magnitude announce a mate.
constexpr int mate_minimo = valor_mate_torneo - max_ply_torneo;

constexpr bool es_mate_torneo(int valor) {
    return valor >= mate_minimo || valor <= -mate_minimo;
}

// Score of a drawn position.
constexpr int valor_tablas = 0;
