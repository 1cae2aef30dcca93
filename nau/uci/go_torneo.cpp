// The tournament search under a go command: limits from the command and the options, info lines, and
// the strength limit's choice among the root lines.
#include "go_torneo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "busqueda_torneo.h"
#include "canal_uci.h"
#include "fuerza_uci.h"
#include "jugada_uci.h"
#include "opciones_uci.h"
#include "posicion_uci.h"

namespace {

// Score text of a line: centipawns or signed moves to mate, with its bound when it is one.
std::string texto_de_score(const linea_torneo& l) {
    std::string texto = (l.mate ? "mate " : "cp ") + std::to_string(l.valor);
    if (l.cota > 0) texto += " lowerbound";
    if (l.cota < 0) texto += " upperbound";
    return texto;
}

// Nodes per second of nodos in ms milliseconds.
std::uint64_t nps_de(std::uint64_t nodos, std::int64_t ms) {
    return nodos * 1000 / static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 1));
}

// The info line of a finished line of the search.
std::string info_de_linea(const linea_torneo& l) {
    return "info depth " + std::to_string(l.profundidad) + " seldepth " + std::to_string(l.seldepth) +
           " multipv " + std::to_string(l.multipv) + " score " + texto_de_score(l) + " nodes " +
           std::to_string(l.nodos) + " nps " + std::to_string(nps_de(l.nodos, l.ms)) + " hashfull " +
           std::to_string(l.hashfull) + " time " + std::to_string(l.ms) + " pv " + texto_de_linea(l.pv);
}

// The info line that shows a long depth at work.
std::string info_de_progreso(const progreso_torneo& p) {
    return "info depth " + std::to_string(p.profundidad) + " currmove " + texto_uci(p.jugada) +
           " currmovenumber " + std::to_string(p.numero) + " nodes " + std::to_string(p.nodos) + " nps " +
           std::to_string(nps_de(p.nodos, p.ms)) + " hashfull " + std::to_string(p.hashfull) + " time " +
           std::to_string(p.ms);
}

// Above every centipawn score: a line that mates sorts above all others, nearer mates first.
constexpr int valor_de_mate_elegible = 30000;

// The centipawn score by which the strength limit compares line l with the others.
int valor_elegible(const linea_torneo& l) {
    if (!l.mate) return l.valor;
    return l.valor > 0 ? valor_de_mate_elegible - l.valor : -valor_de_mate_elegible - l.valor;
}

// The limits of the tournament search for peticion at nivel.
limites_torneo limites_de(const peticion_go& peticion, int nivel) {
    limites_torneo l;
    l.profundidad = peticion.orden.profundidad;
    const int tope = profundidad_de_nivel(nivel);
    if (tope > 0) l.profundidad = l.profundidad > 0 ? std::min(l.profundidad, tope) : tope;
    l.nodos = peticion.orden.nodos;
    if (peticion.plan.con_reloj) {
        // A fixed time per move is there to be spent; a clock's target only says when to stop early.
        l.ms_blando = peticion.orden.movetime >= 0 ? -1 : peticion.plan.objetivo_ms;
        l.ms_duro = peticion.plan.limite_ms;
    }
    if (peticion.restringida) l.jugadas_raiz.assign(peticion.jugadas.begin(), peticion.jugadas.end());
    l.multipv = std::max(ajustes.multipv, lineas_de_nivel(nivel));
    l.multipv = std::min(l.multipv, peticion.jugadas.size());
    return l;
}

}  // namespace

respuesta_go busca_en_torneo(const peticion_go& peticion) {
    const int nivel = nivel_pedido();
    const limites_torneo limites = limites_de(peticion, nivel);
    // The lines of the last finished depth, by multipv index, for the strength limit's choice.
    std::vector<linea_elegible> ultimas(static_cast<std::size_t>(limites.multipv), {sin_jugada, 0});
    informes_torneo informes;
    informes.linea = [&](const linea_torneo& l) {
        if (l.multipv <= ajustes.multipv) envia(info_de_linea(l));
        if (l.cota == 0 && !l.pv.empty() && l.multipv >= 1 && l.multipv <= limites.multipv)
            ultimas[static_cast<std::size_t>(l.multipv - 1)] = {l.pv[0], valor_elegible(l)};
    };
    informes.progreso = [](const progreso_torneo& p) { envia(info_de_progreso(p)); };
    const resultado_torneo r = busca_torneo(principal, claves_anteriores, limites, senales, informes);
    respuesta_go respuesta{r.mejor, r.ponder};
    if (nivel < nivel_maximo) {
        std::vector<linea_elegible> elegibles;
        for (const linea_elegible& l : ultimas)
            if (l.move != sin_jugada) elegibles.push_back(l);
        if (!elegibles.empty()) {
            const int elegida = elige_con_nivel(elegibles, nivel);
            if (elegida != respuesta.mejor) respuesta = {elegida, sin_jugada};
        }
    }
    return respuesta;
}
