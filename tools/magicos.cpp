// Finds multipliers for the bishop and rook reach tables of the chess rules and prints them in the
// tables' own format: magicos [seed]. Each square's multiplier must send every occupancy of the squares
// that can block its slider to a slot that no occupancy with another reach shares.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "geometria.h"

namespace {

using namespace geometria;

// True when no two of the occupancies (with their reaches) share a slot under multiplicador.
bool sirve(std::uint64_t multiplicador, int desplazamiento, const std::vector<std::uint64_t>& ocupaciones,
           const std::vector<std::uint64_t>& alcances, std::vector<std::uint64_t>& tabla,
           std::vector<bool>& usada) {
    std::fill(usada.begin(), usada.end(), false);
    for (std::size_t i = 0; i < ocupaciones.size(); ++i) {
        const std::size_t slot = (ocupaciones[i] * multiplicador) >> desplazamiento;
        if (usada[slot] && tabla[slot] != alcances[i]) return false;
        usada[slot] = true;
        tabla[slot] = alcances[i];
    }
    return true;
}

// A multiplier for square s of the slider kind of directions primera..primera + 3: sparse random
// numbers are tried until one serves.
template <int primera>
std::uint64_t busca_multiplicador(int s, std::mt19937_64& azar) {
    const std::uint64_t relevantes = relevantes_de<primera>(s);
    const int desplazamiento = 64 - std::popcount(relevantes);
    std::vector<std::uint64_t> ocupaciones, alcances;
    std::uint64_t ocupadas = 0;
    do {
        ocupaciones.push_back(ocupadas);
        alcances.push_back(alcance_por_rayos<primera>(s, ocupadas));
        ocupadas = (ocupadas - relevantes) & relevantes;  // next subset of the relevant squares
    } while (ocupadas != 0);
    std::vector<std::uint64_t> tabla(ocupaciones.size());
    std::vector<bool> usada(ocupaciones.size());
    for (;;) {
        const std::uint64_t candidato = azar() & azar() & azar();
        // Too few bits reaching the index's end spread the occupancies badly: not worth a try.
        if (std::popcount((relevantes * candidato) >> 56) < 6) continue;
        if (sirve(candidato, desplazamiento, ocupaciones, alcances, tabla, usada)) return candidato;
    }
}

template <int primera>
void imprime_tabla(const char* nombre, std::mt19937_64& azar) {
    std::printf("constexpr std::uint64_t %s[64] = {\n", nombre);
    for (int s = 0; s < 64; ++s) {
        if (s % 4 == 0) std::printf("    ");
        std::printf("0x%016llxULL,", static_cast<unsigned long long>(busca_multiplicador<primera>(s, azar)));
        std::printf(s % 4 == 3 ? "\n" : " ");
    }
    std::printf("};\n");
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned long long semilla = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    std::mt19937_64 azar(semilla);
    imprime_tabla<primera_diagonal>("multiplicadores_alfil", azar);
    std::printf("\n");
    imprime_tabla<primera_recta>("multiplicadores_torre", azar);
    return 0;
}
