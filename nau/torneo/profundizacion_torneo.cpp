// The iterative deepening of the tournament search: aspiration windows, multipv lines, reports, time
// decisions between iterations, the threads of one search, and its result.
#include <algorithm>
#include <cstdlib>

#include "busqueda_torneo.h"
#include "generador_torneo.h"
#include "motor_torneo.h"
#include "tabla.h"
#include "tecnicas_torneo.h"

namespace {

constexpr int ventana_inicial = 20;        // aspiration half-window, centipawns
constexpr int profundidad_aspiracion = 5;  // iterations from which the window is narrow

// Root moves by this iteration's score, then by the last one's.
void ordena(std::vector<jugada_raiz>::iterator desde, std::vector<jugada_raiz>::iterator hasta) {
    std::stable_sort(desde, hasta, [](const jugada_raiz& a, const jugada_raiz& b) {
        return a.valor != b.valor ? a.valor > b.valor : a.anterior > b.anterior;
    });
}

// Milliseconds since the search's start (which a ponderhit moves).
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
    if (c.control->detener.load()) return false;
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

void profundiza(hilo_torneo& h) {
    // 1. The thread's copy of the root, and how far and how wide it searches.
    busqueda_compartida& c = *h.comun;
    prepara_hilo(h);
    const bool principal = h.id == 0;
    const int multipv = principal ? std::clamp(c.limites.multipv, 1, static_cast<int>(h.raiz.size())) : 1;
    const int maxima =
        c.limites.profundidad > 0 ? std::min(c.limites.profundidad, max_ply_torneo - 8) : max_ply_torneo - 8;
    resultado_hilo hecho;
    // Helpers with an odd number start one ply deeper, so that the threads spread over two depths.
    for (int d = 1 + (h.id % 2); d <= maxima; ++d) {
        // 2. Each iteration starts with the scores of the last one as its order and windows.
        h.profundidad = d;
        h.mejor_parcial = sin_jugada;
        for (jugada_raiz& r : h.raiz) {
            r.anterior = r.valor;
            r.valor = -valor_infinito;
        }
        // 3. Each line within a window around its last score, widened on the side that fails; the moves
        // of the lines before it are left out.
        for (h.pv_indice = 0; h.pv_indice < multipv && !h.abandonada; ++h.pv_indice) {
            h.seldepth = 0;
            const int previo = h.raiz[h.pv_indice].anterior;
            int delta = ventana_inicial, alfa = -valor_infinito, beta = valor_infinito;
            if (tecnicas::aspiracion && d >= profundidad_aspiracion && !es_mate_torneo(previo) &&
                previo > -valor_infinito) {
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
        // 4. The main thread reports the iteration and decides on the next.
        if (h.abandonada) break;
        if (principal && !tras_iteracion(h, multipv, hecho)) break;
    }
    if (!principal) return;
    // 5. An iteration left unfinished whose first line found a new best move (or confirmed the old one)
    // gives the move to play.
    if (h.abandonada && h.mejor_parcial != sin_jugada && multipv == 1) {
        const auto it = std::find_if(h.raiz.begin(), h.raiz.end(),
                                     [&](const jugada_raiz& r) { return r.jugada == h.mejor_parcial; });
        const int i = static_cast<int>(it - h.raiz.begin());
        hecho.linea = linea_de(h, i, h.valor_parcial, h.cota_parcial, h.pv_parcial);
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
