// The UCI front end: command reading, position set-up, the search of a go command and its reports.
#include "protocolo.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ataques.h"
#include "busqueda.h"
#include "claves.h"
#include "evaluacion.h"
#include "fen.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "jugada_uci.h"
#include "profundizacion.h"
#include "tablero.h"
#include "tiempo_uci.h"

namespace {

using reloj = std::chrono::steady_clock;

constexpr int qprof_por_defecto = 2;  // the console's default
constexpr int qprof_minima = 0;
constexpr int qprof_maxima = 8;
constexpr int crecimiento = 6;              // about how much longer each depth takes than the one before
constexpr std::size_t max_linea = 1 << 16;  // a longer command line keeps only its start

// ---- Output: whole lines, from any thread, flushed at once.

std::mutex salida_mutex;

// Writes one line to standard output and flushes it; the program ends when the GUI is gone.
void envia(const std::string& linea) {
    std::lock_guard<std::mutex> l(salida_mutex);
    const std::string texto = linea + "\n";
    if (std::fwrite(texto.data(), 1, texto.size(), stdout) != texto.size() || std::fflush(stdout) != 0)
        std::_Exit(0);
}

// ---- Input: a reader thread queues the lines; it answers stop, quit and isready during a search.

std::mutex cola_mutex;
std::condition_variable cola_cambia;
std::deque<std::string> cola;
bool entrada_acabada = false;  // guarded by cola_mutex

// Go commands are numbered in the order they arrive: the reader counts those queued, the main thread
// those started and finished, and a stop applies to every go queued before it.
std::atomic<int> gos_pedidos{0};
std::atomic<int> gos_empezados{0};
std::atomic<int> gos_terminados{0};
std::atomic<int> parada_hasta{0};           // gos up to this number are to stop
std::atomic<bool> fin_de_entrada{false};    // no stop can come any more
std::atomic<bool> busca_hasta_stop{false};  // the running go searches until stop

// Every command word; anything before the first of them on a line is skipped.
const std::vector<std::string> ordenes = {"uci",  "isready", "ucinewgame", "position", "go",      "setoption",
                                          "stop", "quit",    "ponderhit",  "debug",    "register"};

// The words of a line from its first command word on (empty when it has none).
std::istringstream desde_la_orden(const std::string& linea, std::string& orden) {
    std::istringstream palabras(linea);
    while (palabras >> orden) {
        if (std::find(ordenes.begin(), ordenes.end(), orden) != ordenes.end()) return palabras;
    }
    orden.clear();
    return palabras;
}

// Handles, as the line arrives, what must not wait for a running search: isready is answered, and stop
// and quit stop every go queued so far, the running one at once. False when the line still goes to the
// queue.
bool atiende_al_llegar(const std::string& linea) {
    std::string orden;
    desde_la_orden(linea, orden);
    if (orden == "go") {
        ++gos_pedidos;
        return false;
    }
    if (gos_pedidos.load() == gos_terminados.load()) return false;  // nothing is searching
    if (orden == "isready") {
        envia("readyok");
        return true;
    }
    if (orden == "stop" || orden == "quit") {
        {
            std::lock_guard<std::mutex> l(cola_mutex);  // a go waiting for stop must not miss it
            parada_hasta = gos_pedidos.load();
        }
        busqueda_detenida = true;
        cola_cambia.notify_all();
    }
    return false;
}

// Queues one line for the main thread.
void encola(std::string linea) {
    if (atiende_al_llegar(linea)) return;
    {
        std::lock_guard<std::mutex> l(cola_mutex);
        cola.push_back(std::move(linea));
    }
    cola_cambia.notify_all();
}

// Reads standard input line by line into the queue, a carriage return before the newline dropped and
// every line cut at max_linea; at the end of input it queues quit.
void lee_entrada() {
    std::string linea;
    bool cortada = false;
    char bloque[4096];
    for (;;) {
        const ssize_t leidos = read(STDIN_FILENO, bloque, sizeof bloque);
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos <= 0) break;
        for (ssize_t i = 0; i < leidos; ++i) {
            const char c = bloque[i];
            if (c == '\n') {
                if (!linea.empty() && linea.back() == '\r') linea.pop_back();
                encola(linea);
                linea.clear();
                cortada = false;
            } else if (!cortada) {
                linea += c;
                if (linea.size() >= max_linea) cortada = true;
            }
        }
    }
    if (!linea.empty()) encola(linea);
    {
        std::lock_guard<std::mutex> l(cola_mutex);
        entrada_acabada = true;
        cola.push_back("quit");
        fin_de_entrada = true;
    }
    // A search until stop would wait for a stop that can no longer come; other searches end by themselves.
    if (busca_hasta_stop.load()) busqueda_detenida = true;
    cola_cambia.notify_all();
}

