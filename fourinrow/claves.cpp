// Key generator and table, and the full key computation.
#include "claves.h"

long rnd_seed = 1;
long zorbist[planos][columnas][filas];
long position_key = 0;

namespace {

// Park-Miller minimal standard generator, computed by Schrage's decomposition to stay within 32 bits.
constexpr long multiplicador = 16807;
constexpr long modulo = 2147483647;
constexpr long cociente = modulo / multiplicador;  // 127773
constexpr long resto = modulo % multiplicador;     // 2836

}  // namespace

long rnd() {
    const long hi = rnd_seed / cociente;
    const long lo = rnd_seed % cociente;
    rnd_seed = multiplicador * lo - resto * hi;
    if (rnd_seed < 0) rnd_seed += modulo;
    return rnd_seed;
}

void inicia_hash() {
    for (auto& plano : zorbist)
        for (auto& columna : plano)
            for (long& entrada : columna)
                entrada = rnd();
}

long calcula_key(const tablero& t) {
    long clave = 1;
    for (int c = 0; c < columnas; ++c) {
        for (int r = 0; r < filas; ++r) {
            const int plano = t[c][r] == vacia ? plano_vacia : t[c][r] == cero ? plano_cero : plano_uno;
            clave ^= zorbist[plano][c][r];
        }
    }
    return clave;
}
