// Helpers shared by the console tests: a scripted console, squares by name, a fresh game.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "claves.h"
#include "partida.h"
#include "tablero.h"

// Square index of an algebraic name such as "e4".
inline int casilla(const char* nombre) {
    return (nombre[1] - '1') * 8 + ('h' - nombre[0]);
}

// Move integer from and to the named squares, with an optional promotion piece type.
inline int mov(const char* desde, const char* hasta, int promote = 0) {
    return promote * factor_promocion + casilla(desde) * factor_origen + casilla(hasta);
}

// While alive, std::cin reads the given script and std::cout writes into salida().
class consola_simulada {
public:
    explicit consola_simulada(const std::string& guion) : entrada_(guion) {
        cin_antes_ = std::cin.rdbuf(entrada_.rdbuf());
        cout_antes_ = std::cout.rdbuf(salida_.rdbuf());
        std::cin.clear();
    }
    ~consola_simulada() {
        std::cin.rdbuf(cin_antes_);
        std::cout.rdbuf(cout_antes_);
        std::cin.clear();
    }
    consola_simulada(const consola_simulada&) = delete;
    consola_simulada& operator=(const consola_simulada&) = delete;

    std::string salida() const { return salida_.str(); }
    // What the program has not read of the script.
    std::string sin_leer() {
        std::string resto, linea;
        while (std::getline(std::cin, linea))
            resto += linea + "\n";
        return resto;
    }

private:
    std::istringstream entrada_;
    std::ostringstream salida_;
    std::streambuf* cin_antes_;
    std::streambuf* cout_antes_;
};

// A new game on the key table the program fills at start-up.
inline void partida_limpia() {
    seed = 0;
    inicia_hash();
    maquina_es_blancas = false;
    maquina_es_negras = false;
    nueva_partida();
}
