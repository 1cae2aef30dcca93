// Openings for a match: reading the file and checking every line with the rules.
#include "aperturas.h"

#include <fstream>
#include <sstream>

namespace {

// Turns lines of text into openings and replays them by the rules. Each line loses its comment and
// outer blanks, is read as a FEN or as moves played one after another, and must end where a legal
// move remains. The openings reach the caller only when the whole input passes. posicion_tras
// counts on that check and replays the stored moves without testing them again.
std::string sin_blancos_extremos(const std::string& s) {
    const auto i = s.find_first_not_of(" \t\r");
    if (i == std::string::npos) return "";
    return s.substr(i, s.find_last_not_of(" \t\r") - i + 1);
}

}  // namespace

bool lee_aperturas(std::istream& in, std::vector<apertura>& aperturas, std::string& error) {
    std::vector<apertura> leidas;
    std::string linea;
    // Skipped lines count too, so the number in an error is the line's place in the input.
    for (int numero = 1; std::getline(in, linea); ++numero) {
        const auto almohadilla = linea.find('#');
        const std::string texto = sin_blancos_extremos(linea.substr(0, almohadilla));
        if (texto.empty()) continue;
        apertura a;
        a.nombre =
            almohadilla != std::string::npos ? sin_blancos_extremos(linea.substr(almohadilla + 1)) : "";
        if (a.nombre.empty()) a.nombre = texto;
        const std::string donde = "linea " + std::to_string(numero) + ": ";
        // A slash marks a FEN, since coordinate moves hold none.
        if (texto.find('/') != std::string::npos) {
            if (!posicion_de_fen(texto, a.inicio)) {
                error = donde + "FEN que no se puede jugar: " + texto;
                return false;
            }
        } else {
            std::istringstream movs(texto);
            posicion p = a.inicio;
            for (std::string m; movs >> m;) {
                const int move = jugada_de_coordenadas(p, m);
                if (move == sin_jugada) {
                    error = donde + "jugada ilegal " + m + " en " + texto;
                    return false;
                }
                juega(p, move);
                a.jugadas.push_back(coordenadas_de(move));
            }
        }
        // After mate or stalemate the engines would have no move to make.
        if (jugadas_legales(posicion_tras(a)).empty()) {
            error = donde + "la partida ya ha acabado: " + texto;
            return false;
        }
        leidas.push_back(a);
    }
    if (leidas.empty()) {
        error = "no hay ninguna apertura";
        return false;
    }
    // The only write to aperturas: on failure the caller's list stays as it was.
    aperturas = std::move(leidas);
    return true;
}

bool carga_aperturas(const std::string& fichero, std::vector<apertura>& aperturas, std::string& error) {
    std::ifstream in(fichero);
    if (!in) {
        error = "no se puede leer " + fichero;
        return false;
    }
    if (!lee_aperturas(in, aperturas, error)) {
        error = fichero + ": " + error;
        return false;
    }
    return true;
}

posicion posicion_tras(const apertura& a) {
    posicion p = a.inicio;
    for (const auto& m : a.jugadas)
        juega(p, jugada_de_coordenadas(p, m));
    return p;
}
