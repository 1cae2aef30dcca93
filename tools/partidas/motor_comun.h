// What the two protocols' halves of the engine module share: talking and listening with the traffic
// copied to standard error on request, and the protocol-specific steps they provide.
#pragma once

#include <string>

#include "motor.h"

// Sends one line to the engine; false when it has gone.
bool dice(motor& m, const std::string& linea);

// Reads the engine's next line before plazo.
lectura oye(motor& m, std::string& linea, reloj_real::time_point plazo);

// The words of a line, split at blanks.
std::vector<std::string> palabras(const std::string& linea);

// True when texto is a whole, optionally signed, decimal number of up to nine digits.
bool es_entero(const std::string& texto);

bool arranca_uci(motor& m, std::string& error);
bool nueva_partida_uci(motor& m, std::string& error);
respuesta pide_jugada_uci(motor& m, const std::vector<std::string>& jugadas, const relojes& r,
                          reloj_real::time_point plazo);

bool arranca_xboard(motor& m, std::string& error);
bool nueva_partida_xboard(motor& m, std::string& error);
respuesta pide_jugada_xboard(motor& m, const std::vector<std::string>& jugadas, const relojes& r,
                             reloj_real::time_point plazo);
void acaba_partida_xboard(motor& m, const std::string& resultado, const std::string& motivo);
