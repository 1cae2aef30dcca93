// The tournament search: principal-variation search with its pruning and reductions, the quiescence
// search, the root search, and the iterative deepening that drives them and reports.
#include "busqueda_torneo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "evalua_torneo.h"
#include "generador_torneo.h"
#include "motor_torneo.h"
#include "tabla.h"

namespace {

// ---- Parameters: the usual forms with conservative margins.

constexpr int ventana_inicial = 20;        // aspiration half-window, centipawns
constexpr int profundidad_aspiracion = 5;  // iterations from which the window is narrow
constexpr int max_rfp = 7;                 // reverse futility: deepest node, margin per ply
constexpr int margen_rfp = 85;
constexpr int min_nula = 3;       // null move: shallowest node
constexpr int max_futilidad = 6;  // futility of quiet moves: deepest node and margins
constexpr int margen_futilidad_base = 100;
constexpr int margen_futilidad = 90;
constexpr int max_lmp = 8;                       // late-move pruning: deepest node
constexpr int max_see_poda = 6;                  // pruning by exchange loss: deepest node
constexpr int see_tranquila = 30;                // a quiet move may lose up to this times depth squared
constexpr int see_captura = 100;                 // a capture up to this times depth
constexpr int margen_delta = 200;                // quiescence: a capture must be able to reach alpha
constexpr int min_reduccion = 3;                 // late-move reductions: shallowest node
constexpr int historia_por_ply = 8000;           // history that takes one ply off or puts one on a reduction
constexpr int ms_por_informe = 1000;             // progress and bound lines at most once a second
constexpr std::uint64_t cada_vigilancia = 1023;  // the main thread looks at the clock every 1024 nodes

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

// The static evaluation kept clear of the mate scores.
int evalua_acotada(const posicion_torneo& p) {
    return std::clamp(evalua(p), -mate_minimo + 1, mate_minimo - 1);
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
    if (rey_expuesto(hijo.pos)) return false;
    anticipa_tabla(hijo.pos.clave);
    m.jugada = move;
    m.pieza = m.pos.b[origen_de(move)];
    hijo.en_jaque = en_jaque(hijo.pos);
    hijo.desde_nula = m.desde_nula + 1;
    h.claves[h.base + ply + 1] = hijo.pos.clave;
    return true;
}

// True when a table entry's bound settles the node's window.
bool corta(const dato_tabla& t, int alfa, int beta) {
    return t.cota == cota_exacta || (t.cota == cota_inferior && t.valor >= beta) ||
           (t.cota == cota_superior && t.valor <= alfa);
}

// ---- Searches. Both are fail-soft negamax: the value returned may lie outside (alfa, beta); below
// or at alfa it is an upper bound, at or above beta a lower bound, between them exact.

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

    // 1. The table.
    dato_tabla t;
    const bool hay = lee_tabla(pos.clave, ply, t);
    if (hay && !es_pv && corta(t, alfa, beta)) return t.valor;

    // 2. Standing pat: out of check the side to move may decline every capture.
    int mejor = -valor_infinito;
    if (m.en_jaque) {
        m.eval = -valor_infinito;
    } else {
        m.eval = hay ? t.eval : evalua_acotada(pos);
        mejor = m.eval;
        // Outside the principal variation the table's bound is a better standing score; inside it the
        // line must come from the moves, so that it is reported whole.
        if (hay && !es_pv && (t.cota & (t.valor > mejor ? cota_inferior : cota_superior))) mejor = t.valor;
        if (mejor >= beta) {
            if (!hay) escribe_tabla(pos.clave, ply, mejor, m.eval, 0, cota_inferior, sin_jugada);
            return mejor;
        }
        alfa = std::max(alfa, mejor);
    }

    // 3. The moves.
    selector_jugadas s;
    const int de_tabla = hay ? t.jugada : sin_jugada;
    if (m.en_jaque)
        inicia_selector(s, h.historia, ply, de_tabla, 0, 0);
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

