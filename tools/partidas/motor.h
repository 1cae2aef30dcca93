// Engines the runner plays: how one is configured and started, and the questions a game asks of it,
// the same for engines speaking UCI or the XBoard protocol (version 2).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "posicion.h"
#include "proceso.h"
#include "reloj.h"

enum class protocolo { uci, xboard };

// How to start an engine and what to tell it before it plays.
struct config_motor {
    std::string nombre;             // for the results and the game record
    std::vector<std::string> argv;  // the program and its arguments
    protocolo proto = protocolo::uci;
    std::vector<std::pair<std::string, std::string>> opciones;  // UCI setoption / XBoard option
    std::string dir;                                            // working directory, empty for the current
    std::optional<control_tiempo> control;                      // its own control instead of the match's
};

// Settings every engine of a run shares.
struct ajustes_motores {
    double arranque_s = 10;    // longest wait for an engine to start or to answer readiness
    bool ver_errores = false;  // let the engines' standard error through
    bool depurar = false;      // copy everything said to and by the engines to standard error
};

// A running engine and what it has been told of the current game.
struct motor {
    config_motor cfg;
    ajustes_motores ajustes;
    proceso p;
    control_tiempo control;
    posicion inicio;
    // XBoard: the features the engine asked for, how many moves of the game it has been sent, and
    // whether it has left force mode to play.
    bool usermove = false, setboard = false;
    std::size_t enviadas = 0;
    bool jugando = false;
};

// Starts the engine and completes the protocol's greeting; false with a message in error.
bool arranca(motor& m, std::string& error);

// Prepares the engine for a new game from inicio under control c; false with a message in error.
bool nueva_partida(motor& m, const posicion& inicio, const control_tiempo& c, std::string& error);

// The clocks when an engine is asked to move: its own and its opponent's.
struct relojes {
    reloj_lado propio, rival;
    const control_tiempo* control_rival = nullptr;
};

// What an engine answered to a request for a move.
struct respuesta {
    enum class estado { jugada, fin, plazo, abandona, fallo };
    estado que = estado::fin;
    std::string jugada;             // the move's text as the engine wrote it
    std::optional<int> puntuacion;  // its last score, centipawns for the side to move
    double ms = 0;                  // time from the request to the move
    std::string detalle;            // what went wrong, for fallo
};

// Asks the engine for its move in the game from its inicio after jugadas (coordinate texts), waiting
// at most until plazo.
respuesta pide_jugada(motor& m, const std::vector<std::string>& jugadas, const relojes& r,
                      reloj_real::time_point plazo);

// Tells the engine how the game ended ("1-0", "0-1", "1/2-1/2") and why.
void acaba_partida(motor& m, const std::string& resultado, const std::string& motivo);

// Asks the engine to quit, and kills it if it does not within a moment.
void cierra(motor& m);

// Mate scores, whatever the protocol, are this far from zero less the plies to the mate.
constexpr int puntuacion_mate = 100000;
