// The runner's command line: a match between two engines, or an EPD suite put to one engine.
#pragma once

#include <string>
#include <vector>

#include "encuentro.h"

// What the command line asks for.
struct orden {
    enum class modo { encuentro, epd, ayuda };
    modo que = modo::encuentro;
    config_encuentro encuentro;
    std::string aperturas;  // the openings file, empty for the initial position alone
    std::string epd;        // the suite
    double epd_ms = 1000;   // time per position
};

// Reads the arguments (without the program's name); false with the fault in error.
bool lee_orden(const std::vector<std::string>& args, orden& o, std::string& error);

// How to use the runner, with examples.
extern const char* const ayuda;
