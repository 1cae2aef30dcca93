// The tournament search: principal-variation search with its pruning and reductions, the quiescence
// search and the search of the root moves.
#include "busqueda_torneo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "evalua_torneo.h"
#include "generador_torneo.h"
#include "motor_torneo.h"
#include "orden.h"
#include "tabla.h"
#include "tecnicas_torneo.h"

namespace {

// ---- Parameters: the usual forms with conservative margins.

constexpr int max_rfp = 7;  // reverse futility: deepest node, margin per ply
constexpr int margen_rfp = 85;
constexpr int min_nula = 3;       // null move: shallowest node
constexpr int max_futilidad = 6;  // futility of quiet moves: deepest node and margins
constexpr int margen_futilidad_base = 100;
constexpr int margen_futilidad = 90;
constexpr int max_lmp = 8;              // late-move pruning: deepest node
constexpr int max_see_poda = 6;         // pruning by exchange loss: deepest node
constexpr int see_tranquila = 30;       // a quiet move may lose up to this times depth squared
constexpr int see_captura = 100;        // a capture up to this times depth
constexpr int margen_delta = 200;       // quiescence: a capture must be able to reach alpha
constexpr int min_reduccion = 3;        // late-move reductions: shallowest node
constexpr int historia_por_ply = 8000;  // history that takes one ply off or puts one on a reduction
constexpr int reduccion_corte = 2;      // extra reduction at a node expected to fail high
constexpr int min_singular = 7;         // singular extension: shallowest node
constexpr int margen_singular = 2;      // centipawns per ply below the table's bound
constexpr int holgura_singular = 3;     // how much shallower than the node the table's bound may be

// Late-move reductions by depth and move number: grow with the logarithm of both.
struct tabla_reducciones {
    int r[64][64];
};

tabla_reducciones calcula_reducciones() {
    tabla_reducciones t{};
    for (int d = 1; d < 64; ++d)
        for (int m = 1; m < 64; ++m)
            t.r[d][m] = static_cast<int>(0.75 + std::log(d) * std::log(m) / 2.25);
    return t;
}

const tabla_reducciones reducciones = calcula_reducciones();

// Quiet moves tried before late-move pruning cuts the rest, by depth.
int tope_lmp(int prof, bool mejorando) {
    return (3 + prof * prof) / (mejorando ? 1 : 2);
}

// ---- Position facts.

// Half-move counter as an unsigned byte, so that a value past 127 never reads as small.
int contador(const posicion_torneo& p) {
    return static_cast<std::uint8_t>(p.b[contador_50]);
}

// Neither side can mate: no pawns, rooks or queens, and one minor piece at most or only bishops all
// on squares of one colour.
bool material_insuficiente(const posicion_torneo& p) {
    if (mascara_de(p, peon) | mascara_de(p, -peon) | mascara_de(p, torre) | mascara_de(p, -torre) |
        mascara_de(p, dama) | mascara_de(p, -dama))
        return false;
    const std::uint64_t caballos = mascara_de(p, caballo) | mascara_de(p, -caballo);
    const std::uint64_t alfiles = mascara_de(p, alfil) | mascara_de(p, -alfil);
    if (std::popcount(caballos | alfiles) <= 1) return true;
    constexpr std::uint64_t un_color = 0xAA55AA55AA55AA55ULL;
    return caballos == 0 && ((alfiles & un_color) == 0 || (alfiles & ~un_color) == 0);
}

// True when side blancas has a piece besides pawns and the king (null move is unsafe without one).
bool tiene_piezas(const posicion_torneo& p, bool blancas) {
    const int s = blancas ? 1 : -1;
    return (mascara_de(p, caballo * s) | mascara_de(p, alfil * s) | mascara_de(p, torre * s) |
            mascara_de(p, dama * s)) != 0;
}

// Plies a move that gives check is extended: one, unless the exchange it starts loses material (a check
// that only gives a piece away rarely changes the result, and would lengthen every such line).
int extension_de_jaque(const posicion_torneo& padre, int move, bool da) {
    return tecnicas::jaque && da && see_al_menos(padre, move, 0) ? 1 : 0;
}

// The static evaluation cruda of p as the search uses it: corrected by the thread's history of how far
// evaluations of the same pawn structure missed, and kept clear of the mate scores.
int eval_corregida(const historia_torneo& historia, const posicion_torneo& p, int cruda) {
    if (!tecnicas::correccion) return cruda;
    return std::clamp(corrige_eval(historia, p, cruda), -mate_minimo + 1, mate_minimo - 1);
}

// ---- Thread state.

// True when the node at ply repeats a position of the path or of the game since the last capture or
// pawn move (and since the last null move).
bool es_repeticion(const hilo_torneo& h, int ply) {
    const marco_torneo& m = h.pila[ply];
    const int limite = std::min(contador(m.pos), m.desde_nula);
    const int i = h.base + ply;
    for (int d = 4; d <= limite && d <= i; d += 2)
        if (h.claves[i - d] == m.pos.clave) return true;
    return false;
}

// Reports the search's progress about once a second; called by the main thread every so many nodes.
void informa_progreso(hilo_torneo& h, std::int64_t ms) {
    busqueda_compartida& c = *h.comun;
    if (!c.informes->progreso || ms < ms_por_informe || ms - c.ultimo_progreso < ms_por_informe) return;
    c.ultimo_progreso = ms;
    c.informes->progreso(
        {h.profundidad, nodos_totales(c), ms, hashfull_tabla(), h.jugada_actual, h.numero_actual});
}

// The main thread's watch, once depth 1 is finished: the stop flag, the node limit, the hard time limit
// (not while pondering) and the progress report.
void vigila(hilo_torneo& h, std::uint64_t nodos) {
    busqueda_compartida& c = *h.comun;
    if (c.terminadas == 0) return;
    if (c.limites.nodos != 0 && nodos_totales(c) >= c.limites.nodos) c.parar = true;
    if ((nodos & cada_vigilancia) != 0) return;
    const std::int64_t ms = ahora_ms() - c.control->inicio_ms.load();
    if (c.control->detener.load() || (!c.control->ponder.load() && pasado_duro(ms, c.limites.ms_duro))) {
        c.parar = true;
        return;
    }
    informa_progreso(h, ms);
}

// Counts a node; false when the search is to be left at once.
bool cuenta_nodo(hilo_torneo& h) {
    const std::uint64_t n = h.nodos.load(std::memory_order_relaxed) + 1;
    h.nodos.store(n, std::memory_order_relaxed);
    if ((n & h.mascara_vigilancia) == 0) vigila(h, n);
    if (h.comun->parar.load(std::memory_order_relaxed)) h.abandonada = true;
    return !h.abandonada;
}

// The principal variation of ply becomes move followed by that of ply + 1.
void copia_pv(hilo_torneo& h, int ply, int move) {
    h.pv[ply][ply] = move;
    const int fin = std::max(h.largo_pv[ply + 1], ply + 1);
    for (int j = ply + 1; j < fin; ++j)
        h.pv[ply][j] = h.pv[ply + 1][j];
    h.largo_pv[ply] = fin;
}

// Plays move from ply into ply + 1 and fills the new frame; false when the move is illegal.
bool entra(hilo_torneo& h, int ply, int move) {
    marco_torneo& m = h.pila[ply];
    marco_torneo& hijo = h.pila[ply + 1];
    juega(m.pos, move, hijo.pos);
    if (necesita_prueba(m.pos, move, m.en_jaque) && rey_expuesto(hijo.pos)) return false;
    anticipa_tabla(hijo.pos.clave);
    m.jugada = move;
    m.pieza = m.pos.b[origen_de(move)];
    hijo.en_jaque = en_jaque(hijo.pos);
    hijo.desde_nula = m.desde_nula + 1;
    h.claves[h.base + ply + 1] = hijo.pos.clave;
    return true;
}

// The two moves that led to the node at ply, for the histories.
previas_torneo previas_de(const hilo_torneo& h, int ply) {
    previas_torneo p{};
    for (int k = 0; k < 2 && ply - 1 - k >= 0; ++k) {
        const marco_torneo& m = h.pila[ply - 1 - k];
        if (m.jugada == sin_jugada) break;
        p.pieza[k] = m.pieza;
        p.destino[k] = destino_de(m.jugada);
    }
    return p;
}

// The bound that a node's result mejor is, searched within (alfa_inicial, beta): only a principal
// variation node has exact results.
int cota_de(int mejor, int alfa_inicial, int beta, bool es_pv) {
    if (mejor >= beta) return cota_inferior;
    return es_pv && mejor > alfa_inicial ? cota_exacta : cota_superior;
}

// True when a table entry's bound settles the node's window.
bool corta(const dato_tabla& t, int alfa, int beta) {
    return t.cota == cota_exacta || (t.cota == cota_inferior && t.valor >= beta) ||
           (t.cota == cota_superior && t.valor <= alfa);
}

// The static evaluation of node m, corrected (-valor_infinito in check), also kept in m.eval; cruda gets
// it uncorrected, from the table's entry when there is one.
int evalua_nodo(const hilo_torneo& h, marco_torneo& m, bool hay, const dato_tabla& t, int& cruda) {
    if (m.en_jaque) return m.eval = cruda = -valor_infinito;
    cruda = hay ? t.eval : evalua_acotada(m.pos);
    return m.eval = eval_corregida(h.historia, m.pos, cruda);
}

// True when a table entry's bound is a closer estimate than eval: a lower bound above it or an upper
// bound below it.
bool afina(const dato_tabla& t, int eval) {
    return (t.cota & (t.valor > eval ? cota_inferior : cota_superior)) != 0;
}

// ---- Searches. Both are fail-soft negamax: the value returned may lie outside (alfa, beta); below
// or at alfa it is an upper bound, at or above beta a lower bound, between them exact.

// Whether the fifty-move rule holds at the node; then the side to move may claim the draw or play on,
// so the node is worth at least a draw unless it is checkmate, and alfa is raised to that floor.
bool suelo_de_cincuenta(const marco_torneo& m, int& alfa) {
    if (contador(m.pos) < tope_cincuenta || (m.en_jaque && !hay_legal(m.pos))) return false;
    alfa = std::max(alfa, valor_tablas);
    return true;
}

// Quiescence value of the node at ply over captures, queen promotions and, at its first ply (qply 0),
// quiet checks; every move when in check.
int quiescencia(hilo_torneo& h, int ply, int alfa, int beta, int qply) {
    marco_torneo& m = h.pila[ply];
    const posicion_torneo& pos = m.pos;
    const bool es_pv = beta - alfa > 1;
    h.largo_pv[ply] = ply;
    if (!cuenta_nodo(h)) return 0;
    h.seldepth = std::max(h.seldepth, ply);
    if (ply >= max_ply_torneo - 2) return m.en_jaque ? valor_tablas : evalua_acotada(pos);
    if (material_insuficiente(pos)) return valor_tablas;

    // 1. The draw that the fifty-move rule lets the side to move claim, then the table where it does not.
    const bool reclamable = suelo_de_cincuenta(m, alfa);
    if (reclamable && valor_tablas >= beta) return valor_tablas;
    dato_tabla t;
    const bool hay = !reclamable && lee_tabla(pos.clave, ply, t);
    if (hay && !es_pv && corta(t, alfa, beta)) return t.valor;

    // 2. Standing pat: out of check the side to move may decline every capture.
    int cruda;
    int mejor = evalua_nodo(h, m, hay, t, cruda);
    if (!m.en_jaque) {
        // Outside the principal variation the table's bound is a better standing score; inside it the
        // line must come from the moves, so that it is reported whole.
        if (hay && !es_pv && afina(t, mejor)) mejor = t.valor;
        if (mejor >= beta) {
            if (!hay && !reclamable)
                escribe_tabla(pos.clave, ply, mejor, cruda, 0, cota_inferior, sin_jugada);
            return mejor;
        }
        alfa = std::max(alfa, mejor);
    }

    // 3. The moves.
    selector_jugadas s;
    const int de_tabla = hay ? t.jugada : sin_jugada;
    if (m.en_jaque)
        inicia_selector(s, h.historia, ply, de_tabla, previas_de(h, ply));
    else
        inicia_selector_quiescencia(s, pos, de_tabla, qply == 0);
    const int alfa_inicial = alfa;
    int mejor_jugada = sin_jugada, jugadas = 0;
    for (int move; (move = siguiente_jugada(s, pos, h.historia)) != sin_jugada;) {
        // A capture that cannot bring the score near alpha is not tried.
        if (!m.en_jaque && promocion_de(move) == 0 && es_captura(pos, move)) {
            const int victima =
                pos.b[destino_de(move)] != 0 ? valor_see[std::abs(pos.b[destino_de(move)])] : valor_see[peon];
            if (m.eval + victima + margen_delta <= alfa) continue;
        }
        if (!entra(h, ply, move)) continue;
        ++jugadas;
        const int v = -quiescencia(h, ply + 1, -beta, -alfa, qply + 1);
        if (h.abandonada) return 0;
        if (v > mejor) {
            mejor = v;
            if (v > alfa) {
                mejor_jugada = move;
                if (es_pv) copia_pv(h, ply, move);
                if (v >= beta) break;
                alfa = v;
            }
        }
    }

    // 4. Checkmate, a claimable draw, and the table.
    if (m.en_jaque && jugadas == 0) return -valor_mate_torneo + ply;
    if (reclamable) return std::max(mejor, valor_tablas);
    const int cota = cota_de(mejor, alfa_inicial, beta, es_pv);
    escribe_tabla(pos.clave, ply, mejor, cruda, 0, cota, mejor_jugada);
    return mejor;
}

// Value of the node at ply searched prof plies deep (plus extensions, less reductions); corte when the
// node is expected to fail high (reached by a later move's null-window search, or by the first move of a
// node expected to fail low); with a move excluida, the value of the node's other moves (for the singular
// test, which reads no table entry of it).
int pvs(hilo_torneo& h, int ply, int alfa, int beta, int prof, bool es_pv, bool corte,
        int excluida = sin_jugada) {
    if (prof <= 0) return quiescencia(h, ply, alfa, beta, 0);
    marco_torneo& m = h.pila[ply];
    const posicion_torneo& pos = m.pos;
    h.largo_pv[ply] = ply;
    if (!cuenta_nodo(h)) return 0;
    h.seldepth = std::max(h.seldepth, ply);

    // 1. Draws, and the bounds that the distance from the root puts on a mate.
    if (es_repeticion(h, ply) || material_insuficiente(pos)) return valor_tablas;
    if (ply >= max_ply_torneo - 4) return m.en_jaque ? valor_tablas : evalua_acotada(pos);
    alfa = std::max(alfa, -valor_mate_torneo + ply);
    beta = std::min(beta, valor_mate_torneo - ply - 1);
    if (alfa >= beta) return alfa;
    // Under the fifty-move rule the value depends on the counter, which the key leaves out: the table is
    // neither read nor written there.
    const bool reclamable = suelo_de_cincuenta(m, alfa);
    if (reclamable && valor_tablas >= beta) return valor_tablas;

    // 2. The table: a deep enough bound settles a node outside the principal variation.
    const bool excluye = excluida != sin_jugada;
    dato_tabla t;
    const bool hay = !reclamable && !excluye && lee_tabla(pos.clave, ply, t);
    const int de_tabla = hay ? t.jugada : sin_jugada;
    if (hay && !es_pv && t.profundidad >= prof && corta(t, alfa, beta)) return t.valor;

    // 3. Static evaluation, corrected, then sharpened by the table's bound; improving when above that of
    // two plies ago.
    int cruda;
    int eval = evalua_nodo(h, m, hay, t, cruda);
    if (!m.en_jaque && hay && afina(t, eval)) eval = t.valor;
    const bool mejorando = !m.en_jaque && ply >= 2 && m.eval > h.pila[ply - 2].eval;

    // 4. Pruning of the whole node, outside the principal variation and out of check.
    if (!es_pv && !m.en_jaque && !reclamable && !excluye && std::abs(beta) < mate_minimo) {
        // Reverse futility: far enough above beta, a shallow search would not come down.
        if (tecnicas::rfp && prof <= max_rfp && eval - margen_rfp * (prof - mejorando) >= beta) return eval;
        // Null move: passing still keeps the score above beta, so a real move would too.
        if (tecnicas::nula && prof >= min_nula && eval >= beta && h.pila[ply - 1].jugada != sin_jugada &&
            tiene_piezas(pos, mueven_blancas(pos))) {
            const int r = 3 + prof / 4 + std::min((eval - beta) / 200, 3);
            marco_torneo& hijo = h.pila[ply + 1];
            juega_nula(pos, hijo.pos);
            m.jugada = sin_jugada;
            m.pieza = 0;
            hijo.en_jaque = false;
            hijo.desde_nula = 0;
            h.claves[h.base + ply + 1] = hijo.pos.clave;
            const int v = -pvs(h, ply + 1, -beta, -beta + 1, prof - 1 - r, false, !corte);
            if (h.abandonada) return 0;
            if (v >= beta) return v >= mate_minimo ? beta : v;
        }
    }

    // 5. Without a move from the table the node is searched one ply shallower.
    if (prof >= 4 && de_tabla == sin_jugada && !reclamable && !excluye) --prof;

    // 5b. Singular extension: when every other move falls well short of the table's bound, the table's
    // move is the only one that holds the node, and it is searched a ply deeper. When another move reaches
    // beta as well, the node fails high without it (two moves beat beta: a cut is near certain).
    int singular = 0;
    if (tecnicas::singular && ply > 0 && prof >= min_singular && de_tabla != sin_jugada &&
        (t.cota & cota_inferior) && t.profundidad >= prof - holgura_singular &&
        std::abs(t.valor) < mate_minimo) {
        const int beta_s = t.valor - margen_singular * prof;
        const int v = pvs(h, ply, beta_s - 1, beta_s, (prof - 1) / 2, false, corte, de_tabla);
        if (h.abandonada) return 0;
        if (v < beta_s)
            singular = 1;
        else if (beta_s >= beta)
            return beta_s;
    }

    // 6. The moves.
    const previas_torneo previas = previas_de(h, ply);
    selector_jugadas s;
    inicia_selector(s, h.historia, ply, de_tabla, previas);
    const int alfa_inicial = alfa;
    int mejor = -valor_infinito, mejor_jugada = sin_jugada, jugadas = 0, n_probadas = 0;
    int probadas[64];
    for (int move; (move = siguiente_jugada(s, pos, h.historia)) != sin_jugada;) {
        if (move == excluida) continue;
        const bool tactica = es_tactica(pos, move);
        // 6a. Shallow pruning of moves, once a line that escapes mate exists.
        if (mejor > -mate_minimo && !reclamable) {
            if (!tactica) {
                if (tecnicas::lmp && prof <= max_lmp && n_probadas >= tope_lmp(prof, mejorando)) {
                    s.salta_tranquilas = true;
                    continue;
                }
                if (tecnicas::futilidad && !m.en_jaque && prof <= max_futilidad &&
                    eval + margen_futilidad_base + margen_futilidad * prof <= alfa) {
                    if (!s.solo_jaques) deja_solo_jaques(s, pos);
                    if (!da_jaque_con(pos, s.jaques, move)) continue;
                }
                if (tecnicas::see && prof <= max_see_poda &&
                    !see_al_menos(pos, move, -see_tranquila * prof * prof))
                    continue;
            } else if (tecnicas::see && prof <= max_see_poda &&
                       !see_al_menos(pos, move, -see_captura * prof)) {
                continue;
            }
        }
        if (!entra(h, ply, move)) continue;
        ++jugadas;
        const bool da = h.pila[ply + 1].en_jaque;
        // 6b. Checks and a singular move are searched a ply deeper, within twice the iteration's depth.
        const int extension = ply < 2 * h.profundidad ? std::max(extension_de_jaque(pos, move, da),
                                                                 move == de_tabla ? singular : 0)
                                                      : 0;
        const int nueva = prof - 1 + extension;
        // 6c. The first move with the full window; the others with a null window, late quiet ones
        // reduced, and searched again when they beat alpha.
        int v;
        if (jugadas == 1) {
            v = -pvs(h, ply + 1, -beta, -alfa, nueva, es_pv, !es_pv && !corte);
        } else {
            int r = 0;
            if (tecnicas::lmr && prof >= min_reduccion && !tactica && jugadas > (es_pv ? 3 : 2)) {
                r = reducciones.r[std::min(prof, 63)][std::min(jugadas, 63)];
                r += !mejorando;
                r -= es_pv;
                r += corte ? reduccion_corte : 0;
                r -= da;
                r -= move == s.asesina[0] || move == s.asesina[1] || move == s.contra;
                r -= historia_de(h.historia, pos, previas, move) / historia_por_ply;
                r = std::clamp(r, 0, nueva - 1);
            }
            v = -pvs(h, ply + 1, -alfa - 1, -alfa, nueva - r, false, true);
            if (v > alfa && r > 0) v = -pvs(h, ply + 1, -alfa - 1, -alfa, nueva, false, !corte);
            if (v > alfa && v < beta && es_pv) v = -pvs(h, ply + 1, -beta, -alfa, nueva, true, false);
        }
        if (h.abandonada) return 0;
        if (v > mejor) {
            mejor = v;
            if (v > alfa) {
                mejor_jugada = move;
                if (es_pv) copia_pv(h, ply, move);
                if (v >= beta) {
                    if (!tactica)
                        premia_corte(h.historia, pos, ply, prof, move, previas, probadas, n_probadas);
                    break;
                }
                alfa = v;
            }
        }
        if (!tactica && n_probadas < 64) probadas[n_probadas++] = move;
    }

    // 7. Checkmate or stalemate; a claimable draw is worth at least the draw. Without its excluded move a
    // node may have none left: it is then worth no more than alfa.
    if (jugadas == 0) return excluye ? alfa : (m.en_jaque ? -valor_mate_torneo + ply : valor_tablas);
    if (reclamable) return std::max(mejor, valor_tablas);

    // 8. The table, which holds what the node is worth with all its moves; and the evaluation's
    // correction, from a quiet result whose bound says which way the static evaluation missed.
    if (excluye) return mejor;
    const int cota = cota_de(mejor, alfa_inicial, beta, es_pv);
    escribe_tabla(pos.clave, ply, mejor, cruda, prof, cota, mejor_jugada);
    const bool tranquila = mejor_jugada == sin_jugada || !es_tactica(pos, mejor_jugada);
    if (tecnicas::correccion && !m.en_jaque && tranquila && std::abs(mejor) < mate_minimo &&
        !(cota == cota_inferior && mejor <= m.eval) && !(cota == cota_superior && mejor >= m.eval))
        aprende_correccion(h.historia, pos, prof, mejor, cruda);
    return mejor;
}

}  // namespace

