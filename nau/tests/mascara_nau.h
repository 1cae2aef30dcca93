// Masking rule for nau transcripts: the time column of every depth report row becomes a fixed mark.
#pragma once

#include <string>

#include "transcripcion.h"

// Report rows read "depth\t\tnodes\tscore\t\ttime"; the time is all that varies from run to run.
inline std::string enmascara_nau(const std::string& texto) {
    return enmascara_con(texto, R"(^(\d+\t\t\d+\t-?\d+\t\t)[0-9.e+-]+)", "$1<tiempo>");
}
