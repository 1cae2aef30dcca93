// Reach of bishops and rooks by magic multiplication: the occupied squares that can block a slider on
// a square, multiplied by that square's constant, give in their top bits an index into a table of the
// squares it reaches, so that a slider's reach costs one lookup (move generation, mobility).
#pragma once

#include <cstdint>

// One square's entry: the squares whose occupancy matters, the multiplier, and where its reach starts.
struct magia_de_casilla {
    std::uint64_t relevantes;  // the rays from the square without their last square
    std::uint64_t multiplicador;
    const std::uint64_t* alcances;  // indexed by the top bits of (occupied & relevantes) * multiplicador
    int desplazamiento;             // 64 less the number of relevant squares
};

extern const magia_de_casilla* const magias_alfil;  // by square
extern const magia_de_casilla* const magias_torre;

// Squares reached from the entry's square with the occupied squares ocupadas: along each ray up to and
// including the first occupied square.
inline std::uint64_t alcance_magico(const magia_de_casilla& m, std::uint64_t ocupadas) {
    return m.alcances[((ocupadas & m.relevantes) * m.multiplicador) >> m.desplazamiento];
}

inline std::uint64_t alcance_alfil(int s, std::uint64_t ocupadas) {
    return alcance_magico(magias_alfil[s], ocupadas);
}

inline std::uint64_t alcance_torre(int s, std::uint64_t ocupadas) {
    return alcance_magico(magias_torre[s], ocupadas);
}