// Searches the root moves from the current multipv line on within (alfa, beta), storing each move's
// score, bound and line; fail-soft like pvs.
int busca_raiz(hilo_torneo& h, int alfa, int beta, int prof) {
    marco_torneo& m = h.pila[0];
    h.largo_pv[0] = 0;
    cuenta_nodo(h);
    int mejor = -valor_infinito;
    for (int i = h.pv_indice; i < static_cast<int>(h.raiz.size()); ++i) {
        jugada_raiz& r = h.raiz[i];
        const int move = r.jugada;
        h.jugada_actual = move;
        h.numero_actual = i + 1;
        entra(h, 0, move);
        const bool da = h.pila[1].en_jaque;
        const int nueva = prof - 1 + extension_de_jaque(m.pos, move, da);
        int v;
        if (i == h.pv_indice) {
            v = -pvs(h, 1, -beta, -alfa, nueva, true, false);
        } else {
            const bool reduce = tecnicas::lmr && prof >= min_reduccion && i >= h.pv_indice + 4 && !da &&
                                !es_tactica(m.pos, move);
            v = -pvs(h, 1, -alfa - 1, -alfa, nueva - reduce, false, true);
            if (v > alfa && reduce) v = -pvs(h, 1, -alfa - 1, -alfa, nueva, false, true);
            if (v > alfa && v < beta) v = -pvs(h, 1, -beta, -alfa, nueva, true, false);
        }
        if (h.abandonada) return mejor;
        if (i == h.pv_indice || v > alfa) {
            r.valor = v;
            r.cota = v >= beta ? 1 : (v <= alfa ? -1 : 0);
            r.seldepth = h.seldepth;
            r.pv.assign(1, move);
            for (int j = 1; j < h.largo_pv[1]; ++j)
                r.pv.push_back(h.pv[1][j]);
        } else {
            r.valor = -valor_infinito;
        }
        mejor = std::max(mejor, v);
        if (v > alfa) {
            if (h.pv_indice == 0) {
                h.mejor_parcial = move;
                h.valor_parcial = v;
                h.cota_parcial = r.cota;
                h.pv_parcial = r.pv;
            }
            alfa = v;
            if (v >= beta) break;
        }
    }
    return mejor;
}

std::uint64_t nodos_totales(const busqueda_compartida& c) {
    std::uint64_t n = 0;
    for (int i = 0; i < c.hilos; ++i)
        n += hilo_numero(i).nodos.load(std::memory_order_relaxed);
    return n;
}
