// The UCI channel: output lines, the reader thread and its command queue, and the signals to a running go.
#include "canal_uci.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "busqueda.h"

senales_de_go senales;

namespace {

constexpr std::size_t max_linea = 1 << 16;  // a longer command line keeps only its start

std::mutex salida_mutex;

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
std::atomic<int> ponderhit_hasta{0};        // gos up to this number ponder no more
std::atomic<bool> fin_de_entrada{false};    // no stop can come any more
std::atomic<bool> busca_hasta_stop{false};  // the running go searches until stop

// Every command word; anything before the first of them on a line is skipped.
const std::vector<std::string> ordenes = {"uci",       "isready", "ucinewgame", "position",  "go",
                                          "setoption", "stop",    "quit",       "ponderhit", "debug",
                                          "register",  "bench",   "d",          "eval"};

// Stops the running search of either kind.
void detiene_busqueda() {
    senales.detener = true;
    busqueda_detenida = true;
}

// Handles, as the line arrives, what must not wait for a running search: isready is answered, stop and
// quit stop every go queued so far (the running one at once), ponderhit turns pondering into a normal
// search that starts now. False when the line still goes to the queue.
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
    if (orden == "ponderhit") {
        {
            std::lock_guard<std::mutex> l(cola_mutex);  // a go yet to start must see it too
            ponderhit_hasta = gos_pedidos.load();
            senales.inicio_ms = ahora_ms();
            senales.ponder = false;
        }
        cola_cambia.notify_all();
        return true;
    }
    if (orden == "stop" || orden == "quit") {
        {
            std::lock_guard<std::mutex> l(cola_mutex);  // a go waiting for stop must not miss it
            parada_hasta = gos_pedidos.load();
        }
        detiene_busqueda();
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
    if (busca_hasta_stop.load()) detiene_busqueda();
    cola_cambia.notify_all();
}

}  // namespace

void envia(const std::string& linea) {
    std::lock_guard<std::mutex> l(salida_mutex);
    const std::string texto = linea + "\n";
    if (std::fwrite(texto.data(), 1, texto.size(), stdout) != texto.size() || std::fflush(stdout) != 0)
        std::_Exit(0);
}

void arranca_lector() {
    std::thread lector(lee_entrada);
    lector.detach();  // it may be blocked reading when quit arrives
}

bool siguiente_orden(std::string& linea) {
    std::unique_lock<std::mutex> l(cola_mutex);
    cola_cambia.wait(l, [] { return !cola.empty() || entrada_acabada; });
    if (cola.empty()) return false;
    linea = std::move(cola.front());
    cola.pop_front();
    return true;
}

std::istringstream desde_la_orden(const std::string& linea, std::string& orden) {
    std::istringstream palabras(linea);
    while (palabras >> orden) {
        if (std::find(ordenes.begin(), ordenes.end(), orden) != ordenes.end()) return palabras;
    }
    orden.clear();
    return palabras;
}

int empieza_go(bool hasta_stop, bool ponder, std::int64_t inicio_ms) {
    std::lock_guard<std::mutex> l(cola_mutex);
    const int numero = ++gos_empezados;
    // A ponderhit may have arrived before its go started: the search then starts as a normal one.
    senales.inicio_ms = ponderhit_hasta.load() >= numero ? ahora_ms() : inicio_ms;
    senales.ponder = ponder && ponderhit_hasta.load() < numero;
    // A stop for this go may have arrived already; the reader sets parada_hasta before the flags.
    senales.detener = false;
    busqueda_detenida = false;
    if (parada_hasta.load() >= numero) detiene_busqueda();
    busca_hasta_stop = hasta_stop || senales.ponder.load();
    if (busca_hasta_stop && fin_de_entrada.load()) detiene_busqueda();
    return numero;
}

void espera_permiso_de_responder(int numero, bool hasta_stop) {
    std::unique_lock<std::mutex> l(cola_mutex);
    cola_cambia.wait(l, [numero, hasta_stop] {
        if (parada_hasta.load() >= numero || fin_de_entrada.load()) return true;
        return !hasta_stop && !senales.ponder.load();
    });
    busca_hasta_stop = false;
}

void termina_go() {
    ++gos_terminados;
}
