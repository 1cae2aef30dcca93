// The limits of a UCI go command and how much of the clock a move may use.
#include "tiempo_uci.h"

#include <algorithm>

namespace {

// Without movestogo a move plans on the clock's share of this many moves; the search mostly stops well
// before its share, so the clock still lasts far longer.
constexpr int jugadas_por_defecto = 25;
constexpr int max_jugadas_restantes = 50;
constexpr int max_profundidad_go = 1000;

// The next token as a number not below 0, or -1 when it is missing or not a number.
std::int64_t numero(std::istringstream& resto) {
    std::string palabra;
    if (!(resto >> palabra) || palabra.empty() || palabra.size() > 15) return -1;
    std::size_t i = palabra[0] == '-' ? 1 : 0;
    if (i == palabra.size()) return -1;
    for (std::size_t k = i; k < palabra.size(); ++k)
        if (palabra[k] < '0' || palabra[k] > '9') return -1;
    return i == 1 ? 0 : std::stoll(palabra);  // a negative clock is no time at all
}

// True when palabra is one of go's own words, which end a searchmoves list.
bool es_palabra_de_go(const std::string& palabra) {
    for (const char* p : {"searchmoves", "ponder", "wtime", "btime", "winc", "binc", "movestogo", "depth",
                          "nodes", "mate", "movetime", "infinite", "perft"})
        if (palabra == p) return true;
    return false;
}

// The share of the clock a move may plan on at most: never the last of it, a little more on the last
// move before the control.
std::int64_t tope_de_uso(std::int64_t usable, int jugadas) {
    return usable * (jugadas == 1 ? 8 : 4) / 10;
}

}  // namespace

orden_go lee_go(std::istringstream& resto) {
    orden_go g;
    std::string palabra;
    bool leyendo_jugadas = false;
    while (resto >> palabra) {
        if (leyendo_jugadas && !es_palabra_de_go(palabra)) {
            g.jugadas.push_back(palabra);
            continue;
        }
        leyendo_jugadas = palabra == "searchmoves";
        if (palabra == "infinite") g.infinito = true;
        if (palabra == "ponder") g.ponder = true;
        std::int64_t* destino = palabra == "movetime" ? &g.movetime
                                : palabra == "wtime"  ? &g.wtime
                                : palabra == "btime"  ? &g.btime
                                : palabra == "winc"   ? &g.winc
                                : palabra == "binc"   ? &g.binc
                                                      : nullptr;
        if (destino != nullptr) {
            const std::int64_t n = numero(resto);
            if (n >= 0) *destino = n;
        } else if (palabra == "depth" || palabra == "movestogo" || palabra == "nodes" || palabra == "perft") {
            const std::int64_t n = numero(resto);
            if (n <= 0) continue;
            const int corto = static_cast<int>(std::min<std::int64_t>(n, max_profundidad_go));
            if (palabra == "depth") g.profundidad = corto;
            if (palabra == "movestogo") g.movestogo = corto;
            if (palabra == "perft") g.perft = corto;
            if (palabra == "nodes") g.nodos = static_cast<std::uint64_t>(n);
        }
    }
    return g;
}

bool sin_limites(const orden_go& g) {
    return g.profundidad == 0 && g.movetime < 0 && g.wtime < 0 && g.btime < 0 && g.nodos == 0;
}

plan_de_tiempo planifica(const orden_go& g, bool blancas, std::int64_t margen_ms) {
    plan_de_tiempo plan;
    if (g.infinito) return plan;
    if (g.movetime >= 0) {
        plan.con_reloj = true;
        plan.limite_ms = std::max<std::int64_t>(1, g.movetime - std::min(margen_ms, g.movetime / 2));
        plan.objetivo_ms = plan.limite_ms;
        return plan;
    }
    const bool propio = (blancas ? g.wtime : g.btime) >= 0;
    const bool usa_blancas = propio ? blancas : !blancas;
    const std::int64_t restante = usa_blancas ? g.wtime : g.btime;
    if (restante < 0) return plan;
    const std::int64_t incremento = usa_blancas ? g.winc : g.binc;
    const int jugadas = g.movestogo > 0 ? std::min(g.movestogo, max_jugadas_restantes) : jugadas_por_defecto;
    const std::int64_t usable = std::max<std::int64_t>(1, restante - margen_ms);
    const std::int64_t tope = std::max<std::int64_t>(1, tope_de_uso(usable, jugadas));
    plan.con_reloj = true;
    plan.limite_ms = std::min(tope, (usable / jugadas + incremento * 3 / 4) * 4);
    plan.limite_ms = std::max<std::int64_t>(1, plan.limite_ms);
    plan.objetivo_ms = std::clamp<std::int64_t>(usable / jugadas + incremento * 3 / 4, 1, plan.limite_ms);
    return plan;
}

bool cabe_otra_profundidad(const plan_de_tiempo& plan, std::int64_t transcurrido_ms,
                           std::int64_t ms_siguiente) {
    if (!plan.con_reloj) return true;
    // Half the target spent: a new depth would most likely end past it.
    if (transcurrido_ms * 2 >= plan.objetivo_ms) return false;
    return transcurrido_ms + ms_siguiente <= plan.limite_ms;
}
