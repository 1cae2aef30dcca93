// The bench of the tournament search: its positions and the loop that searches them.
#include "bench_torneo.h"

#include "busqueda_torneo.h"
#include "fen.h"
#include "motor_torneo.h"
#include "tiempo_torneo.h"

// The node total is summed over these lines, so adding, dropping or editing one changes the
// signature; a line that lee_fen refuses is skipped silently and adds neither nodes nor time.
const std::vector<std::string> posiciones_bench = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r2q1rk1/ppp2ppp/2n1bn2/2b1p3/3pP3/3P1NPP/PPP1NPB1/R1BQ1RK1 b - - 0 9",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "2r3k1/5pp1/p3p2p/1p1r4/3P4/P3RP2/1P3P1P/2R3K1 w - - 0 1",
    "8/8/1p2k3/p1p2p2/P1P2P2/1P2K3/8/8 w - - 0 1",
    "6k1/5p2/6p1/8/7p/8/6PP/6K1 b - - 0 1",
};

// Saves the thread count and table size, then searches by depth alone on one thread, so the
// counter of thread 0 holds the whole node count. The clock is read after nueva_partida_torneo,
// which keeps the reset between positions out of the measured time.
resultado_bench bench_torneo() {
    const int hilos = numero_hilos();
    const int mb = tabla_mb();
    fija_hilos(1);
    if (mb != tabla_mb_defecto) fija_tabla_mb(tabla_mb_defecto);
    resultado_bench total{0, 0};
    limites_torneo limites;
    limites.profundidad = profundidad_bench;
    const informes_torneo sin_informes;
    for (const std::string& fen : posiciones_bench) {
        tablero b{};
        if (!lee_fen(fen, b)) continue;
        nueva_partida_torneo();
        control_torneo control;
        const std::int64_t inicio = ahora_ms();
        control.inicio_ms = inicio;
        busca_torneo(b, {}, limites, control, sin_informes);
        total.ms += ahora_ms() - inicio;
        total.nodos += hilo_numero(0).nodos.load();
    }
    // The table is resized only if its size was changed above, but emptied in both cases, so no
    // bench entries reach the next search.
    fija_hilos(hilos);
    if (mb != tabla_mb_defecto) fija_tabla_mb(mb);
    vacia_tabla();
    return total;
}