    // 4. Checkmate, and the table.
    if (m.en_jaque && jugadas == 0) return -valor_mate_torneo + ply;
    const int cota =
        mejor >= beta ? cota_inferior : (es_pv && mejor > alfa_inicial ? cota_exacta : cota_superior);
    escribe_tabla(pos.clave, ply, mejor, m.eval, 0, cota, mejor_jugada);
    return mejor;
}

// Value of the node at ply searched prof plies deep (plus extensions, less reductions).
int pvs(hilo_torneo& h, int ply, int alfa, int beta, int prof, bool es_pv) {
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
    // Once the fifty-move rule holds, the side to move may claim the draw or play on: the node is worth
    // at least a draw, unless it is checkmate. Its value depends on the counter, which the key leaves
    // out: the table is neither read nor written here.
    const bool reclamable = contador(pos) >= tope_cincuenta && (!m.en_jaque || hay_legal(pos));
    if (reclamable) {
        if (valor_tablas >= beta) return valor_tablas;
        alfa = std::max(alfa, valor_tablas);
    }

    // 2. The table: a deep enough bound settles a node outside the principal variation.
    dato_tabla t;
    const bool hay = !reclamable && lee_tabla(pos.clave, ply, t);
    const int de_tabla = hay ? t.jugada : sin_jugada;
    if (hay && !es_pv && t.profundidad >= prof && corta(t, alfa, beta)) return t.valor;

    // 3. Static evaluation, sharpened by the table's bound; improving when above that of two plies ago.
    int eval = -valor_infinito;
    if (m.en_jaque) {
        m.eval = -valor_infinito;
    } else {
        m.eval = hay ? t.eval : evalua_acotada(pos);
        eval = m.eval;
        if (hay && (t.cota & (t.valor > eval ? cota_inferior : cota_superior))) eval = t.valor;
    }
    const bool mejorando = !m.en_jaque && ply >= 2 && m.eval > h.pila[ply - 2].eval;

    // 4. Pruning of the whole node, outside the principal variation and out of check.
    if (!es_pv && !m.en_jaque && !reclamable && std::abs(beta) < mate_minimo) {
        // Reverse futility: far enough above beta, a shallow search would not come down.
        if (prof <= max_rfp && eval - margen_rfp * (prof - mejorando) >= beta) return eval;
        // Null move: passing still keeps the score above beta, so a real move would too.
        if (prof >= min_nula && eval >= beta && h.pila[ply - 1].jugada != sin_jugada &&
            tiene_piezas(pos, mueven_blancas(pos))) {
            const int r = 3 + prof / 4 + std::min((eval - beta) / 200, 3);
            marco_torneo& hijo = h.pila[ply + 1];
            juega_nula(pos, hijo.pos);
            m.jugada = sin_jugada;
            m.pieza = 0;
            hijo.en_jaque = false;
            hijo.desde_nula = 0;
            h.claves[h.base + ply + 1] = hijo.pos.clave;
            const int v = -pvs(h, ply + 1, -beta, -beta + 1, prof - 1 - r, false);
            if (h.abandonada) return 0;
            if (v >= beta) return v >= mate_minimo ? beta : v;
        }
    }

    // 5. Without a move from the table the node is searched one ply shallower.
    if (prof >= 4 && de_tabla == sin_jugada && !reclamable) --prof;

    // 6. The moves.
    const marco_torneo& previo = h.pila[ply - 1];
    const int pieza_previa = previo.jugada != sin_jugada ? previo.pieza : 0;
    const int destino_previo = destino_de(previo.jugada);
    selector_jugadas s;
    inicia_selector(s, h.historia, ply, de_tabla, pieza_previa, destino_previo);
    const int alfa_inicial = alfa;
    int mejor = -valor_infinito, mejor_jugada = sin_jugada, jugadas = 0, n_probadas = 0;
    int probadas[64];
    for (int move; (move = siguiente_jugada(s, pos, h.historia)) != sin_jugada;) {
        const bool tactica = es_tactica(pos, move);
        // 6a. Shallow pruning of moves, once a line that escapes mate exists.
        if (mejor > -mate_minimo && !reclamable) {
            if (!tactica) {
                if (prof <= max_lmp && n_probadas >= tope_lmp(prof, mejorando)) {
                    s.salta_tranquilas = true;
                    continue;
                }
                if (!m.en_jaque && prof <= max_futilidad &&
                    eval + margen_futilidad_base + margen_futilidad * prof <= alfa && !da_jaque(pos, move))
                    continue;
                if (prof <= max_see_poda && !see_al_menos(pos, move, -see_tranquila * prof * prof)) continue;
            } else if (prof <= max_see_poda && !see_al_menos(pos, move, -see_captura * prof)) {
                continue;
            }
        }
        if (!entra(h, ply, move)) continue;
        ++jugadas;
        const bool da = h.pila[ply + 1].en_jaque;
        // 6b. Checks are searched a ply deeper, within twice the iteration's depth.
        const int nueva = prof - 1 + (da && ply < 2 * h.profundidad ? 1 : 0);
        // 6c. The first move with the full window; the others with a null window, late quiet ones
        // reduced, and searched again when they beat alpha.
        int v;
        if (jugadas == 1) {
            v = -pvs(h, ply + 1, -beta, -alfa, nueva, es_pv);
        } else {
            int r = 0;
            if (prof >= min_reduccion && !tactica && jugadas > (es_pv ? 3 : 2)) {
                r = reducciones.r[std::min(prof, 63)][std::min(jugadas, 63)];
                r += !mejorando;
                r -= es_pv;
                r -= da;
                r -= move == s.asesina[0] || move == s.asesina[1] || move == s.contra;
                r -= historia_de(h.historia, pos, move) / historia_por_ply;
                r = std::clamp(r, 0, nueva - 1);
            }
            v = -pvs(h, ply + 1, -alfa - 1, -alfa, nueva - r, false);
            if (v > alfa && r > 0) v = -pvs(h, ply + 1, -alfa - 1, -alfa, nueva, false);
            if (v > alfa && v < beta && es_pv) v = -pvs(h, ply + 1, -beta, -alfa, nueva, true);
        }
        if (h.abandonada) return 0;
        if (v > mejor) {
            mejor = v;
            if (v > alfa) {
                mejor_jugada = move;
                if (es_pv) copia_pv(h, ply, move);
                if (v >= beta) {
                    if (!tactica)
                        premia_corte(h.historia, pos, ply, prof, move, pieza_previa, destino_previo, probadas,
                                     n_probadas);
                    break;
                }
                alfa = v;
            }
        }
        if (!tactica && n_probadas < 64) probadas[n_probadas++] = move;
    }

    // 7. Checkmate or stalemate; a claimable draw is worth at least the draw.
    if (jugadas == 0) return m.en_jaque ? -valor_mate_torneo + ply : valor_tablas;
    if (reclamable) return std::max(mejor, valor_tablas);

    // 8. The table.
    const int cota =
        mejor >= beta ? cota_inferior : (es_pv && mejor > alfa_inicial ? cota_exacta : cota_superior);
    escribe_tabla(pos.clave, ply, mejor, m.eval, prof, cota, mejor_jugada);
    return mejor;
}

