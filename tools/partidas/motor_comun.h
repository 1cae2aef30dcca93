// What the two protocols' halves of the engine module share: talking and listening with the traffic
// copied to standard error on request, and the protocol-specific steps they provide.
#pragma once

#include <string>

#include "motor.h"

// Sends one line to the engine; false when it has gone.
bool dice(motor& m, const std::string& linea);

// Reads the engine's next line before plazo.
lectura oye(motor& m, std::string& linea, reloj_real::time_point plazo);

// Reads the next line of the engine's answer to a move asked for at t0, and sets res.ms to the time since;
// false when the answer ends instead: its output ended (res says fin) or plazo passed (res says plazo).
bool oye_respuesta(motor& m, std::string& linea, reloj_real::time_point t0, reloj_real::time_point plazo,
                   respuesta& res);

// The words of a line, split at blanks.
std::vector<std::string> palabras(const std::string& linea);

// True when texto is a whole, optionally signed, decimal number of up to nine digits.
bool es_entero(const std::string& texto);

// UCI's greeting: uci until uciok, the options, isready until readyok.
bool arranca_uci(motor& m, std::string& error);
// UCI's new game: ucinewgame, then isready until readyok.
bool nueva_partida_uci(motor& m, std::string& error);
// UCI's move: the position with all its moves, go with the limits, the info scores until bestmove.
respuesta pide_jugada_uci(motor& m, const std::vector<std::string>& jugadas, const relojes& r,
                          reloj_real::time_point plazo);

// XBoard's greeting: xboard and protover 2, the features answered until done=1, the options.
bool arranca_xboard(motor& m, std::string& error);
// XBoard's new game: new and force, the time control, the start position by setboard or edit mode.
bool nueva_partida_xboard(motor& m, std::string& error);
// XBoard's move: the moves it lacks, time and otim, then the last move or go, until its move.
respuesta pide_jugada_xboard(motor& m, const std::vector<std::string>& jugadas, const relojes& r,
                             reloj_real::time_point plazo);
// XBoard's result command.
void acaba_partida_xboard(motor& m, const std::string& resultado, const std::string& motivo);
