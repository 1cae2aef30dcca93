// The console's exact search under a go command: depth rows as info lines, node and time limits, and
// mate distances made exact before they are announced.
#include "go_consola.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ataques.h"
#include "busqueda.h"
#include "canal_uci.h"
#include "evaluacion.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "jugada_uci.h"
#include "profundizacion.h"

namespace {

constexpr int crecimiento = 6;  // about how much longer each depth takes than the one before
constexpr std::int64_t pausa_del_vigia_ms = 5;
constexpr std::int64_t intervalo_de_informe_ms = 1000;
constexpr std::uint64_t nodos_de_prueba_de_mate = 1'000'000;  // budget of one mate-distance proof

// ---- Mate distances. The console's search values a mate found in its quiescence by the quiescence
// plies left, so one score may stand for two distances; a short full-width proof tells them apart.

// Whether the side to move mates within plies plies (odd), every defence tried; presupuesto counts down
// the nodes the proof may still visit and a spent budget answers false.
bool fuerza_mate(tablero& b, int plies, std::uint64_t& presupuesto);

// Whether the side to move, who must move, is mated within plies plies (even) whatever it plays.
bool cae_en_mate(tablero& b, int plies, std::uint64_t& presupuesto) {
    const bool lado = b[turno] != 0;
    const lista_movs moves = gen_all_moves(b, lado, false);
    if (moves.empty()) return jaque(b, lado);
    if (plies == 0 || presupuesto == 0) return false;
    for (const int m : moves) {
        tablero tras = b;
        makemove(m, tras, false);
        if (!fuerza_mate(tras, plies - 1, presupuesto)) return false;
    }
    return true;
}

bool fuerza_mate(tablero& b, int plies, std::uint64_t& presupuesto) {
    if (presupuesto == 0) return false;
    --presupuesto;
    const bool lado = b[turno] != 0;
    for (const int m : gen_all_moves(b, lado, false)) {
        tablero tras = b;
        makemove(m, tras, false);
        if (plies == 1 && !jaque(tras, !lado)) continue;  // the last move can only mate by checking
        if (cae_en_mate(tras, plies - 1, presupuesto)) return true;
    }
    return false;
}

// Plies from principal to the mate a root score announces after a search of profundidad plies, or 0
// when it cannot be told: the score's distance when it lies inside the main search, otherwise the
// main-search reading if a proof confirms it.
int plies_hasta_mate(int score, int profundidad) {
    const int resto = std::abs(score) - valor_mate;
    const int en_busqueda = profundidad - resto;
    if (resto > qprof) return en_busqueda;  // no quiescence mate scores that high
    if (en_busqueda < 1) return 0;
    std::uint64_t presupuesto = nodos_de_prueba_de_mate;
    tablero copia = principal;
    const bool probado = score > 0 ? fuerza_mate(copia, en_busqueda, presupuesto)
                                   : cae_en_mate(copia, en_busqueda, presupuesto);
    return probado ? en_busqueda : 0;
}

// Score text of a finished depth: centipawns, or the engine's moves to mate (negative when it is
// mated); a mate whose distance is not proven yet is sent as a bound on the nearest distance it may be.
std::string texto_de_score(const profundidad_terminada& hecha, bool& exacto) {
    exacto = true;
    if (!es_mate(hecha.score)) return "cp " + std::to_string(hecha.score);
    int plies = plies_hasta_mate(hecha.score, hecha.profundidad);
    if (plies == 0) {
        exacto = false;
        plies = hecha.profundidad;  // the mate lies at or past the horizon
        if ((plies % 2 == 1) != (hecha.score > 0)) ++plies;
    }
    const int jugadas = (plies + 1) / 2;
    if (hecha.score > 0) return "mate " + std::to_string(jugadas) + (exacto ? "" : " upperbound");
    return "mate -" + std::to_string(jugadas) + (exacto ? "" : " lowerbound");
}

// ---- Limits.

// Watches one search: abandons it at the hard limit (counted from ponderhit while it ponders), and
// sends the time once a second so that a GUI sees it is alive during a long depth.
class vigia {
public:
    vigia(const plan_de_tiempo& plan, const std::atomic<int>& profundidad)
        : plan_(plan), profundidad_(profundidad) {
        hilo_ = std::thread([this] { vigila(); });
    }
    ~vigia() {
        acabado_ = true;
        hilo_.join();
    }

private:
    void vigila() {
        std::int64_t ultimo_informe = ahora_ms();
        while (!acabado_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pausa_del_vigia_ms));
            const std::int64_t ahora = ahora_ms();
            if (plan_.con_reloj && !senales.ponder && ahora - senales.inicio_ms >= plan_.limite_ms)
                busqueda_detenida = true;
            if (ahora - ultimo_informe >= intervalo_de_informe_ms) {
                ultimo_informe = ahora;
                envia("info depth " + std::to_string(profundidad_.load()) + " time " +
                      std::to_string(ahora - senales.inicio_ms));
            }
        }
    }
    const plan_de_tiempo plan_;
    const std::atomic<int>& profundidad_;
    std::atomic<bool> acabado_{false};
    std::thread hilo_;
};

