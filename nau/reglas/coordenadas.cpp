// Moves in coordinate notation.
#include "coordenadas.h"

#include <cctype>
#include <string_view>

#include "fen.h"

namespace {

// Promotion letters by piece type (index 2 knight to 5 queen).
constexpr std::string_view letras_promocion = "  nbrq";

}  // namespace

std::string coordenadas_de(int move) {
    std::string texto = nombre_de_casilla(origen_de(move)) + nombre_de_casilla(destino_de(move));
    if (promocion_de(move) != 0) texto += letras_promocion[promocion_de(move)];
    return texto;
}

// Only the form of the text is checked, with no board at hand, so a well-formed result may still
// be illegal.
int lee_coordenadas(const std::string& texto) {
    if (texto.size() != 4 && texto.size() != 5) return sin_jugada;
    const int desde = casilla_de(texto.substr(0, 2));
    const int hasta = casilla_de(texto.substr(2, 2));
    if (desde < 0 || hasta < 0) return sin_jugada;
    int promote = 0;
    if (texto.size() == 5) {
        // The unsigned char step keeps tolower defined for bytes above 127; "e7e8Q" reads like
        // "e7e8q".
        const char letra = static_cast<char>(std::tolower(static_cast<unsigned char>(texto[4])));
        // Starting at the knight skips the two padding spaces, so a trailing space is refused; 'q'
        // is found at 5, its piece type.
        const std::size_t pos = letras_promocion.find(letra, caballo);
        if (pos == std::string_view::npos) return sin_jugada;
        promote = static_cast<int>(pos);
    }
    return promote * factor_promocion + desde * factor_origen + hasta;
}
