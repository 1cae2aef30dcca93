// FEN-to-board loader: a position described in Forsyth-Edwards Notation.
#include "fen.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

// Signed piece code of a FEN letter, 0 for anything else.
int codigo_de(char letra) {
    static const std::string piezas = "pnbrqk";
    const auto pos = piezas.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letra))));
    if (pos == std::string::npos) return 0;
    const int tipo = static_cast<int>(pos) + 1;
    return std::isupper(static_cast<unsigned char>(letra)) ? tipo : -tipo;
}

// Square index of an algebraic name such as "e3", or -1.
int casilla_de(const std::string& nombre) {
    if (nombre.size() != 2 || nombre[0] < 'a' || nombre[0] > 'h' || nombre[1] < '1' || nombre[1] > '8')
        return -1;
    const int columna_fen = nombre[0] - 'a';
    const int fila = nombre[1] - '1';
    return fila * 8 + (7 - columna_fen);
}

}  // namespace

tablero desde_fen(const std::string& fen) {
    tablero b{};
    std::istringstream campos(fen);
    std::string piezas, lado = "w", enroques = "-", al_paso_txt = "-";
    int contador = 0;
    campos >> piezas >> lado >> enroques >> al_paso_txt >> contador;

    // Pieces, rank 8 first, each rank from the a-file to the h-file.
    int fila = 7, columna_fen = 0;
    for (char letra : piezas) {
        if (letra == '/') {
            --fila;
            columna_fen = 0;
        } else if (std::isdigit(static_cast<unsigned char>(letra))) {
            columna_fen += letra - '0';
        } else {
            if (fila >= 0 && fila <= 7 && columna_fen >= 0 && columna_fen <= 7) {
                b[fila * 8 + (7 - columna_fen)] = static_cast<std::int8_t>(codigo_de(letra));
            }
            ++columna_fen;
        }
    }

    b[enroque_corto_blancas] = enroques.find('K') != std::string::npos;
    b[enroque_largo_blancas] = enroques.find('Q') != std::string::npos;
    b[enroque_corto_negras] = enroques.find('k') != std::string::npos;
    b[enroque_largo_negras] = enroques.find('q') != std::string::npos;
    b[turno] = lado == "b" ? 0 : 1;
    b[al_paso] = static_cast<std::int8_t>(casilla_de(al_paso_txt));
    b[contador_50] = static_cast<std::int8_t>(std::clamp(contador, 0, 127));
    return b;
}
