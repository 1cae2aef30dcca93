// The UCI front end: the command loop that hands each line to its command.
#include "protocolo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "busqueda_torneo.h"
#include "canal_uci.h"
#include "claves.h"
#include "diagnostico_uci.h"
#include "go_uci.h"
#include "opciones_uci.h"
#include "posicion_uci.h"

namespace {

// uci: the engine's names and options.
void orden_uci() {
    envia("id name " + std::string(nombre_del_motor) + " " + version_del_motor);
    envia("id author the NAU developers");
    anuncia_opciones();
    envia("uciok");
}

// Carries out one command line; false on quit. Unknown words before a command are skipped.
bool ejecuta(const std::string& linea) {
    std::string orden;
    std::istringstream resto = desde_la_orden(linea, orden);
    if (orden == "quit") return false;
    if (orden == "uci") {
        orden_uci();
    } else if (orden == "isready") {
        envia("readyok");
    } else if (orden == "ucinewgame") {
        posicion_inicial();
        nueva_partida_torneo();
    } else if (orden == "position") {
        orden_position(resto);
    } else if (orden == "go") {
        ejecuta_go(resto);
    } else if (orden == "setoption") {
        orden_setoption(resto);
    } else if (orden == "d") {
        orden_d();
    } else if (orden == "eval") {
        orden_eval();
    } else if (orden == "bench") {
        orden_bench();
    }
    // stop and ponderhit between searches, debug and register need nothing.
    return true;
}

}  // namespace

void prepara_motor() {
    inicia_hash();
    posicion_inicial();
    ajustes_por_defecto();
}

void dialogo_uci() {
    prepara_motor();
    arranca_lector();
    std::string linea;
    while (siguiente_orden(linea)) {
        if (!ejecuta(linea)) break;
    }
    std::fflush(stdout);
    // The reader may still be blocked on input or holding the queue: end without running destructors.
    std::_Exit(0);
}
