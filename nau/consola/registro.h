// Game record: the game appended to "log.pgn" as tag pairs and numbered movetext in English letters.
#pragma once

#include <string>
#include <vector>

// File every record is appended to, in the current directory.
inline const std::string archivo_log = "log.pgn";

// Drops the rest of the answer line, asks the seven tag values and appends the record of partida
// (replayed from the initial position) to archivo_log; writes nothing if the input ends first.
void hacer_log(const std::vector<int>& partida);

// Text of one record: the two empty lines, the seven tag lines built from respuestas and the movetext.
std::string texto_del_log(const std::vector<int>& partida, const std::vector<std::string>& respuestas);
