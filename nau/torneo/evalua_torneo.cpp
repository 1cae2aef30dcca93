// The tournament search's static evaluation: the console's evaluation read from the position's summary.
#include "evalua_torneo.h"

#include "evaluacion.h"

int evalua(const posicion_torneo& p) {
    return evaluacion_de_resumen(p.r, mueven_blancas(p));
}