// ---- Root and iterative deepening.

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
        const int nueva = prof - 1 + (da ? 1 : 0);
        int v;
        if (i == h.pv_indice) {
            v = -pvs(h, 1, -beta, -alfa, nueva, true);
        } else {
            const bool reduce =
                prof >= min_reduccion && i >= h.pv_indice + 4 && !da && !es_tactica(m.pos, move);
            v = -pvs(h, 1, -alfa - 1, -alfa, nueva - reduce, false);
            if (v > alfa && reduce) v = -pvs(h, 1, -alfa - 1, -alfa, nueva, false);
            if (v > alfa && v < beta) v = -pvs(h, 1, -beta, -alfa, nueva, true);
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
                h.pv_parcial = r.pv;
            }
            alfa = v;
            if (v >= beta) break;
        }
    }
    return mejor;
}

// Root moves by this iteration's score, then by the last one's.
void ordena(std::vector<jugada_raiz>::iterator desde, std::vector<jugada_raiz>::iterator hasta) {
    std::stable_sort(desde, hasta, [](const jugada_raiz& a, const jugada_raiz& b) {
        return a.valor != b.valor ? a.valor > b.valor : a.anterior > b.anterior;
    });
}

std::int64_t transcurrido(const busqueda_compartida& c) {
    return ahora_ms() - c.control->inicio_ms.load();
}

