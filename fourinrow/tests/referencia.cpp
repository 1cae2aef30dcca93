// Straightforward evaluation and search, as slow as they are plain.
#include "referencia.h"

#include <algorithm>
#include <fstream>

#include "busqueda.h"
#include "claves.h"
#include "valoraciones.h"

std::map<long, int> ref_valoraciones;
std::uint64_t ref_nodos = 0;
std::vector<int> ref_mejorjugada;

namespace {

// Score of the piece p: 10000 per window of four p and 5 per window of three p and one empty cell,
// counting only windows whose first cell holds p.
int ref_puntuacion(const tablero& t, unsigned char p) {
    // Up, right, and the two upward diagonals. The opposite directions are left out, since they
    // would cover the same cells again from the other end.
    const int direcciones[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
    int puntos = 0;
    for (int r = 0; r < filas; ++r) {
        for (int c = 0; c < columnas; ++c) {
            if (t[c][r] != p) continue;
            for (const auto& d : direcciones) {
                const int ultima_c = c + 3 * d[0];
                const int ultima_r = r + 3 * d[1];
                // No direction goes down, so the row needs no lower bound; the column does,
                // because the left diagonal can run off at either side of the column range.
                if (ultima_c < 0 || ultima_c >= columnas || ultima_r >= filas) continue;
                int mias = 0;
                int huecos = 0;
                for (int k = 1; k <= 3; ++k) {
                    const unsigned char celda = t[c + k * d[0]][r + k * d[1]];
                    if (celda == p) ++mias;
                    if (celda == vacia) ++huecos;
                }
                // The first cell is known to hold p, so three more make four. Two more and one
                // hole make a three, wherever the hole lies among the last three cells.
                if (mias == 3)
                    puntos += 10000;
                else if (mias == 2 && huecos == 1)
                    puntos += 5;
            }
        }
    }
    return puntos;
}

}  // namespace

int ref_evaluate(const tablero& t, bool lado) {
    // The difference is seen from lado: a four against an enemy three gives 10000 - 5 = 9995,
    // which is cut to 100000.
    const int d = ref_puntuacion(t, lado ? cero : uno) - ref_puntuacion(t, lado ? uno : cero);
    if (d > 100) return 100000;
    if (d < -100) return -100000 - profundidadrecursiva;
    return d;
}

// Needs position_key to match the board and ref_mejorjugada to have at least profundidad entries.
// Both the board and the key are as before on return.
int ref_negamax(tablero& t, bool lado, int profundidad, int alfa, int beta) {
    ++ref_nodos;
    // Set before anything else, as ref_evaluate reads it for losses and prioridad for choosing the
    // recommended column. The recursive calls overwrite it, but by then the moves are sorted.
    profundidadrecursiva = profundidad;
    if (profundidad == 0 || acabado(t)) {
        // The cache is used only at leaves. A stored loss loses the current depth on top of what
        // it holds: one stored as -100001 and met again at depth 2 gives -100003, while the entry
        // itself stays unchanged.
        const auto guardado = ref_valoraciones.find(position_key);
        if (guardado != ref_valoraciones.end())
            return guardado->second < -100 ? guardado->second - profundidad : guardado->second;
        const int v = ref_evaluate(t, lado);
        ref_valoraciones[position_key] = v;
        return v;
    }
    std::vector<int> jugadas = gen_moves(t);
    std::stable_sort(jugadas.begin(), jugadas.end(), prioridad);
    for (int m : jugadas) {
        meter(t, m, lado);
        const int valor = -ref_negamax(t, !lado, profundidad - 1, -beta, -alfa);
        sacar(t, m);
        // A cut returns before the best move is noted, so ref_mejorjugada keeps its older entry
        // for this depth. Below, only a strictly better value replaces the move, so among equals
        // the first tried wins.
        if (valor >= beta) return beta;
        if (valor > alfa) {
            alfa = valor;
            ref_mejorjugada[profundidad - 1] = m;
        }
    }
    return alfa;
}

int ref_turno(tablero& t, bool lado, int profundidad_turno, std::vector<ref_iteracion>& iteraciones) {
    // Growing keeps the moves of earlier turns and fills the new depths with 3, the centre column.
    // The depth must be at least 1, as the result is read at ultima - 1.
    ref_mejorjugada.resize(profundidad_turno, 3);
    recomendacion.resize(profundidad_turno, 3);
    int ultima = 0;
    for (int d = 1; d <= profundidad_turno; ++d) {
        position_key = calcula_key(t);
        ref_nodos = 0;
        const int valor = ref_negamax(t, lado, d, -10000000, 10000000);
        iteraciones.push_back(ref_iteracion{d, valor, ref_nodos});
        // Each finished depth's best moves order the next, deeper search. The loop ends early once
        // the value shows a decided game.
        recomendacion = ref_mejorjugada;
        ultima = d;
        if (valor > 100 || valor < -100) break;
    }
    return ref_mejorjugada[ultima - 1];
}

std::vector<long long> ref_numeros(const std::string& ruta) {
    std::vector<long long> numeros;
    std::ifstream archivo(ruta);
    long long numero = 0;
    // Extraction fails at the end, at a word that is no number or at an overflow, and that ends
    // the loop; a file that can't be opened gives an empty list.
    while (archivo >> numero)
        numeros.push_back(numero);
    return numeros;
}

std::map<long, int> valoraciones_ordenadas() {
    std::map<long, int> copia;
    recorre_valoraciones(valoraciones, [&](long clave, int valor) { copia[clave] = valor; });
    return copia;
}

// Plays the columns from an empty board, the 0s first. The side changes even if meter refuses a
// full column, and callers that search set position_key from the finished board.
void pon_jugadas(tablero& t, const std::vector<int>& jugadas) {
    poneracero(t);
    bool lado = true;
    for (int c : jugadas) {
        meter(t, c, lado);
        lado = !lado;
    }
}
