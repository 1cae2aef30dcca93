// The evaluation of a board, through its piece masks.
#include "evaluacion.h"

#include "busqueda.h"

int evaluate(const tablero& t, bool lado) {
    const std::uint64_t ceros = mascara_de(t, cero);
    const std::uint64_t unos = mascara_de(t, uno);
    const std::uint64_t vacias = mascara_de(t, vacia);
    return lado ? evalua_mascaras(ceros, unos, vacias, profundidadrecursiva)
                : evalua_mascaras(unos, ceros, vacias, profundidadrecursiva);
}
