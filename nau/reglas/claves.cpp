// Position keys: the Zobrist table, its generator and the key of a board.
#include "claves.h"

#include <limits>

std::uint64_t zobrist[12][64];
std::uint64_t seed = 0;
std::uint64_t position_key = 0;

namespace {
constexpr std::uint64_t multiplicador = 264142151;
constexpr std::uint64_t incremento = 4578531;
constexpr std::uint64_t modulo = std::numeric_limits<std::uint64_t>::max();  // 2^64 - 1
}  // namespace

std::uint64_t lngrand() {
    seed = (seed * multiplicador + incremento) % modulo;
    return seed;
}

void inicia_hash() {
    for (auto& fila : zobrist) {
        for (auto& entrada : fila)
            entrada = lngrand();
    }
}

std::uint64_t calcula_key(const tablero& b) {
    std::uint64_t key = 1;
    for (int q = 0; q < 64; ++q) {
        if (b[q] != 0) key ^= zobrist[fila_clave(b[q])][q];
    }
    // The side byte is widened with its sign; for 0 and 1 it only touches the lowest bit.
    key ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(b[turno]));
    return key;
}
