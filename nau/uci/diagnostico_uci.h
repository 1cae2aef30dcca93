// Engine authors' commands of nau_uci: the board (d), the evaluation (eval), perft and bench.
#pragma once

// d: the board as text, its FEN and its tournament key.
void orden_d();

// eval: the static evaluations of principal, for the side to move.
void orden_eval();

// go perft N: the leaves of the legal move tree of depth N under each root move, then their total.
void perft_por_jugada(int profundidad);

// bench: the tournament search's fixed positions at their fixed depth, then the node total (the search's
// signature) and the speed.
void orden_bench();
