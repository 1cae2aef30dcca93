// The commands that play, take back or end a game: the step, undo, draw, resign and mklog.
#include "flujo.h"

#include <iostream>
#include <string>

#include "ataques.h"
#include "claves.h"
#include "entrada_humana.h"
#include "hacer_movimiento.h"
#include "lectura.h"
#include "partida.h"
#include "registro.h"
#include "tablero.h"
#include "turno_maquina.h"

namespace {

// Occurrences of a position that end the game.
constexpr int repeticiones_finales = 3;

const std::string vuelve_a_empezar = "Escriba \"new\" para volver a empezar\n";

// How many times the game has reached the position of key.
int veces(std::uint64_t key) {
    const auto hallada = posiciones.find(key);
    return hallada == posiciones.end() ? 0 : hallada->second;
}

// True when the engine plays side blancas.
bool juega_la_maquina(bool blancas) {
    return blancas ? maquina_es_blancas : maquina_es_negras;
}

// Reads the answer to a record question and makes the record on yes; false on no or end of input.
bool pregunta_log() {
    std::string respuesta;
    if (!lee_palabra(respuesta)) return false;
    if (respuesta[0] != 's' && respuesta[0] != 'S') return false;
    hacer_log(partida);
    return true;
}

// Announces why the game is over, offers the record and starts a new game.
void fin_de_partida(bool blancas) {
    const std::string color = blancas ? "blancas" : "negras";
    if (ahogado(principal, blancas))
        std::cout << "Las " << color << " estan ahogadas\n";
    else if (no_moves(principal, blancas))
        std::cout << "Las " << color << " han recibido mate\n";
    else if (principal[contador_50] >= tope_cincuenta)
        std::cout << "Regla de los 50 movimientos, tablas\n";
    else
        std::cout << "RepetciOn de jugadas, tablas\n";
    std::cout << "Desea hacer el log de la partida (s/n)\n";
    if (!pregunta_log()) descarta_resto_de_linea();
    nueva_partida();
}

// The human picks a listed move by number; the rest of that line is dropped. False when the input ended
// before a number was chosen.
bool turno_humano() {
    const int move = menu_a_prueva(principal);
    if (move == sin_jugada) return false;
    descarta_resto_de_linea();
    juega_movimiento(move);
    return true;
}

}  // namespace

bool paso() {
    const bool blancas = principal[turno] != 0;
    const bool sigue = !no_moves(principal, blancas) && veces(position_key) < repeticiones_finales &&
                       principal[contador_50] < tope_cincuenta;
    if (!sigue)
        fin_de_partida(blancas);
    else if (juega_la_maquina(blancas))
        turno_maquina();
    else
        return turno_humano();
    return true;
}

void deshaz() {
    if (partida.empty()) {
        std::cout << "No hay mas movimientos\n";
        return;
    }
    const auto hallada = posiciones.find(position_key);
    if (hallada != posiciones.end() && --hallada->second <= 0) posiciones.erase(hallada);
    inicialize_board(principal);
    position_key = calcula_key(principal);
    for (std::size_t i = 0; i + 1 < partida.size(); ++i)
        makemove(partida[i], principal, true);
    partida.pop_back();
}

void tablas() {
    std::cout << "La partida ha finalizado en tablas\n Desea hacer el log de la partida? (s/n)\n";
    pregunta_log();
    std::cout << vuelve_a_empezar;
}

void abandona() {
    std::cout << "Usted o NAU ha abandonado\nDesea hacer el log de la partida? (s/n)\n";
    pregunta_log();
    std::cout << vuelve_a_empezar;
}

void mklog() {
    std::cout << "Desea hacer el log de la partida?\n";
    if (!pregunta_log()) descarta_resto_de_linea();
}
