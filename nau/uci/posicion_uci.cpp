// The position command: start position or FEN, then the moves, with the game's keys for repetitions.
#include "posicion_uci.h"

#include <algorithm>
#include <string>

#include "busqueda_torneo.h"
#include "canal_uci.h"
#include "claves.h"
#include "fen.h"
#include "hacer_movimiento.h"
#include "jugada_uci.h"
#include "tablero.h"

bool posicion_valida = true;
std::vector<std::uint64_t> claves_anteriores;
int numero_de_jugada = 1;

namespace {

// The full-move field of a FEN (its sixth word), 1 when it is missing or not a sane number.
int numero_de_fen(const std::string& fen) {
    std::istringstream campos(fen);
    std::vector<std::string> c;
    for (std::string campo; campos >> campo;)
        c.push_back(campo);
    if (c.size() < 6 || c[5].size() > 6 || c[5].find_first_not_of("0123456789") != std::string::npos)
        return 1;
    return std::max(1, std::stoi(c[5]));
}

// Installs b as the position to search, with no earlier positions.
void instala(const tablero& b, int numero) {
    principal = b;
    position_key = calcula_key(principal);
    claves_anteriores.clear();
    numero_de_jugada = numero;
    posicion_valida = true;
}

// Plays one legal move on principal, keeping the game's keys and move number.
void avanza(int move) {
    claves_anteriores.push_back(clave_torneo(principal));
    if (principal[turno] == 0) ++numero_de_jugada;
    makemove(move, principal, true);
}

}  // namespace

void posicion_inicial() {
    tablero b;
    inicialize_board(b);
    instala(b, 1);
}

void orden_position(std::istringstream& resto) {
    std::string palabra;
    resto >> palabra;
    tablero nuevo;
    int numero = 1;
    if (palabra == "startpos") {
        inicialize_board(nuevo);
        resto >> palabra;
    } else if (palabra == "fen") {
        std::string fen;
        while (resto >> palabra && palabra != "moves")
            fen += (fen.empty() ? "" : " ") + palabra;
        if (!lee_fen(fen, nuevo)) {
            posicion_valida = false;
            envia("info string invalid FEN, no position until a good one: " + fen);
            return;
        }
        numero = numero_de_fen(fen);
    } else {
        posicion_valida = false;
        envia("info string position needs startpos or fen, no position until a good one");
        return;
    }
    instala(nuevo, numero);
    if (palabra != "moves") return;
    while (resto >> palabra) {
        const int move = jugada_de_texto(principal, palabra);
        if (move == sin_jugada) {
            envia("info string illegal or unreadable move " + palabra +
                  ", position kept up to the move before it");
            return;
        }
        avanza(move);
    }
}