// The line of root move i as reported.
linea_torneo linea_de(const hilo_torneo& h, int i, int valor, int cota, const std::vector<int>& pv) {
    const busqueda_compartida& c = *h.comun;
    linea_torneo l;
    l.profundidad = h.profundidad;
    l.seldepth = std::max(h.raiz[i].seldepth, 1);
    l.multipv = i + 1;
    pon_valor(l, valor);
    l.cota = cota;
    l.nodos = nodos_totales(c);
    l.ms = transcurrido(c);
    l.hashfull = hashfull_tabla();
    l.pv = pv;
    return l;
}

void informa(const hilo_torneo& h, const linea_torneo& l) {
    if (h.comun->informes->linea) h.comun->informes->linea(l);
}

// An aspiration window failed on the current line: reported once a second has passed.
void informa_cota(const hilo_torneo& h, int cota) {
    if (h.id != 0 || transcurrido(*h.comun) < ms_por_informe) return;
    const jugada_raiz& r = h.raiz[h.pv_indice];
    informa(h, linea_de(h, h.pv_indice, r.valor, cota, r.pv));
}

// What the main thread keeps of its last finished iteration.
struct resultado_hilo {
    int mejor = sin_jugada;
    linea_torneo linea;
};

// After an iteration of the main thread: reports its lines and says whether another may start.
bool tras_iteracion(hilo_torneo& h, int multipv, resultado_hilo& hecho) {
    busqueda_compartida& c = *h.comun;
    c.terminadas = h.profundidad;
    for (int i = 0; i < multipv; ++i) {
        const jugada_raiz& r = h.raiz[i];
        const linea_torneo l = linea_de(h, i, r.valor, r.cota, r.pv);
        informa(h, l);
        if (i == 0) hecho = {r.jugada, l};
    }
    const jugada_raiz& mejor = h.raiz[0];
    const double factor = factor_blando(h.estabilidad, mejor.jugada, mejor.valor);
    if (c.control->ponder.load() || (c.limites.ms_blando < 0 && c.limites.ms_duro < 0)) return true;
    // Under a clock: a single legal move, or a mate found within the depth, needs no more time.
    if (h.raiz.size() == 1 && h.profundidad >= 4) return false;
    if (mejor.valor >= mate_minimo && valor_mate_torneo - mejor.valor <= h.profundidad) return false;
    return cabe_iteracion(transcurrido(c), c.limites.ms_blando, c.limites.ms_duro, factor);
}

// Readies h for a new search of h.comun's root.
void prepara_hilo(hilo_torneo& h) {
    const busqueda_compartida& c = *h.comun;
    h.abandonada = false;
    h.seldepth = 0;
    h.mejor_parcial = sin_jugada;
    h.estabilidad = {};
    marco_torneo& m = h.pila[0];
    m.pos = c.raiz;
    m.en_jaque = en_jaque(c.raiz);
    m.eval = m.en_jaque ? -valor_infinito : evalua_acotada(c.raiz);
    m.jugada = sin_jugada;
    m.pieza = 0;
    m.desde_nula = 4 * max_ply_torneo;
    h.claves = c.claves_anteriores;
    h.base = static_cast<int>(h.claves.size());
    h.claves.resize(h.base + max_ply_torneo + 8);
    h.claves[h.base] = c.raiz.clave;
    h.raiz.clear();
    for (const int move : c.jugadas) {
        jugada_raiz r;
        r.jugada = move;
        h.raiz.push_back(r);
    }
    limpia_asesinas(h.historia);
    // The main thread watches every 1024 nodes, or every node against a node limit when it searches
    // alone; the helpers never.
    constexpr std::uint64_t nunca = ~std::uint64_t{0};
    h.mascara_vigilancia = h.id != 0              ? nunca
                           : c.limites.nodos == 0 ? cada_vigilancia
                           : c.hilos == 1         ? 0
                                                  : 255;
}

}  // namespace

