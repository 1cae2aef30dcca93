#include "lectura.h"

#include <iostream>
#include <limits>

bool lee_linea(std::string& linea) {
    std::cout << std::flush;
    if (!std::getline(std::cin, linea)) return false;
    // A line sent with a carriage return before its newline ends where the newline pair starts.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    return true;
}

bool lee_palabra(std::string& palabra) {
    std::cout << std::flush;
    return static_cast<bool>(std::cin >> palabra);
}

void descarta_resto_de_linea() {
    std::cout << std::flush;
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