// Next queued line; false once the queue is empty and the input is over.
bool siguiente_orden(std::string& linea) {
    std::unique_lock<std::mutex> l(cola_mutex);
    cola_cambia.wait(l, [] { return !cola.empty() || entrada_acabada; });
    if (cola.empty()) return false;
    linea = std::move(cola.front());
    cola.pop_front();
    return true;
}

// ---- Position.

// Empties every search cache: each go starts as an engine turn does after the engine's last move.
void vacia_caches() {
    vacia(valoraciones);
    vacia(evaluaciones);
    vacia(ultima_mejorjugada);
}

// Installs the initial position and its key.
void posicion_inicial() {
    inicialize_board(principal);
    position_key = calcula_key(principal);
}

// position startpos|fen <FEN> [moves <m1> ...]: a bad FEN keeps the previous position; the moves are
// played up to the first one that is not legal.
void orden_position(std::istringstream& resto) {
    std::string palabra;
    resto >> palabra;
    tablero nuevo = principal;
    if (palabra == "startpos") {
        inicialize_board(nuevo);
        resto >> palabra;
    } else if (palabra == "fen") {
        std::string fen;
        while (resto >> palabra && palabra != "moves")
            fen += (fen.empty() ? "" : " ") + palabra;
        if (!lee_fen(fen, nuevo)) {
            envia("info string invalid FEN, position unchanged: " + fen);
            return;
        }
    } else {
        envia("info string position needs startpos or fen, position unchanged");
        return;
    }
    principal = nuevo;
    position_key = calcula_key(principal);
    if (palabra != "moves") return;
    while (resto >> palabra) {
        const int move = jugada_de_texto(principal, palabra);
        if (move == sin_jugada) {
            envia("info string illegal or unreadable move " + palabra +
                  ", position kept up to the move before it");
            return;
        }
        makemove(move, principal, true);
    }
}

// ---- Options.

// Lower-case copy of texto.
std::string minusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return texto;
}

// setoption name <id> value <x>: QDepth, the quiescence depth, is the one option.
void orden_setoption(std::istringstream& resto) {
    std::string palabra, nombre, valor;
    std::string* destino = nullptr;
    while (resto >> palabra) {
        if (palabra == "name") {
            destino = &nombre;
        } else if (palabra == "value") {
            destino = &valor;
        } else if (destino != nullptr) {
            *destino += (destino->empty() ? "" : " ") + palabra;
        }
    }
    if (minusculas(nombre) != "qdepth") {
        envia("info string unknown option " + nombre);
        return;
    }
    const bool numero =
        !valor.empty() && valor.size() <= 2 && valor.find_first_not_of("0123456789") == std::string::npos;
    const int n = numero ? std::stoi(valor) : -1;
    if (n < qprof_minima || n > qprof_maxima) {
        envia("info string QDepth must be a number from " + std::to_string(qprof_minima) + " to " +
              std::to_string(qprof_maxima));
        return;
    }
    qprof = n;
}

// ---- go.

// Milliseconds since inicio.
std::int64_t ms_desde(reloj::time_point inicio) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(reloj::now() - inicio).count();
}

// Score text of a finished depth: centipawns, or moves to mate with the sign of the side to move.
std::string texto_de_score(const profundidad_terminada& hecha, const std::vector<int>& linea) {
    if (!es_mate(hecha.score)) return "cp " + std::to_string(hecha.score);
    // Plies to the mate: the line when it ends in the mate, else what the score's depth tells.
    tablero copia = principal;
    for (const int move : linea)
        makemove(move, copia, false);
    const bool lado = copia[turno] != 0;
    int plies = no_moves(copia, lado) && jaque(copia, lado)
                    ? static_cast<int>(linea.size())
                    : hecha.profundidad - (std::abs(hecha.score) - valor_mate);
    plies = std::max(plies, 1);
    const int jugadas = (plies + 1) / 2;
    return "mate " + std::to_string(hecha.score > 0 ? jugadas : -jugadas);
}

// Watches the hard time limit of one go: when it passes, the running search is abandoned.
struct vigia_de_tiempo {
    std::mutex m;
    std::condition_variable cambia;
    bool acabado = false;
    std::thread hilo;
};

// Starts the watch when plan has a clock.
void arranca_vigia(vigia_de_tiempo& v, const plan_de_tiempo& plan, reloj::time_point inicio) {
    if (!plan.con_reloj) return;
    const reloj::time_point limite = inicio + std::chrono::milliseconds(plan.limite_ms);
    v.hilo = std::thread([&v, limite] {
        std::unique_lock<std::mutex> l(v.m);
        if (!v.cambia.wait_until(l, limite, [&v] { return v.acabado; })) busqueda_detenida = true;
    });
}

// Ends the watch.
void para_vigia(vigia_de_tiempo& v) {
    {
        std::lock_guard<std::mutex> l(v.m);
        v.acabado = true;
    }
    v.cambia.notify_all();
    if (v.hilo.joinable()) v.hilo.join();
}

