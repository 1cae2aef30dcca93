// Engine authors' commands: the board and FEN, the static evaluations, perft by root move and bench.
#include "diagnostico_uci.h"

#include <cstdio>
#include <string>

#include "busqueda_torneo.h"
#include "canal_uci.h"
#include "evalua_torneo.h"
#include "evaluacion.h"
#include "fen.h"
#include "generador.h"
#include "hacer_movimiento.h"
#include "jugada_uci.h"
#include "perft.h"
#include "posicion_uci.h"
#include "tablero.h"

namespace {

// Prints diagnostics through envia, one line per call. The board, evaluation and perft commands
// read the shared principal and first test posicion_valida, answering with an info string when it
// is false. The bench makes no such test and takes its figures from bench_torneo.
constexpr const char* borde = " +---+---+---+---+---+---+---+---+";
constexpr const char* letras_de_piezas = " PNBRQK";

// One rank of the board as d draws it, a-file first.
std::string fila_de_texto(const tablero& b, int fila) {
    std::string texto = " |";
    for (int columna_fen = 0; columna_fen < ancho_fila; ++columna_fen) {
        // Squares count from the h-file, so the column is mirrored: h1 is index 0 and a1 is index
        // 7.
        const int pieza = b[fila * ancho_fila + (ancho_fila - 1 - columna_fen)];
        // The magnitude picks the letter and the sign the case: 2 prints N, -2 prints n, and an
        // empty square's 0 prints the leading space.
        char letra = letras_de_piezas[pieza < 0 ? -pieza : pieza];
        if (pieza < 0) letra = static_cast<char>(letra - 'A' + 'a');
        texto += std::string(" ") + letra + " |";
    }
    return texto + " " + std::to_string(fila + 1);
}

// A 64-bit key in hexadecimal.
std::string hexadecimal(std::uint64_t clave) {
    // Sixteen digits, padded with leading zeros, plus the terminating null.
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llX", static_cast<unsigned long long>(clave));
    return texto;
}

}  // namespace

void orden_d() {
    if (!posicion_valida) {
        envia("info string no position: the last position command was refused");
        return;
    }
    envia("");
    envia(borde);
    for (int fila = 7; fila >= 0; --fila) {
        envia(fila_de_texto(principal, fila));
        envia(borde);
    }
    envia("   a   b   c   d   e   f   g   h");
    envia("");
    envia("Fen: " + escribe_fen(principal, numero_de_jugada));
    envia("Key: " + hexadecimal(clave_torneo(principal)));
}

void orden_eval() {
    if (!posicion_valida) {
        envia("info string no position: the last position command was refused");
        return;
    }
    const bool lado = principal[turno] != 0;
    envia("Console evaluation (side to move): " + std::to_string(evaluacion_estatica(principal, lado)));
    envia("Tournament evaluation (side to move): " + std::to_string(evalua(posicion_de(principal))));
}

void perft_por_jugada(int profundidad) {
    if (!posicion_valida) {
        envia("info string no position: the last position command was refused");
        return;
    }
    std::uint64_t total = 0;
    const std::int64_t inicio = ahora_ms();
    for (const int move : gen_all_moves(principal, principal[turno] != 0, false)) {
        // Each root move is played on its own copy, so principal stays unchanged and every count
        // starts from the same position.
        tablero tras = principal;
        makemove(move, tras, false);
        // At depth 1 the root move is itself the leaf, so it counts as 1 without calling perft; a
        // depth of 0 or less gives the same result.
        const std::uint64_t hojas = profundidad > 1 ? perft(tras, profundidad - 1) : 1;
        envia(texto_uci(move) + ": " + std::to_string(hojas));
        total += hojas;
    }
    const std::int64_t ms = ahora_ms() - inicio;
    envia("");
    envia("Nodes searched: " + std::to_string(total));
    envia("Time (ms): " + std::to_string(ms));
}

void orden_bench() {
    const resultado_bench r = bench_torneo();
    // Multiplying before dividing keeps the precision of the integer division. A run too short to
    // measure counts as 1 ms, which avoids dividing by zero: 5000 nodes in 0 ms give 5000000.
    const std::uint64_t nps = r.nodos * 1000 / static_cast<std::uint64_t>(r.ms > 0 ? r.ms : 1);
    envia("Total time (ms) : " + std::to_string(r.ms));
    envia("Nodes searched  : " + std::to_string(r.nodos));
    envia("Nodes/second    : " + std::to_string(nps));
}
