// The console's game: its moves, the engine switches and the occurrence counts of its positions.
#include "partida.h"

#include "claves.h"
#include "hacer_movimiento.h"
#include "tablero.h"

std::vector<int> partida;
std::unordered_map<std::uint64_t, std::int16_t> posiciones;
bool maquina_es_blancas = false;
bool maquina_es_negras = false;

void nueva_partida() {
    partida.clear();
    posiciones.clear();
    inicialize_board(principal);
    position_key = calcula_key(principal);
}

void juega_movimiento(int move) {
    partida.push_back(move);
    makemove(move, principal, true);
    ++posiciones[position_key];
}
