// The search threads of Lazy SMP: a pool created once and kept between searches, each thread with its
// own search data (histories and stacks); the thread that calls the search is thread 0.
#pragma once

#include <functional>

struct hilo_torneo;

// Most threads a search may use.
constexpr int max_hilos = 256;

// Sets the number of threads a search uses, the caller's included (clamped to 1..max_hilos); only
// between searches. The helper threads are created or ended here, not at each search.
void fija_hilos(int n);

// The number of threads a search uses.
int numero_hilos();

// The data of thread i (0 the caller's), 0 <= i < numero_hilos().
hilo_torneo& hilo_numero(int i);

// Runs trabajo on every helper thread with its own data, without waiting for it to end.
void lanza_ayudantes(const std::function<void(hilo_torneo&)>& trabajo);

// Waits until every helper has finished the work given by lanza_ayudantes.
void espera_ayudantes();
