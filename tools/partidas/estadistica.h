// Match statistics: score, Elo difference and its 95% margin from wins, draws and losses.
#pragma once

// Wins, draws and losses from one engine's point of view.
struct marcador {
    int ganadas = 0, tablas = 0, perdidas = 0;
};

// What a match's score says about the strength of its first engine against the second.
struct estimacion_elo {
    double puntuacion;  // points per game, 0 to 1
    double elo;         // difference in Elo, logistic model
    double margen;      // half the width of the 95% interval, in Elo
    bool barrida;       // every game won or every game lost: elo is then a one-sided 95% bound
};

// Elo difference of a score per game under the logistic model (±infinity at 1 and 0).
double elo_de_puntuacion(double puntuacion);

// Score, Elo difference and 95% margin of m, the margin from the per-game score variance of the
// three outcomes. A clean sweep has no spread to measure: its Elo is the bound that the exact binomial
// puts on it at 95%, one-sided. Needs a game.
estimacion_elo estima_elo(const marcador& m);
