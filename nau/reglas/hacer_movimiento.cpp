// Make and unmake: playing a move on a board in place and taking it back exactly.
#include "hacer_movimiento.h"

#include <cassert>

#include "claves.h"

namespace {

// What makemove without key update hands to makemove_con: nothing is followed.
struct sin_seguimiento {
    void quita(int, int) {}
    void pon(int, int) {}
    void turno(std::int8_t) {}
};

// Key rows of the pawns that en passant removes and a promotion turns back into.
constexpr int fila_peon_blanco = fila_clave(peon);
constexpr int fila_peon_negro = fila_clave(-peon);

// In builds with the consistency checks, the incrementally kept key must match a full recount.
void comprueba_key([[maybe_unused]] const tablero& board) {
    assert(position_key == calcula_key(board));
}

// In builds with the consistency checks, a move played or taken back leaves a board the rules can play.
void comprueba_tablero([[maybe_unused]] const tablero& board) {
    assert(tablero_bien_formado(board));
}

}  // namespace

array_final estado_previo(const tablero& board) {
    array_final registro{};
    for (int i = 0; i < 7; ++i)
        registro[i] = board[enroque_corto_blancas + i];
    return registro;
}

void makemove(int move, tablero& board, bool actualiza_key) {
    if (actualiza_key) {
        sigue_clave sigue{position_key};
        makemove_con(move, board, sigue);
        comprueba_key(board);
    } else {
        sin_seguimiento nada;
        makemove_con(move, board, nada);
    }
    comprueba_tablero(board);
}

void unmakemove(int move, tablero& board, const array_final& registro, bool actualiza_key) {
    // 1. Restore the state bytes.
#pragma GCC unroll 7
    for (int i = 0; i < 7; ++i)
        board[enroque_corto_blancas + i] = static_cast<std::int8_t>(registro[i]);

    // 2. Decode.
    const bool promocion = move > factor_promocion;
    move = move % factor_promocion;
    const int fr = move / factor_origen;
    const int to = move % factor_origen;
    const int q = board[to];
    const int c = registro[7];
    std::uint64_t key = 0;

    // 3. Key for the mover (a promoted piece turns back into a pawn) and the captured piece.
    if (actualiza_key) {
        key ^= zobrist[fila_clave(q)][to];
        if (promocion) {
            key ^= zobrist[q >= 1 ? fila_peon_blanco : fila_peon_negro][fr];
        } else {
            key ^= zobrist[fila_clave(q)][fr];
        }
        if (c != 0) key ^= zobrist[fila_clave(c)][to];
    }

    // 4. Castling rook goes back.
    int codigo_torre, desde, hasta;
    if ((q == rey || q == -rey) && torre_de_enroque(move, codigo_torre, desde, hasta) &&
        q == (codigo_torre > 0 ? rey : -rey)) {
        board[desde] = board[hasta];
        board[hasta] = 0;
        if (actualiza_key)
            key ^= zobrist[fila_clave(codigo_torre)][desde] ^ zobrist[fila_clave(codigo_torre)][hasta];
    }

    // 5. Pieces.
    if (promocion) {
        board[to] = static_cast<std::int8_t>(c);
        board[fr] = static_cast<std::int8_t>(to / 8 == 0 ? -1 : 1);
    } else if ((q == peon || q == -peon) && to == board[al_paso]) {
        if (q == 1) {
            board[to - 8] = -1;
            if (actualiza_key) key ^= zobrist[fila_peon_negro][to - 8];
        } else {
            board[to + 8] = 1;
            if (actualiza_key) key ^= zobrist[fila_peon_blanco][to + 8];
        }
        board[fr] = static_cast<std::int8_t>(q);
        board[to] = 0;
    } else {
        board[fr] = static_cast<std::int8_t>(q);
        board[to] = static_cast<std::int8_t>(c);
    }

    // 6. Side key term, from the restored side byte.
    if (actualiza_key) {
        position_key ^= key ^ cambio_de_turno(board[turno]);
        comprueba_key(board);
    }
    comprueba_tablero(board);
}
