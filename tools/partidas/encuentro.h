// Matches between two engines: the games, their end by the rules, a fault or adjudication, the game
// record, the positions for tuning and the final score.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aperturas.h"
#include "estadistica.h"
#include "motor.h"
#include "reloj.h"

// When a game is decided by the engines' scores instead of played out (each part off unless set).
struct adjudicacion {
    bool tablas = false;
    int tablas_desde = 40;  // plies of play before a draw may be adjudicated
    int tablas_movs = 8;    // moves of each engine with its score within ±tablas_cp
    int tablas_cp = 10;
    bool victoria = false;
    int victoria_movs = 4;  // moves of each engine agreeing that one side is ahead by victoria_cp or more
    int victoria_cp = 600;
};

// Everything a match needs.
struct config_encuentro {
    config_motor motores[2];
    ajustes_motores ajustes;
    control_tiempo control = {control_tiempo::tipo::reloj, 10, 0.1};
    double gracia_ms = 0;   // how far below zero a clock may fall before the game is lost on time
    double margen_s = 5;    // how long past its time an engine that says nothing is waited for
    double colgado_s = 60;  // how long an engine without a clock (nodes, depth) is waited for
    std::vector<apertura> aperturas;
    int partidas = 0;  // 0: each opening twice
    int concurrencia = 1;
    std::string pgn, fen_salida;
    adjudicacion adj;
    std::string evento = "partidas";
};

// How a game was lost through a fault of an engine rather than on the board.
enum class falta { ninguna, tiempo, ilegal, caida };

// One game played.
struct resultado_partida {
    int numero = 0;
    int apertura = 0;             // index into the openings
    int blancas = 0;              // which engine of the match had White (0 the first)
    std::string resultado = "*";  // "1-0", "0-1" or "1/2-1/2"
    std::string motivo;
    falta por = falta::ninguna;
    int culpable = -1;              // the engine whose fault decided the game
    posicion inicio;                // where the record starts
    std::vector<std::string> san;   // the moves from inicio, opening included
    int plies_jugados = 0;          // moves the engines made
    std::vector<std::string> fens;  // positions after the opening with the side to move not in check
};

// Plays game numero from opening a with engine `blancas` (0 or 1) as White.
resultado_partida juega_partida(const config_encuentro& c, int numero, int indice_apertura, int blancas);

// The game in PGN: tags, SAN movetext wrapped under 80 columns, the reason as the final comment.
std::string pgn_de(const config_encuentro& c, const resultado_partida& r);

// The situation of adjudication: the scores each side's engine gave for its moves, White's view.
struct puntuaciones {
    std::vector<std::optional<int>> blancas, negras;
};

// "1-0", "0-1" or "1/2-1/2" when the rules of a decide the game after plies of play, "" otherwise.
std::string adjudica(const adjudicacion& a, const puntuaciones& p, int plies);

// Plays the whole match, printing a line per game and the summary; the exit status.
int juega_encuentro(const config_encuentro& c);