void pon_valor(linea_torneo& l, int valor) {
    l.mate = es_mate_torneo(valor);
    if (!l.mate) {
        l.valor = valor;
    } else if (valor > 0) {
        l.valor = (valor_mate_torneo - valor + 1) / 2;
    } else {
        l.valor = -((valor_mate_torneo + valor) / 2);
    }
}

std::uint64_t nodos_totales(const busqueda_compartida& c) {
    std::uint64_t n = 0;
    for (int i = 0; i < c.hilos; ++i)
        n += hilo_numero(i).nodos.load(std::memory_order_relaxed);
    return n;
}

void profundiza(hilo_torneo& h) {
    busqueda_compartida& c = *h.comun;
    prepara_hilo(h);
    const bool principal = h.id == 0;
    const int multipv = principal ? std::clamp(c.limites.multipv, 1, static_cast<int>(h.raiz.size())) : 1;
    const int maxima =
        c.limites.profundidad > 0 ? std::min(c.limites.profundidad, max_ply_torneo - 8) : max_ply_torneo - 8;
    resultado_hilo hecho;
    // Helpers with an odd number start one ply deeper, so that the threads spread over two depths.
    for (int d = 1 + (h.id % 2); d <= maxima; ++d) {
        h.profundidad = d;
        h.mejor_parcial = sin_jugada;
        for (jugada_raiz& r : h.raiz) {
            r.anterior = r.valor;
            r.valor = -valor_infinito;
        }
        for (h.pv_indice = 0; h.pv_indice < multipv && !h.abandonada; ++h.pv_indice) {
            h.seldepth = 0;
            const int previo = h.raiz[h.pv_indice].anterior;
            int delta = ventana_inicial, alfa = -valor_infinito, beta = valor_infinito;
            if (d >= profundidad_aspiracion && !es_mate_torneo(previo) && previo > -valor_infinito) {
                alfa = std::max(previo - delta, -valor_infinito);
                beta = std::min(previo + delta, valor_infinito);
            }
            for (;;) {
                const int v = busca_raiz(h, alfa, beta, d);
                if (h.abandonada) break;
                ordena(h.raiz.begin() + h.pv_indice, h.raiz.end());
                if (v <= alfa) {
                    informa_cota(h, -1);
                    beta = (alfa + beta) / 2;
                    alfa = std::max(v - delta, -valor_infinito);
                } else if (v >= beta) {
                    informa_cota(h, 1);
                    beta = std::min(v + delta, valor_infinito);
                } else {
                    break;
                }
                delta += delta / 2;
            }
            if (!h.abandonada) ordena(h.raiz.begin(), h.raiz.begin() + h.pv_indice + 1);
        }
        if (h.abandonada) break;
        if (principal && !tras_iteracion(h, multipv, hecho)) break;
    }
    if (!principal) return;
    // An iteration left unfinished whose first line found a new best move (or confirmed the old one)
    // gives the move to play.
    if (h.abandonada && h.mejor_parcial != sin_jugada && multipv == 1) {
        const auto it = std::find_if(h.raiz.begin(), h.raiz.end(),
                                     [&](const jugada_raiz& r) { return r.jugada == h.mejor_parcial; });
        const int i = static_cast<int>(it - h.raiz.begin());
        hecho.linea = linea_de(h, i, h.valor_parcial, 0, h.pv_parcial);
        hecho.mejor = h.mejor_parcial;
        if (hecho.linea.pv.size() >= 1) informa(h, hecho.linea);
    }
    c.resultado.mejor = hecho.mejor;
    c.resultado.ultima = hecho.linea;
}

