// The go command: the position's checks, the root moves, the time plan, the search of the chosen kind
// and the bestmove line.
#include "go_uci.h"

#include <algorithm>
#include <string>

#include "ataques.h"
#include "canal_uci.h"
#include "diagnostico_uci.h"
#include "generador.h"
#include "go_consola.h"
#include "go_torneo.h"
#include "jugada_uci.h"
#include "opciones_uci.h"
#include "posicion_uci.h"

namespace {

// Fills in the root moves of principal that searchmoves names (legal ones only), or all its legal moves
// when it names none that is legal, and whether that leaves some legal move out.
void elige_jugadas_de_la_raiz(peticion_go& peticion) {
    const lista_movs todas = gen_all_moves(principal, principal[turno] != 0, false);
    lista_movs elegidas;
    for (const std::string& texto : peticion.orden.jugadas) {
        const int move = jugada_de_texto(principal, texto);
        if (move != sin_jugada && std::find(elegidas.begin(), elegidas.end(), move) == elegidas.end())
            elegidas.push_back(move);
    }
    if (!peticion.orden.jugadas.empty() && elegidas.empty())
        envia("info string searchmoves names no legal move: every move is searched");
    peticion.jugadas = elegidas.empty() ? todas : elegidas;
    peticion.restringida = peticion.jugadas.size() < todas.size();
}

// The search of a go that has a position with legal moves; what it answers for one without.
respuesta_go responde(const orden_go& orden) {
    if (!posicion_valida) {
        envia("info string no position to search: the last position command was refused");
        return {};
    }
    peticion_go peticion{orden, planifica(orden, principal[turno] != 0, ajustes.margen_ms), {}};
    elige_jugadas_de_la_raiz(peticion);
    if (peticion.jugadas.empty()) {
        // Mated or stalemated: the score says which, and there is no move to play.
        const bool en_jaque = jaque(principal, principal[turno] != 0);
        envia(en_jaque ? "info depth 0 score mate 0" : "info depth 0 score cp 0");
        return {};
    }
    return ajustes.busqueda_consola ? busca_como_la_consola(peticion) : busca_en_torneo(peticion);
}

}  // namespace

void ejecuta_go(std::istringstream& resto) {
    const std::int64_t inicio = ahora_ms();
    const orden_go orden = lee_go(resto);
    if (orden.perft > 0) {
        empieza_go(false, false, inicio);
        perft_por_jugada(orden.perft);
        termina_go();
        return;
    }
    const bool hasta_stop = orden.infinito || sin_limites(orden);
    const int numero = empieza_go(hasta_stop, orden.ponder, inicio);
    const respuesta_go r = responde(orden);
    espera_permiso_de_responder(numero, hasta_stop);
    termina_go();
    std::string linea = "bestmove " + texto_uci(r.mejor);
    if (r.ponder != sin_jugada) linea += " ponder " + texto_uci(r.ponder);
    envia(linea);
}
