// Speed of the chess engine's search: the deepening of an engine turn (depths 1 to N, depth caches
// emptied after each depth, stop at a mate score) on fixed positions at depth 4 / qdepth 2 and at
// depth 6 / qdepth 4. Prints nodes, process seconds and nodes per second per position and setting;
// the last line is the total. Optional argument: only the setting with that depth (4 or 6).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "busqueda.h"
#include "claves.h"
#include "evaluacion.h"
#include "fen.h"
#include "profundizacion.h"

namespace {

struct posicion {
    const char* nombre;
    const char* fen;
};

const std::vector<posicion> posiciones = {
    {"inicial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"abierta", "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"},
    {"cerrada", "r1bq1rk1/pp2nppp/2n1p3/2ppP3/3P4/2PB1N2/PP3PPP/RNBQ1RK1 w - - 0 8"},
    {"tactica", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {"final_de_torres", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    {"final_de_damas", "8/5pk1/6p1/3q3p/7P/5QP1/5PK1/8 w - - 0 1"},
};

struct ajuste {
    int profundidad;
    int q;
};

const std::vector<ajuste> ajustes = {{4, 2}, {6, 4}};

struct medida {
    std::uint64_t nodos = 0;
    double segundos = 0;
};

// The deepening of one engine turn on fen; the nodes of every depth and the process time they took.
medida un_turno(const char* fen, const ajuste& a) {
    vacia(ultima_mejorjugada);
    vacia_caches_de_profundidad();
    principal = desde_fen(fen);
    qprof = a.q;
    medida m;
    const std::clock_t inicio = std::clock();
    profundiza(a.profundidad, [&](const profundidad_terminada& hecha) {
        m.nodos += hecha.nodos;
        return true;
    });
    m.segundos = static_cast<double>(std::clock() - inicio) / CLOCKS_PER_SEC;
    vacia(ultima_mejorjugada);
    return m;
}

void imprime(const char* nombre, const char* ajuste_txt, const medida& m) {
    const double nps = m.segundos > 0 ? static_cast<double>(m.nodos) / m.segundos : 0;
    std::printf("%-16s %-8s %12llu nodos %9.3f s %12.0f nodos/s\n", nombre, ajuste_txt,
                static_cast<unsigned long long>(m.nodos), m.segundos, nps);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int solo = argc > 1 ? std::atoi(argv[1]) : 0;
    seed = 0;
    inicia_hash();
    medida total;
    for (const ajuste& a : ajustes) {
        if (solo != 0 && a.profundidad != solo) continue;
        char ajuste_txt[16];
        std::snprintf(ajuste_txt, sizeof ajuste_txt, "d%d/q%d", a.profundidad, a.q);
        medida del_ajuste;
        for (const posicion& p : posiciones) {
            const medida m = un_turno(p.fen, a);
            imprime(p.nombre, ajuste_txt, m);
            del_ajuste.nodos += m.nodos;
            del_ajuste.segundos += m.segundos;
        }
        imprime("total", ajuste_txt, del_ajuste);
        total.nodos += del_ajuste.nodos;
        total.segundos += del_ajuste.segundos;
    }
    imprime("total", "todo", total);
    return 0;
}
