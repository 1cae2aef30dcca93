// Gives the tuner's data the score of a search of each position: reads "FEN ; result" lines (a score after
// them is dropped) and writes them back as "FEN ; result ; score", the score in centipawns from White's view.
//
// texel_etiquetas [--nodos N] < DATOS > DATOS_CON_PUNTOS
// Each position is searched with about --nodos nodes (1000) as the data generator's players search; lines
// that do not read are left out, and counted on the standard error at the end.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "fen.h"
#include "jugador.h"
#include "tablero.h"

int main(int argc, char** argv) {
    long nodos = 1000;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        if (a != "--nodos" || i + 1 >= argc || (nodos = std::atol(argv[i + 1])) <= 0) {
            std::cerr << "use: texel_etiquetas [--nodos N] < DATOS > DATOS_CON_PUNTOS\n";
            return 2;
        }
    }
    auto j = crea_jugador();
    long malas = 0, hechas = 0;
    for (std::string linea; std::getline(std::cin, linea);) {
        const auto corte = linea.find(';');
        tablero b;
        if (corte == std::string::npos || !lee_fen(linea.substr(0, corte), b)) {
            ++malas;
            continue;
        }
        // The FEN and the result are kept; a score already on the line is replaced.
        std::string sin_puntos = linea.substr(0, linea.find(';', corte + 1));
        sin_puntos.erase(sin_puntos.find_last_not_of(' ') + 1);
        const int puntos = elige(*j, b, {}, nodos).puntos;
        std::cout << sin_puntos << " ; " << (b[turno] == 1 ? puntos : -puntos) << "\n";
        if (++hechas % 100000 == 0) std::fprintf(stderr, "%ld positions\n", hechas);
    }
    if (malas > 0) std::fprintf(stderr, "%ld lines left out\n", malas);
    return 0;
}
