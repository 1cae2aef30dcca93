// The pool of search threads: created when the thread count is set, parked between searches on a
// condition variable, and each given the same work with its own data at the start of a search.
#include "hilos.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "motor_torneo.h"

namespace {

struct piscina {
    std::vector<std::unique_ptr<hilo_torneo>> datos;  // one per thread, the caller's first
    std::vector<std::thread> ayudantes;               // helper i searches with datos[i + 1]
    std::mutex m;
    std::condition_variable hay_trabajo, acabado;
    unsigned ronda = 0;  // advanced for each piece of work
    int pendientes = 0;  // helpers still working on the current round
    bool salir = false;
    std::function<void(hilo_torneo&)> trabajo;

    piscina() { datos.push_back(crea(0)); }
    ~piscina() { termina_ayudantes(); }

    static std::unique_ptr<hilo_torneo> crea(int id) {
        auto h = std::make_unique<hilo_torneo>();
        h->id = id;
        limpia_historia(h->historia);
        return h;
    }

    // Each helper waits for a new round, works and reports its end.
    // vista is the round current when the thread was created: earlier work is not its own.
    void bucle(int i, unsigned vista) {
        std::unique_lock<std::mutex> l(m);
        for (;;) {
            hay_trabajo.wait(l, [&] { return salir || ronda != vista; });
            if (salir) return;
            vista = ronda;
            const auto tarea = trabajo;
            l.unlock();
            tarea(*datos[i]);
            l.lock();
            if (--pendientes == 0) acabado.notify_all();
        }
    }

    void termina_ayudantes() {
        {
            std::lock_guard<std::mutex> l(m);
            salir = true;
        }
        hay_trabajo.notify_all();
        for (std::thread& t : ayudantes)
            t.join();
        ayudantes.clear();
        salir = false;
    }
};

piscina& la_piscina() {
    static piscina p;
    return p;
}

}  // namespace

void fija_hilos(int n) {
    piscina& p = la_piscina();
    n = std::clamp(n, 1, max_hilos);
    if (n == static_cast<int>(p.datos.size())) return;
    p.termina_ayudantes();
    p.datos.resize(std::min<std::size_t>(p.datos.size(), n));
    while (static_cast<int>(p.datos.size()) < n)
        p.datos.push_back(piscina::crea(static_cast<int>(p.datos.size())));
    for (int i = 1; i < n; ++i)
        p.ayudantes.emplace_back([&p, i, ronda = p.ronda] { p.bucle(i, ronda); });
}

int numero_hilos() {
    return static_cast<int>(la_piscina().datos.size());
}

hilo_torneo& hilo_numero(int i) {
    return *la_piscina().datos[i];
}

void lanza_ayudantes(const std::function<void(hilo_torneo&)>& trabajo) {
    piscina& p = la_piscina();
    if (p.ayudantes.empty()) return;
    {
        std::lock_guard<std::mutex> l(p.m);
        p.trabajo = trabajo;
        p.pendientes = static_cast<int>(p.ayudantes.size());
        ++p.ronda;
    }
    p.hay_trabajo.notify_all();
}

void espera_ayudantes() {
    piscina& p = la_piscina();
    std::unique_lock<std::mutex> l(p.m);
    p.acabado.wait(l, [&] { return p.pendientes == 0; });
}
