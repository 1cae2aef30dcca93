// The limits of a UCI go command and how much of the clock a move may use.
#include "tiempo_uci.h"

#include <algorithm>
#include <string>

namespace {

constexpr int jugadas_por_defecto = 30;  // moves the clock must last when movestogo is not given
constexpr int max_jugadas_restantes = 50;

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

// Milliseconds kept back from the clock for the GUI, the adapters and the process start of each move.
std::int64_t reserva(std::int64_t restante) {
    return std::min(restante / 2, 60 + restante / 25);
}

}  // namespace

orden_go lee_go(std::istringstream& resto) {
    orden_go g;
    std::string palabra;
    while (resto >> palabra) {
        if (palabra == "infinite") {
            g.infinito = true;
            continue;
        }
        std::int64_t* destino = palabra == "movetime" ? &g.movetime
                                : palabra == "wtime"  ? &g.wtime
                                : palabra == "btime"  ? &g.btime
                                : palabra == "winc"   ? &g.winc
                                : palabra == "binc"   ? &g.binc
                                                      : nullptr;
        if (destino != nullptr) {
            const std::int64_t n = numero(resto);
            if (n >= 0) *destino = n;
        } else if (palabra == "depth" || palabra == "movestogo" || palabra == "nodes") {
            const std::int64_t n = numero(resto);
            if (n <= 0) continue;
            if (palabra == "depth") g.profundidad = static_cast<int>(std::min<std::int64_t>(n, 1000));
            if (palabra == "movestogo") g.movestogo = static_cast<int>(std::min<std::int64_t>(n, 1000));
            if (palabra == "nodes") g.nodos = static_cast<std::uint64_t>(n);
        }
    }
    return g;
}

bool sin_limites(const orden_go& g) {
    return g.profundidad == 0 && g.movetime < 0 && g.wtime < 0 && g.btime < 0 && g.nodos == 0;
}

plan_de_tiempo planifica(const orden_go& g, bool blancas) {
    plan_de_tiempo plan;
    if (g.infinito) return plan;
    if (g.movetime >= 0) {
        plan.con_reloj = true;
        plan.limite_ms = std::max<std::int64_t>(1, g.movetime - std::min<std::int64_t>(30, g.movetime / 4));
        plan.objetivo_ms = plan.limite_ms;
        return plan;
    }
    const std::int64_t restante = blancas ? g.wtime : g.btime;
    if (restante < 0) return plan;
    const std::int64_t incremento = blancas ? g.winc : g.binc;
    const std::int64_t disponible = std::max<std::int64_t>(1, restante - reserva(restante));
    const int jugadas = g.movestogo > 0 ? std::min(g.movestogo, max_jugadas_restantes) : jugadas_por_defecto;
    plan.con_reloj = true;
    plan.objetivo_ms = std::min(disponible / jugadas + incremento * 3 / 4, disponible / 2);
    plan.limite_ms = std::max(plan.objetivo_ms, std::min(plan.objetivo_ms * 3, disponible / 4));
    plan.objetivo_ms = std::max<std::int64_t>(1, plan.objetivo_ms);
    plan.limite_ms = std::max<std::int64_t>(1, plan.limite_ms);
    return plan;
}

bool cabe_otra_profundidad(const plan_de_tiempo& plan, std::int64_t transcurrido_ms,
                           std::int64_t ms_siguiente) {
    if (!plan.con_reloj) return true;
    // Half the target spent: a new depth would most likely end past it.
    if (transcurrido_ms * 2 >= plan.objetivo_ms) return false;
    return transcurrido_ms + ms_siguiente <= plan.limite_ms;
}
