/*
 * Reads standard input, flushing std::cout first so that pending prompts show.
 */
#include "lectura.h"

#include <iostream>
#include <limits>

bool lee_linea(std::string& linea) {
    std::cout << std::flush;
    return static_cast<bool>(std::getline(std::cin, linea));
}

bool lee_palabra(std::string& palabra) {
    std::cout << std::flush;
    return static_cast<bool>(std::cin >> palabra);
}

// Needed between lee_palabra and lee_linea, which would otherwise read only what the word left of
// its line.
void descarta_resto_de_linea() {
    std::cout << std::flush;
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
