// Generates the tuner's data: quiet positions from fast self-play games, each labelled with its game's
// result and the search's score.
//
// texel_datos --partidas N [--nodos N] [--aleatorias N] [--semilla N] [--salida FILE]
// Each game opens with --aleatorias random plies (8), then both sides play searches of about --nodos nodes a
// move (5000). Positions not in check whose best move found takes nothing and promotes nothing are written as
// "FEN ; result ; score" lines, the result from White's view (1, 0.5, 0) and the score of the search that
// chose the move, in centipawns from White's view, appended to --salida (default stdout).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ataques.h"
#include "clave_torneo.h"
#include "evaluacion_torneo.h"
#include "fen.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "jugador.h"
#include "tablero.h"

namespace {

using reloj = std::chrono::steady_clock;

constexpr int max_jugadas = 400;         // a game this long is a draw
constexpr int umbral_rendicion = 1000;   // a side this far behind ...
constexpr int jugadas_de_rendicion = 6;  // ... for this many plies in a row loses
constexpr int plies_sin_muestras = 2;    // after the random opening, before positions are kept

// True when neither side has the material to mate: no pawns, and at most a minor piece each.
bool material_insuficiente(const tablero& b) {
    int menores[2] = {0, 0};
    for (int s = 0; s < casillas; ++s) {
        const int t = std::abs(b[s]);
        if (t == peon || t == torre || t == dama) return false;
        if (t == caballo || t == alfil) ++menores[b[s] > 0];
    }
    return menores[0] <= 1 && menores[1] <= 1;
}

// Plays one game and appends its kept positions with its result to out.
void juega_partida(jugador& j, std::mt19937_64& azar, int aleatorias, long nodos, std::ostream& out,
                   long& escritas) {
    tablero b = inicial;
    std::vector<tablero> anteriores;
    std::vector<std::uint64_t> claves;
    std::vector<std::pair<std::string, int>> muestras;  // FEN and White's view of the search's score
    double resultado = 0.5;
    int en_contra = 0;  // plies in a row the side to move has been far behind
    nueva_partida(j);
    for (int ply = 0;; ++ply) {
        const bool blancas = b[turno] == 1;
        const lista_movs movs = gen_all_moves(b, blancas, false);
        if (movs.empty()) {
            resultado = jaque(b, blancas) ? (blancas ? 0 : 1) : 0.5;
            break;
        }
        const std::uint64_t clave = clave_torneo(b);
        if (b[contador_50] >= tope_cincuenta || std::count(claves.begin(), claves.end(), clave) >= 2 ||
            material_insuficiente(b) || ply >= max_jugadas)
            break;
        int jugada;
        if (ply < aleatorias) {
            jugada = movs[std::uniform_int_distribution<int>(0, movs.size() - 1)(azar)];
        } else {
            const resultado_jugador r = elige(j, b, anteriores, nodos);
            jugada = r.jugada;
            // White's view of the search score, for the adjudication.
            const int para_blancas = blancas ? r.puntos : -r.puntos;
            en_contra = std::abs(para_blancas) >= umbral_rendicion ? en_contra + 1 : 0;
            if (en_contra >= jugadas_de_rendicion) {
                resultado = para_blancas > 0 ? 1 : 0;
                break;
            }
            if (ply >= aleatorias + plies_sin_muestras && !jaque(b, blancas) && r.tranquila)
                muestras.push_back({escribe_fen(b, 1 + ply / 2), para_blancas});
        }
        claves.push_back(clave);
        anteriores.push_back(b);
        makemove(jugada, b, false);
    }
    const char* texto = resultado == 1 ? "1" : resultado == 0 ? "0" : "0.5";
    for (const auto& [fen, puntos] : muestras)
        out << fen << " ; " << texto << " ; " << puntos << "\n";
    escritas += static_cast<long>(muestras.size());
}

int uso() {
    std::cerr << "use: texel_datos --partidas N [--nodos N] [--aleatorias N] [--semilla N] [--salida FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long partidas = 0, nodos = 5000;
    int aleatorias = 8;
    std::uint64_t semilla = 1;
    std::string salida;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--partidas") {
            partidas = std::atol(v.c_str());
        } else if (a == "--nodos") {
            nodos = std::atol(v.c_str());
        } else if (a == "--aleatorias") {
            aleatorias = std::atoi(v.c_str());
        } else if (a == "--semilla") {
            semilla = std::strtoull(v.c_str(), nullptr, 10);
        } else if (a == "--salida") {
            salida = v;
        } else {
            return uso();
        }
    }
    if (argc % 2 == 0 || partidas <= 0 || nodos <= 0 || aleatorias < 0) return uso();
    std::ofstream fichero;
    if (!salida.empty()) {
        fichero.open(salida, std::ios::app);
        if (!fichero) {
            std::cerr << "cannot write " << salida << "\n";
            return 1;
        }
    }
    std::ostream& out = salida.empty() ? std::cout : fichero;
    std::mt19937_64 azar(semilla);
    auto j = crea_jugador();
    const auto inicio = reloj::now();
    long escritas = 0;
    for (long g = 1; g <= partidas; ++g) {
        juega_partida(*j, azar, aleatorias, nodos, out, escritas);
        out.flush();
        if (g % 50 == 0 || g == partidas) {
            const double s = std::chrono::duration<double>(reloj::now() - inicio).count();
            std::fprintf(stderr, "%ld games, %ld positions, %.0f s\n", g, escritas, s);
        }
    }
    return 0;
}
