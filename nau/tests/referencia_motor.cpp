// A deliberately plain engine, written the simplest way from the rules of the evaluation and the search.
#include "referencia_motor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ataques.h"
#include "claves.h"
#include "evaluacion.h"
#include "generador.h"
#include "hacer_movimiento.h"

namespace referencia {

// Negamax search over a board changed in place: search runs to depth zero, qsearch continues
// through captures and checks, and evaluate scores the positions where that stops. The rules are
// called through the function pointers in reglas, so a caller can swap them. Results and
// remembered moves live in maps keyed by the global position_key, which must match the board at
// each lookup. Move ordering reads the global principal, so both searches need that board as their
// argument.
reglas_de_referencia reglas = {::gen_moves, ::gen_all_moves, ::no_moves, ::ahogado};

std::map<std::uint64_t, int> evaluaciones;
std::map<std::uint64_t, int> valoraciones;
std::map<std::uint64_t, int> ultima_mejorjugada;
std::uint64_t nodos = 0;
// Indexed by remaining depth, so after a search of depth 4 the root's move is in element 4; depths
// above 9 would run past the array.
std::array<int, 10> mejormove{};
bool posicion_anterior = false;
int qprof = 2;

// Terms are summed from White's view and negated at the end for Black. A map hit returns the
// stored value without looking at blancas, so each key must go with one side; the searches pass
// the side to move.
int evaluate(tablero& board, bool blancas) {
    if (evaluaciones.count(position_key)) return evaluaciones[position_key];
    int score = 0;
    int piezas = 0;
    std::vector<int> columnas_blancas;
    std::vector<int> columnas_negras;
    for (int s = 0; s < 64; ++s) {
        const int c = board[s];
        if (c > 0) {
            score += material[c] + centro[s];
            if (c == 1) columnas_blancas.push_back(s % 8);
        } else if (c < 0) {
            score -= material[-c] + centro[s];
            if (c == -1) columnas_negras.push_back(s % 8);
        }
        piezas += material[std::abs(c)];
    }
    score += estructura_de_peones(columnas_blancas, columnas_negras);
    // A second pass is needed because the king's term depends on piezas, the material of both
    // sides, being complete.
    for (int s = 0; s < 64; ++s) {
        const int c = board[s];
        if (c == 0) continue;
        const int sp = c > 0 ? s : flip[s];
        // Mobility counts moves without the legality test, so a pinned bishop still scores them; a
        // rook with 7 gets 2 * 7 - 6 = 8.
        const int m = static_cast<int>(reglas.gen_moves(board, s, false).size());
        int termino = 0;
        switch (std::abs(c)) {
            case 1:
                termino = avance_de_peones[sp];
                break;
            case 2:
                termino = caballos[sp];
                break;
            case 3:
                termino = 2 * m;
                break;
            case 4:
                termino = 2 * m - 6;
                break;
            case 5:
                termino = m + centro[s] - 5;
                break;
            case 6:
                termino = piezas > 2500 ? rey_medio_juego[sp] : rey_final[sp];
                break;
        }
        score += c > 0 ? termino : -termino;
    }
    evaluaciones[position_key] = blancas ? score : -score;
    return evaluaciones[position_key];
}

bool ordenar(const int& a, const int& b) {
    if (a == b) return false;  // the remembered move comes before every *other* move
    if (posicion_anterior) {
        const int recordada = ultima_mejorjugada[position_key];
        if (a == recordada) return true;
        if (b == recordada) return false;
    }
    // Promotions exceed 10000 and plain moves stop at 6363, so promotions go first, queen before
    // rook: 50062 before 40062.
    if (a > 10000 || b > 10000) return a > b;
    const int desde_a = std::abs(principal[a / 100]), hacia_a = std::abs(principal[a % 100]);
    const int desde_b = std::abs(principal[b / 100]), hacia_b = std::abs(principal[b % 100]);
    // Victim minus mover: pawn takes queen gives 5 - 1 = 4, queen takes pawn 1 - 5 = -4.
    if (hacia_a - desde_a != hacia_b - desde_b) return hacia_a - desde_a > hacia_b - desde_b;
    if (hacia_a != hacia_b) return hacia_a > hacia_b;
    if (std::abs(a % 100 - 27) != std::abs(b % 100 - 27))
        return std::abs(a % 100 - 27) < std::abs(b % 100 - 27);
    // The last tie-break leaves no two different moves equal, so the unstable std::sort gives one
    // fixed order.
    return a > b;
}

namespace {

std::vector<int> movimientos_ordenados(tablero& board, bool capturas) {
    const lista_movs generados = reglas.gen_all_moves(board, board[68] != 0, capturas);
    std::vector<int> moves(generados.begin(), generados.end());
    // Must be set before sorting: ordenar reads it, and it keeps the map's operator[] from
    // inserting an empty entry.
    posicion_anterior = ultima_mejorjugada.count(position_key) > 0;
    std::sort(moves.begin(), moves.end(), ordenar);
    return moves;
}

array_final registro_de(const tablero& board) {
    array_final registro{};
    for (int i = 0; i < 7; ++i)
        registro[i] = board[64 + i];
    return registro;
}

}  // namespace

int search(tablero& board, int alpha, int beta, int profundidad) {
    const bool lado = board[68] != 0;
    if (board[70] >= 100) return 0;
    // Remaining depth makes a nearer mate score worse for the mated side: -500003 with 3 plies
    // left, -500001 with 1.
    if (reglas.no_moves(board, lado)) return reglas.ahogado(board, lado) ? 0 : -500000 - profundidad;
    if (profundidad == 0) {
        if (valoraciones.count(position_key)) return valoraciones[position_key];
        const int x = qsearch(board, alpha, beta, qprof);
        valoraciones[position_key] = x;
        return x;
    }
    nodos += 1;
    const std::vector<int> moves = movimientos_ordenados(board, false);
    array_final registro = registro_de(board);
    for (const int move : moves) {
        // The captured piece must be read before makemove overwrites the square; the other saved
        // bytes serve every move, since each is unmade.
        registro[7] = board[move % 100];
        makemove(move, board, true);
        const int score = -search(board, -beta, -alpha, profundidad - 1);
        unmakemove(move, board, registro, true);
        if (score > alpha) {
            if (score >= beta) return beta;
            mejormove[profundidad] = move;
            alpha = score;
            ultima_mejorjugada[position_key] = move;
        }
    }
    return alpha;
}

int qsearch(tablero& board, int alpha, int beta, int profundidad) {
    const bool lado = board[68] != 0;
    nodos += 1;
    if (reglas.no_moves(board, lado)) return reglas.ahogado(board, lado) ? 0 : -500000 - profundidad;
    if (profundidad == 0) return evaluate(board, lado);
    const int x = evaluate(board, lado);
    if (x >= beta) return beta;
    // Without this return an empty list would skip the loop and give alpha instead of the static
    // value.
    if (reglas.gen_all_moves(board, lado, true).empty()) return evaluate(board, lado);
    const std::vector<int> moves = movimientos_ordenados(board, true);
    array_final registro = registro_de(board);
    for (const int move : moves) {
        registro[7] = board[move % 100];
        makemove(move, board, true);
        const int score = -qsearch(board, -beta, -alpha, profundidad - 1);
        unmakemove(move, board, registro, true);
        if (score > alpha) {
            alpha = score;
            // Stored before the beta test, so a move that cuts off is remembered here, unlike in
            // search.
            ultima_mejorjugada[position_key] = move;
            if (score >= beta) return beta;
        }
    }
    return alpha;
}

// Leaves reglas and qprof alone; call it after changing either, or the maps will answer with
// values from the old settings.
void reinicia() {
    evaluaciones.clear();
    valoraciones.clear();
    ultima_mejorjugada.clear();
    nodos = 0;
    mejormove.fill(0);
    posicion_anterior = false;
}

}  // namespace referencia
