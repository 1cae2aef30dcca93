// The inside of the tournament search shared by its files: a thread's search data and the state its
// threads share during one search.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "busqueda_torneo.h"
#include "evalua_torneo.h"
#include "orden.h"
#include "posicion_torneo.h"
#include "tiempo_torneo.h"
#include "valores_torneo.h"

// A root move and what the iterations found for it.
struct jugada_raiz {
    int jugada;
    int valor = -valor_infinito;     // this iteration's score, -valor_infinito until it has one
    int anterior = -valor_infinito;  // the score of the last finished iteration
    int cota = 0;                    // of valor: 0 exact, 1 lower bound, -1 upper bound
    int seldepth = 0;
    std::vector<int> pv;
};

// What the threads of one search share.
struct busqueda_compartida {
    limites_torneo limites;
    control_torneo* control;
    const informes_torneo* informes;
    std::atomic<bool> parar{false};  // every thread leaves its search at once
    posicion_torneo raiz;
    std::vector<std::uint64_t> claves_anteriores;  // the game's keys before the root, oldest first
    std::vector<int> jugadas;                      // the root moves to search, legal
    int hilos = 1;
    int terminadas = 0;  // depths finished by the main thread; the limits apply from 1 on
    std::int64_t ultimo_progreso = 0;
    resultado_torneo resultado;  // written by the main thread as it ends
};

// One ply of a thread's stack.
struct marco_torneo {
    posicion_torneo pos;
    int eval;        // static evaluation, -valor_infinito in check
    int jugada;      // the move being searched from here, sin_jugada for a null move
    int pieza;       // the piece code that plays it
    bool en_jaque;   // the side to move is in check
    int desde_nula;  // plies since the last null move (repetitions do not reach across one)
};

// A thread's search data, kept from search to search.
struct hilo_torneo {
    int id = 0;
    busqueda_compartida* comun = nullptr;
    marco_torneo pila[max_ply_torneo + 8];
    std::vector<std::uint64_t> claves;  // the game's keys before the root, then one per ply of the path
    int base = 0;                       // index in claves of the root
    historia_torneo historia;
    int pv[max_ply_torneo + 2][max_ply_torneo + 2];
    int largo_pv[max_ply_torneo + 2];
    std::atomic<std::uint64_t> nodos{0};
    std::uint64_t mascara_vigilancia = 0;  // the main thread watches when nodos & this is 0
    int seldepth = 0;
    std::vector<jugada_raiz> raiz;
    int pv_indice = 0;
    int profundidad = 0;    // of the iteration running
    int jugada_actual = 0;  // root move being searched, and its number from 1
    int numero_actual = 0;
    int mejor_parcial = sin_jugada;  // best move of an iteration left unfinished, when one beat the window
    int valor_parcial = 0, cota_parcial = 0;
    std::vector<int> pv_parcial;
    bool abandonada = false;
    estabilidad_torneo estabilidad;
};

// Progress and bound lines at most once a second.
constexpr int ms_por_informe = 1000;

// The main thread looks at the clock and the stop flag every 1024 nodes.
constexpr std::uint64_t cada_vigilancia = 1023;

// The static evaluation kept clear of the mate scores.
inline int evalua_acotada(const posicion_torneo& p) {
    return std::clamp(evalua(p), -mate_minimo + 1, mate_minimo - 1);
}

// Searches the root moves of h from its current multipv line on, depth prof, within (alfa, beta): each
// move's score, bound and line go into h.raiz; fail-soft like every search here.
int busca_raiz(hilo_torneo& h, int alfa, int beta, int prof);

// Searches the root position of h.comun by iterative deepening until a limit or the stop; the main
// thread (id 0) reports and keeps time, the helpers only search.
void profundiza(hilo_torneo& h);

// Nodes searched by every thread of the search.
std::uint64_t nodos_totales(const busqueda_compartida& c);
