// Leaf count of the chess move tree of a position, timed: perft "<FEN>" <depth>.
// Uses only the rules' own functions; the last ply is counted by the length of its move list.
#include "perft.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: perft \"<FEN>\" <profundidad>\n");
        return 2;
    }
    char* fin = nullptr;
    const long profundidad = std::strtol(argv[2], &fin, 10);
    if (fin == argv[2] || *fin != '\0' || profundidad < 1 || profundidad > 20) {
        std::fprintf(stderr, "profundidad no valida: %s\n", argv[2]);
        return 2;
    }
    tablero b = desde_fen(argv[1]);
    const auto inicio = std::chrono::steady_clock::now();
    const std::uint64_t hojas = perft(b, static_cast<int>(profundidad));
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("tiempo: %.3f s\n", segundos);
    std::printf("nodos por segundo: %.0f\n", segundos > 0 ? static_cast<double>(hojas) / segundos : 0.0);
    std::printf("%llu\n", static_cast<unsigned long long>(hojas));
    return 0;
}
