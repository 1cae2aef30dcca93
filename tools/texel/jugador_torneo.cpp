// The data generator's player: the tournament search on one thread under a node limit.
#include <memory>
#include <vector>

#include "busqueda_torneo.h"
#include "clave_torneo.h"
#include "jugador.h"
#include "tiempo_torneo.h"

// The search keeps its table and histories in the library; the player has no state of its own.
struct jugador {};

void borra_jugador::operator()(jugador* j) const {
    delete j;
}

std::unique_ptr<jugador, borra_jugador> crea_jugador() {
    fija_hilos(1);
    return std::unique_ptr<jugador, borra_jugador>(new jugador());
}

void nueva_partida(jugador&) {
    nueva_partida_torneo();
}

namespace {

// A mate score in the data generator's centipawns: far beyond any adjudication threshold.
constexpr int puntos_de_mate = 30000;

}  // namespace

resultado_jugador elige(jugador&, const tablero& b, const std::vector<tablero>& anteriores, long nodos) {
    std::vector<std::uint64_t> claves;
    claves.reserve(anteriores.size());
    for (const tablero& a : anteriores)
        claves.push_back(clave_torneo(a));
    limites_torneo limites;
    limites.nodos = static_cast<std::uint64_t>(nodos);
    control_torneo control;
    control.inicio_ms = ahora_ms();
    const resultado_torneo r = busca_torneo(b, claves, limites, control, informes_torneo{});
    resultado_jugador j{};
    j.jugada = r.mejor;
    const int v = r.ultima.valor;
    j.puntos = !r.ultima.mate ? v : v > 0 ? puntos_de_mate : -puntos_de_mate;
    // A position whose best move takes nothing and promotes nothing has no capture pending worth making.
    const int destino = destino_de(r.mejor);
    const bool al_paso_tomado =
        (b[origen_de(r.mejor)] == peon || b[origen_de(r.mejor)] == -peon) && destino == b[al_paso];
    j.tranquila = b[destino] == 0 && promocion_de(r.mejor) == 0 && !al_paso_tomado;
    return j;
}
