// The tournament search's static evaluation: the tapered tournament evaluation, each thread with a pawn
// cache of its own (or the console's evaluation, in a build made to compare the two).
#include "evalua_torneo.h"

#include "evaluacion.h"
#include "evaluacion_torneo.h"

#ifdef NAU_TORNEO_EVALUACION_CONSOLA
int evalua(const posicion_torneo& p) {
    return evaluacion_de_resumen(p.r, mueven_blancas(p));
}
#else
// Zero-filled, which the cache reads as empty: no start-up work in any thread.
thread_local cache_peones cache_del_hilo;

int evalua(const posicion_torneo& p) {
    return evaluacion_torneo(p.b, p.r, &cache_del_hilo);
}
#endif