// The state of one go while it deepens.
struct busqueda_en_curso {
    orden_go orden;
    plan_de_tiempo plan;
    reloj::time_point inicio;
    std::uint64_t nodos_totales = 0;
    int mejor = sin_jugada;
    std::int64_t ms_fin_anterior = 0;  // when the depth before the last finished one ended
};

// Reports a finished depth and decides whether the next one starts.
bool al_terminar(busqueda_en_curso& b, const profundidad_terminada& hecha) {
    b.nodos_totales += hecha.nodos;
    b.mejor = hecha.move;
    const std::int64_t ms = ms_desde(b.inicio);
    const std::vector<int> linea = linea_esperada(principal, hecha.move, hecha.profundidad);
    const std::uint64_t nps =
        b.nodos_totales * 1000 / static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 1));
    envia("info depth " + std::to_string(hecha.profundidad) + " nodes " + std::to_string(b.nodos_totales) +
          " score " + texto_de_score(hecha, linea) + " time " + std::to_string(ms) + " nps " +
          std::to_string(nps) + " pv " + texto_de_linea(linea));
    const std::int64_t duracion = ms - b.ms_fin_anterior;
    b.ms_fin_anterior = ms;
    // The next depth costs several times the last one: this engine's trees grow by about that much.
    if (b.orden.nodos != 0 && b.nodos_totales + hecha.nodos * crecimiento > b.orden.nodos) return false;
    return cabe_otra_profundidad(b.plan, ms, std::max<std::int64_t>(duracion * crecimiento, 1));
}

// First legal move of the side to move, sin_jugada when it has none.
int primera_legal() {
    const lista_movs legales = gen_all_moves(principal, principal[turno] != 0, false);
    return legales.empty() ? sin_jugada : legales[0];
}

// go: deepens under the command's limits and answers bestmove, after stop when it searched endlessly.
void ejecuta_go(std::istringstream& resto) {
    busqueda_en_curso b;
    b.orden = lee_go(resto);
    b.inicio = reloj::now();
    b.plan = planifica(b.orden, principal[turno] != 0);
    const bool hasta_stop = b.orden.infinito || sin_limites(b.orden);
    const int numero = ++gos_empezados;
    // A stop for this go may have arrived already; the reader sets parada_hasta before the flag.
    busqueda_detenida = false;
    if (parada_hasta.load() >= numero) busqueda_detenida = true;
    if (hasta_stop) {
        busca_hasta_stop = true;
        if (fin_de_entrada.load()) busqueda_detenida = true;
    }
    vacia_caches();
    int elegida = primera_legal();
    if (elegida != sin_jugada && principal[contador_50] < tope_cincuenta) {
        vigia_de_tiempo vigia;
        arranca_vigia(vigia, b.plan, b.inicio);
        const auto informa = [&b](const profundidad_terminada& hecha) { return al_terminar(b, hecha); };
        const int maxima = b.orden.profundidad > 0 ? b.orden.profundidad : max_profundidad;
        const int hechas = profundiza(maxima, informa);
        para_vigia(vigia);
        if (hechas == 0) {
            // Stopped inside depth 1: that depth is always finished, it takes a moment.
            busqueda_detenida = false;
            profundiza(1, informa);
        }
        if (es_legal(principal, b.mejor)) elegida = b.mejor;
    } else if (elegida != sin_jugada) {
        envia("info string the fifty-move rule already holds: no search");
    }
    if (hasta_stop) {
        std::unique_lock<std::mutex> l(cola_mutex);
        cola_cambia.wait(l, [numero] { return parada_hasta.load() >= numero || fin_de_entrada.load(); });
    }
    busca_hasta_stop = false;
    vacia_caches();
    ++gos_terminados;
    envia("bestmove " + texto_uci(elegida));
}

// ---- Commands.

void orden_uci() {
    envia("id name NAU");
    envia("id author the NAU developers");
    envia("option name QDepth type spin default " + std::to_string(qprof_por_defecto) + " min " +
          std::to_string(qprof_minima) + " max " + std::to_string(qprof_maxima));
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
        vacia_caches();
    } else if (orden == "position") {
        orden_position(resto);
    } else if (orden == "go") {
        ejecuta_go(resto);
    } else if (orden == "setoption") {
        orden_setoption(resto);
    }
    // stop between searches, ponderhit, debug and register need nothing: there is no pondering.
    return true;
}

}  // namespace

void dialogo_uci() {
    inicia_hash();
    posicion_inicial();
    qprof = qprof_por_defecto;
    std::thread lector(lee_entrada);
    lector.detach();  // it may be blocked reading when quit arrives
    std::string linea;
    while (siguiente_orden(linea)) {
        if (!ejecuta(linea)) break;
    }
    std::fflush(stdout);
    // The reader may still be blocked on input or holding the queue: end without running destructors.
    std::_Exit(0);
}
