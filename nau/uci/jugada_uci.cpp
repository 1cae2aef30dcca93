// Moves in the coordinate notation of the UCI protocol.
#include "jugada_uci.h"

#include "coordenadas.h"
#include "generador.h"

std::string texto_uci(int move) {
    return move == sin_jugada ? "0000" : coordenadas_de(move);
}

int jugada_de_texto(tablero& board, const std::string& texto) {
    const int move = lee_coordenadas(texto);
    // The sin_jugada test comes first, so es_legal never receives that value; an illegal move
    // gives callers the same answer.
    return move != sin_jugada && es_legal(board, move) ? move : sin_jugada;
}

std::string texto_de_linea(const std::vector<int>& linea) {
    std::string texto;
    for (const int move : linea) {
        // Empty only before the first move, so no blank leads or trails.
        if (!texto.empty()) texto += ' ';
        texto += texto_uci(move);
    }
    return texto;
}