// The state of one go while it deepens.
struct en_curso {
    const peticion_go& peticion;
    std::atomic<int> profundidad{1};  // the depth being searched
    std::uint64_t nodos_totales = 0;
    int mejor = sin_jugada;
    std::int64_t ms_fin_anterior = 0;  // when the depth before the last finished one ended
};

// Reports a finished depth and decides whether the next one starts.
bool al_terminar(en_curso& e, const profundidad_terminada& hecha) {
    e.nodos_totales += hecha.nodos;
    e.mejor = hecha.move;
    const std::int64_t ms = ahora_ms() - senales.inicio_ms;
    const std::vector<int> linea = linea_esperada(principal, hecha.move, hecha.profundidad);
    const std::uint64_t nps =
        e.nodos_totales * 1000 / static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 1));
    bool exacto;
    const std::string score = texto_de_score(hecha, exacto);
    envia("info depth " + std::to_string(hecha.profundidad) + " nodes " + std::to_string(e.nodos_totales) +
          " score " + score + " time " + std::to_string(ms) + " nps " + std::to_string(nps) + " pv " +
          texto_de_linea(linea));
    e.profundidad = hecha.profundidad + 1;
    const std::int64_t duracion = ms - e.ms_fin_anterior;
    e.ms_fin_anterior = ms;
    if (es_mate(hecha.score) && exacto) return false;  // as the console's turn, now that it is sure
    const orden_go& g = e.peticion.orden;
    if (g.nodos != 0) {
        if (e.nodos_totales >= g.nodos) return false;
        tope_de_nodos = g.nodos - e.nodos_totales;
    }
    if (senales.ponder) return true;
    // The next depth costs several times the last one: this engine's trees grow by about that much.
    return cabe_otra_profundidad(e.peticion.plan, ms, std::max<std::int64_t>(duracion * crecimiento, 1));
}

}  // namespace

respuesta_go busca_como_la_consola(const peticion_go& peticion) {
    vacia(valoraciones);
    vacia(evaluaciones);
    vacia(ultima_mejorjugada);
    // A root already under the fifty-move rule is still searched: its children know the rule.
    const std::int8_t contador = principal[contador_50];
    principal[contador_50] = static_cast<std::int8_t>(std::min<int>(contador, tope_cincuenta - 1));
    jugadas_de_raiz = peticion.restringida ? peticion.jugadas : lista_movs{};
    tope_de_nodos = peticion.orden.nodos != 0 ? peticion.orden.nodos : UINT64_MAX;

    en_curso e{peticion};
    const auto informa = [&e](const profundidad_terminada& hecha) { return al_terminar(e, hecha); };
    const int maxima = peticion.orden.profundidad > 0 ? peticion.orden.profundidad : max_profundidad;
    int hechas;
    {
        vigia v(peticion.plan, e.profundidad);
        hechas = profundiza(maxima, informa, false);
    }
    if (hechas == 0) {
        // Stopped inside depth 1: that depth is always finished, it takes a moment.
        busqueda_detenida = false;
        tope_de_nodos = UINT64_MAX;
        profundiza(1, informa, false);
    }
    principal[contador_50] = contador;
    jugadas_de_raiz = lista_movs{};
    tope_de_nodos = UINT64_MAX;
    vacia(valoraciones);
    vacia(evaluaciones);
    vacia(ultima_mejorjugada);
    respuesta_go r;
    r.mejor = std::find(peticion.jugadas.begin(), peticion.jugadas.end(), e.mejor) != peticion.jugadas.end()
                  ? e.mejor
                  : peticion.jugadas[0];
    return r;
}