namespace {

// The legal root moves to search (those of searchmoves when any of them is legal), the table's move
// first, then the captures by the piece taken.
std::vector<int> jugadas_de_raiz(const posicion_torneo& raiz, const std::vector<int>& pedidas) {
    const lista_movs legales = genera_legales(raiz);
    std::vector<int> jugadas;
    for (const int move : legales)
        if (std::find(pedidas.begin(), pedidas.end(), move) != pedidas.end()) jugadas.push_back(move);
    if (jugadas.empty()) jugadas.assign(legales.begin(), legales.end());
    dato_tabla t;
    const int de_tabla = lee_tabla(raiz.clave, 0, t) ? t.jugada : sin_jugada;
    const auto puntos = [&](int move) {
        if (move == de_tabla) return 100;
        return es_tactica(raiz, move) ? 10 + std::abs(raiz.b[destino_de(move)]) : 0;
    };
    std::stable_sort(jugadas.begin(), jugadas.end(), [&](int a, int b) { return puntos(a) > puntos(b); });
    return jugadas;
}

// The reply expected to mejor: the line's second move, else the table's move after mejor when it is
// legal there; sin_jugada when neither is known.
int jugada_de_respuesta(const posicion_torneo& raiz, int mejor, const std::vector<int>& pv) {
    if (pv.size() >= 2) return pv[1];
    if (mejor == sin_jugada) return sin_jugada;
    posicion_torneo tras;
    juega(raiz, mejor, tras);
    dato_tabla t;
    if (lee_tabla(tras.clave, 1, t) && es_pseudolegal(tras, t.jugada) && es_legal_torneo(tras, t.jugada))
        return t.jugada;
    return sin_jugada;
}

}  // namespace

resultado_torneo busca_torneo(const tablero& raiz, const std::vector<std::uint64_t>& claves_anteriores,
                              const limites_torneo& limites, control_torneo& control,
                              const informes_torneo& informes) {
    busqueda_compartida c;
    c.limites = limites;
    c.control = &control;
    c.informes = &informes;
    c.raiz = posicion_de(raiz);
    c.hilos = numero_hilos();
    // Positions further back than the half-move counter reaches cannot repeat; the root's own key, if the
    // caller sent it, is not an earlier position.
    std::vector<std::uint64_t> claves = claves_anteriores;
    if (!claves.empty() && claves.back() == c.raiz.clave) claves.pop_back();
    const std::size_t alcance = static_cast<std::uint8_t>(raiz[contador_50]);
    if (claves.size() > alcance)
        claves.erase(claves.begin(), claves.end() - static_cast<std::ptrdiff_t>(alcance));
    c.claves_anteriores = std::move(claves);
    envejece_tabla();
    c.jugadas = jugadas_de_raiz(c.raiz, limites.jugadas_raiz);
    if (c.jugadas.empty()) {
        // Checkmate or stalemate already: nothing to search.
        resultado_torneo r;
        r.ultima.mate = en_jaque(c.raiz);
        r.ultima.ms = ahora_ms() - control.inicio_ms.load();
        r.ultima.hashfull = hashfull_tabla();
        if (informes.linea) informes.linea(r.ultima);
        return r;
    }
    for (int i = 0; i < c.hilos; ++i) {
        hilo_torneo& h = hilo_numero(i);
        h.comun = &c;
        h.nodos.store(0);
    }
    lanza_ayudantes(profundiza);
    profundiza(hilo_numero(0));
    c.parar = true;
    espera_ayudantes();
    resultado_torneo r = c.resultado;
    r.ponder = jugada_de_respuesta(c.raiz, r.mejor, r.ultima.pv);
    return r;
}

void nueva_partida_torneo() {
    vacia_tabla();
    for (int i = 0; i < numero_hilos(); ++i)
        limpia_historia(hilo_numero(i).historia);
}
