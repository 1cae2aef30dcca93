// Moves in the coordinate notation of the UCI protocol.
#include "jugada_uci.h"

#include "fen.h"
#include "generador.h"

namespace {

// Promotion letters by piece type (index 2 knight to 5 queen).
constexpr const char* letras_promocion = "  nbrq";

// Algebraic name of a square.
std::string nombre_de(int casilla) {
    return {letra_columna(casilla), digito_fila(casilla)};
}

}  // namespace

std::string texto_uci(int move) {
    if (move == sin_jugada) return "0000";
    // With both squares written, a promotion adds one letter picked by piece type: type 5 indexes
    // 'q', giving "e7e8q".
    std::string texto = nombre_de(origen_de(move)) + nombre_de(destino_de(move));
    const int promote = promocion_de(move);
    if (promote != 0) texto += letras_promocion[promote];
    return texto;
}

int jugada_de_texto(tablero& board, const std::string& texto) {
    if (texto.size() != 4 && texto.size() != 5) return sin_jugada;
    const int desde = casilla_de(texto.substr(0, 2));
    const int hasta = casilla_de(texto.substr(2, 2));
    if (desde < 0 || hasta < 0) return sin_jugada;
    int promote = 0;
    if (texto.size() == 5) {
        // Setting bit 0x20 turns an upper-case letter into lower case, so 'Q' (0x51) becomes 'q'
        // (0x71).
        const char letra = static_cast<char>(texto[4] | 0x20);  // either case
        const std::string letras = letras_promocion;
        // The search starts at the knight's index to pass over the two padding blanks; a blank as
        // fifth character would otherwise match index 0 and read as no promotion.
        const auto pos = letras.find(letra, caballo);
        if (pos == std::string::npos) return sin_jugada;
        promote = static_cast<int>(pos);
    }
    // The checks so far cover only the form of the text. The packed number is then tested against
    // the board, so a well-formed move that can't be played also gives sin_jugada.
    const int move = promote * factor_promocion + desde * factor_origen + hasta;
    return es_legal(board, move) ? move : sin_jugada;
}

std::string texto_de_linea(const std::vector<int>& linea) {
    std::string texto;
    for (const int move : linea) {
        if (!texto.empty()) texto += ' ';
        texto += texto_uci(move);
    }
    return texto;
}
