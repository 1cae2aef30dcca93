// The plain forms of the attack tests and move generation, written step by step as the rules state them.
#include "reglas_plano.h"

#include <algorithm>

#include "hacer_movimiento.h"

namespace plano {

// Works out attacks, checks and legal moves by brute force on a board whose first 64 entries are
// the squares. Generation collects the destinations a piece can reach, adds castling, then makes
// each move, asks jaque about the mover's king and unmakes it. jaque relies on ataca, which asks
// gen_moves for unfiltered moves; that circle ends there because unfiltered generation asks
// nothing back. The functions work directly on the caller's board and undo what they try, and the
// king squares below are the state kept between calls.
int rbla = 3;
// Both squares are only hints. jaque compares them with the board before use, so a value left from
// another position costs a scan and nothing more.
int rneg = 59;

// Pinned pieces count as attackers, since legality is not asked. Pieces other than pawns are
// judged by their unfiltered moves, so a square held by their own side is not reported for them.
bool ataca(bool blancas, int casilla, tablero& board) {
    for (int i = 0; i < 64; ++i) {
        const int p = board[i];
        if (blancas ? p <= 0 : p >= 0) continue;
        if (p == 1 || p == -1) {
            // Pawns attack their two forward diagonals, whatever stands there.
            const int fila = i / 8 + p;
            const int col = i % 8;
            if (fila < 0 || fila > 7) continue;
            // The column tests prevent a wrap round the edge: a white pawn on 31 (column 7) would
            // otherwise seem to attack 40, which is column 0 two ranks up.
            if (col + 1 <= 7 && i + 8 * p + 1 == casilla) return true;
            if (col - 1 >= 0 && i + 8 * p - 1 == casilla) return true;
            continue;
        }
        // Passing false ends the recursion: with true, gen_moves would test castling and king
        // safety, and both come back here.
        const lista_movs destinos = gen_moves(board, i, false);
        if (std::find(destinos.begin(), destinos.end(), casilla) != destinos.end()) return true;
    }
    return false;
}

// Scans for the king only when the remembered square no longer holds it, which happens whenever a
// king move is being tried or has just been unmade.
bool jaque(tablero& board, bool blancas) {
    if (blancas) {
        if (board[rbla] != rey) {
            int k = 0;
            while (k < 64 && board[k] != rey)
                ++k;
            if (k == 64) return false;  // no white king on the board
            rbla = k;
        }
        return ataca(false, rbla, board);
    }
    if (board[rneg] != -rey) {
        int k = 63;
        while (k >= 0 && board[k] != -rey)
            --k;
        if (k < 0) return false;  // no black king on the board
        rneg = k;
    }
    return ataca(true, rneg, board);
}

// Stops at the first piece that has a legal move. A side without pieces also gives true, and the
// turn byte is not consulted.
bool no_moves(tablero& board, bool blancas) {
    if (blancas) {
        for (int q = 0; q < 64; ++q) {
            if (board[q] > 0 && !gen_moves(board, q, true).empty()) return false;
        }
    } else {
        for (int q = 63; q >= 0; --q) {
            if (board[q] < 0 && !gen_moves(board, q, true).empty()) return false;
        }
    }
    return true;
}

// Having no move while in check is mate, so that case gives false.
bool ahogado(tablero& board, bool blancas) {
    if (!no_moves(board, blancas)) return false;
    return !jaque(board, blancas);
}

// Takes origin * 100 + destination, so 1127 is 11 to 27, and castling is the king's own move. A
// promotion such as 25563 yields origin 255 and is refused before it can index past the squares.
// The piece's colour is not compared with the turn.
bool correct_move(tablero& board, int move) {
    const int fr = move / factor_origen;
    const int to = move % factor_origen;
    if (move < 0 || fr > 63) return false;  // not a plain move of this board
    const lista_movs destinos = gen_moves(board, fr, true);
    return std::find(destinos.begin(), destinos.end(), to) != destinos.end();
}

namespace {

// Slider directions as column and rank steps; bishops use 0..3, rooks 4..7, queens all.
constexpr int recorrei[8] = {1, 1, -1, -1, 0, 0, -1, 1};
// The order of these pairs fixes the order of the generated moves. Index 1 steps one column up and
// one rank down, a change of 1 - 8 = -7 squares.
constexpr int recorrej[8] = {1, -1, 1, -1, 1, -1, 0, 0};

// Knight jumps as column and rank steps, in generation order.
constexpr int salto_col[8] = {2, 2, 1, 1, -1, -1, -2, -2};
constexpr int salto_fil[8] = {1, -1, -2, 2, -2, 2, 1, -1};

// Promotion piece types in generation order.
constexpr int promociones[4] = {caballo, alfil, torre, dama};

// Column and rank are tested apart because a square number hides a step over the side edge: 7 + 1
// = 8 is a valid square, but on the next rank.
bool en_tablero(int col, int fil) {
    return col >= 0 && col <= 7 && fil >= 0 && fil <= 7;
}

// True if the square may be entered by a piece whose sign is signo (empty or enemy).
bool entrable(const tablero& board, int casilla, int signo) {
    // The sign of a piece is its colour, so the product is positive only for an own piece: -4 * 1
    // passes, 4 * 1 does not.
    return board[casilla] * signo <= 0;
}

void genera_deslizador(const tablero& board, int from, int signo, int primera, int ultima, lista_movs& r) {
    const int col = from % 8, fil = from / 8;
    for (int d = primera; d <= ultima; ++d) {
        for (int dist = 1;; ++dist) {
            const int c = col + dist * recorrei[d], f = fil + dist * recorrej[d];
            if (!en_tablero(c, f)) break;
            const int destino = f * 8 + c;
            // An own piece ends the ray before its square is added and an enemy piece after it, so
            // these two tests must stay on either side of the push.
            if (board[destino] * signo > 0) break;
            r.push_back(destino);
            if (board[destino] != 0) break;
        }
    }
}

void genera_caballo(const tablero& board, int from, int signo, lista_movs& r) {
    const int col = from % 8, fil = from / 8;
    for (int s = 0; s < 8; ++s) {
        const int c = col + salto_col[s], f = fil + salto_fil[s];
        if (en_tablero(c, f) && entrable(board, f * 8 + c, signo)) r.push_back(f * 8 + c);
    }
}

// Steps onto attacked squares are included; filtra_ilegales drops them later, while ataca needs
// them to see what a king guards.
void genera_rey(const tablero& board, int from, int signo, lista_movs& r) {
    const int col = from % 8, fil = from / 8;
    for (int dc = -1; dc <= 1; ++dc) {
        for (int df = -1; df <= 1; ++df) {
            if (dc == 0 && df == 0) continue;
            const int c = col + dc, f = fil + df;
            if (en_tablero(c, f) && entrable(board, f * 8 + c, signo)) r.push_back(f * 8 + c);
        }
    }
}

// Each destination becomes four codes, for example 5 * 10000 + 63 = 50063 for a queen on 63.
void agrega_promociones(int to, lista_movs& r) {
    for (int t : promociones)
        r.push_back(t * factor_promocion + to);
}

// Pawn of colour signo (+1 White, -1 Black); "adelante" is +8 for White, -8 for Black.
void genera_peon(const tablero& board, int from, int signo, lista_movs& r) {
    const int col = from % 8, fil = from / 8;
    const int adelante = 8 * signo;
    const int fila_inicial = signo > 0 ? 1 : 6;
    const int fila_al_paso = signo > 0 ? 4 : 3;
    // Without this return the reads ahead would leave the squares: from 60 a white pawn would look
    // at index 68.
    if (signo > 0 ? fil == 7 : fil == 0) return;  // no pawn stands on its far rank
    const bool promociona = signo > 0 ? fil >= 6 : fil <= 1;
    // Diagonals in generation order: toward the h-file side first for White (+9), -7 for Black.
    const int diag_derecha = adelante + 1;    // column + 1
    const int diag_izquierda = adelante - 1;  // column - 1
    // The column is tested before the board is read; a white pawn on 55 (column 7) would otherwise
    // read index 64.
    const bool enemigo_derecha = col <= 6 && board[from + diag_derecha] * signo < 0;
    const bool enemigo_izquierda = col >= 1 && board[from + diag_izquierda] * signo < 0;
    if (promociona) {
        if (board[from + adelante] == 0) agrega_promociones(from + adelante, r);
        if (enemigo_derecha) agrega_promociones(from + diag_derecha, r);
        if (enemigo_izquierda) agrega_promociones(from + diag_izquierda, r);
        return;
    }
    if (board[from + adelante] == 0) {
        r.push_back(from + adelante);
        // Nested in the single step, so a piece directly in front blocks the double step as well.
        if (fil == fila_inicial && board[from + 2 * adelante] == 0) r.push_back(from + 2 * adelante);
    }
    // The rank test keeps a pawn from taking its own side's en passant square: after 11 to 27 the
    // square is 19, which a white pawn on 10 would also reach with +9.
    if (col <= 6 && (enemigo_derecha || (fil == fila_al_paso && from + diag_derecha == board[al_paso]))) {
        r.push_back(from + diag_derecha);
    }
    if (col >= 1 && (enemigo_izquierda || (fil == fila_al_paso && from + diag_izquierda == board[al_paso]))) {
        r.push_back(from + diag_izquierda);
    }
}

// Castling codes of the king on from, appended in the order 1, 5, 57, 61.
void genera_enroques(tablero& board, int from, lista_movs& r) {
    const int p = board[from];
    // Only the king's present square and the crossed square 2 are tested for attack. The landing
    // square 1 is left to filtra_ilegales, which gen_moves runs afterwards.
    if (board[enroque_corto_blancas] == 1 && board[1] == 0 && board[2] == 0 && p == rey &&
        !ataca(false, 2, board) && !jaque(board, true)) {
        r.push_back(1);
    }
    // Square 6 must be empty for the rook but may be attacked, since the king goes from 3 over 4
    // to 5.
    if (board[enroque_largo_blancas] == 1 && board[4] == 0 && board[5] == 0 && board[6] == 0 && p == rey &&
        !ataca(false, 4, board) && !jaque(board, true)) {
        r.push_back(5);
    }
    if (board[enroque_corto_negras] == 1 && board[57] == 0 && board[58] == 0 && p == -rey &&
        !ataca(true, 58, board) && !jaque(board, false)) {
        r.push_back(57);
    }
    if (board[enroque_largo_negras] == 1 && board[60] == 0 && board[61] == 0 && board[62] == 0 && p == -rey &&
        !ataca(true, 60, board) && !jaque(board, false)) {
        r.push_back(61);
    }
}

// Removes the codes that leave the mover's own king attacked, keeping the order of the rest.
void filtra_ilegales(tablero& board, int from, lista_movs& r) {
    const bool blancas = board[from] > 0;
    array_final registro = estado_previo(board);
    int quedan = 0;
    for (int i = 0; i < r.size(); ++i) {
        const int code = r[i];
        const int move = from * factor_origen + code;
        // The piece on the destination must be saved before makemove replaces it. The remainder
        // drops the promotion part, so 20063 gives 63.
        registro[7] = board[code % factor_origen];
        makemove(move, board, false);
        const bool atacado = jaque(board, blancas);
        unmakemove(move, board, registro, false);
        // Kept codes are packed to the front in place; quedan never passes i, so no unread code is
        // overwritten.
        if (!atacado) r[quedan++] = code;
    }
    r.n = quedan;
}

}  // namespace

// Returns codes without the origin. An empty square gives an empty list, and siguente adds
// castling and the king safety filter.
lista_movs gen_moves(tablero& board, int from, bool siguente) {
    lista_movs resultado;
    const int p = board[from];
    const int signo = p > 0 ? 1 : -1;
    switch (p > 0 ? p : -p) {
        case alfil:
            genera_deslizador(board, from, signo, 0, 3, resultado);
            break;
        case torre:
            genera_deslizador(board, from, signo, 4, 7, resultado);
            break;
        case dama:
            genera_deslizador(board, from, signo, 0, 7, resultado);
            break;
        case caballo:
            genera_caballo(board, from, signo, resultado);
            break;
        case peon:
            genera_peon(board, from, signo, resultado);
            break;
        case rey:
            genera_rey(board, from, signo, resultado);
            break;
        default:
            return resultado;
    }
    if (!siguente) return resultado;
    if (p == rey || p == -rey) genera_enroques(board, from, resultado);
    // Runs after castling is added, so a castling that lands on an attacked square is removed too.
    filtra_ilegales(board, from, resultado);
    return resultado;
}

// Keeps the promotions, the moves onto an occupied square and the moves that check the enemy king,
// in the order gen_moves gave them.
lista_movs gen_caps(tablero& board, int from, bool siguente) {
    lista_movs resultado = gen_moves(board, from, siguente);
    const bool blancas = board[from] > 0;
    array_final registro = estado_previo(board);
    int quedan = 0;
    for (int i = 0; i < resultado.size(); ++i) {
        const int code = resultado[i];
        bool tactica = code > factor_promocion || board[code % factor_origen] != 0;
        if (!tactica) {
            // A quiet move stays only if it gives check.
            const int move = from * factor_origen + code;
            registro[7] = 0;
            makemove(move, board, false);
            tactica = jaque(board, !blancas);
            unmakemove(move, board, registro, false);
        }
        if (tactica) resultado[quedan++] = code;
    }
    resultado.n = quedan;
    return resultado;
}

lista_movs gen_all_moves(tablero& board, bool blancas, bool capturas) {
    lista_movs all_moves;
    for (int q = 0; q < 64; ++q) {
        if (blancas ? board[q] <= 0 : board[q] >= 0) continue;
        const lista_movs codes = capturas ? gen_caps(board, q, true) : gen_moves(board, q, true);
        // Adding the origin completes the code: 55 * 100 + 20063 = 25563.
        for (int code : codes)
            all_moves.push_back(q * factor_origen + code);
    }
    return all_moves;
}

}  // namespace plano
