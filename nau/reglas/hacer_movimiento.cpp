// Make and unmake: playing a move on a board in place and taking it back exactly.
#include "hacer_movimiento.h"

#include <cassert>

#include "claves.h"

namespace {

// Key rows of the pawns and rooks that castling and en passant move besides the mover.
constexpr int fila_peon_blanco = 0;
constexpr int fila_torre_blanca = 3;
constexpr int fila_peon_negro = 6;
constexpr int fila_torre_negra = 9;

// The home squares of the kings and rooks, as a bit mask: h1, e1, a1, h8, e8, a8.
constexpr std::uint64_t casillas_de_enroque = (std::uint64_t{1} << 0) | (std::uint64_t{1} << 3) |
                                              (std::uint64_t{1} << 7) | (std::uint64_t{1} << 56) |
                                              (std::uint64_t{1} << 59) | (std::uint64_t{1} << 63);

// Side-change term of the key: XOR 1 when the new side byte is 0, then XOR the byte itself.
std::uint64_t cambio_de_turno(std::int8_t nuevo_turno) {
    std::uint64_t cambio = nuevo_turno == 0 ? 1 : 0;
    return cambio ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(nuevo_turno));
}

// Rook squares (from, to) of a castling move, or false for any other move number.
bool torre_de_enroque(int move, int& desde, int& hasta, int& fila) {
    switch (move) {
        case enroque_corto_blanco:
            desde = 0, hasta = 2, fila = fila_torre_blanca;
            return true;
        case enroque_largo_blanco:
            desde = 7, hasta = 4, fila = fila_torre_blanca;
            return true;
        case enroque_corto_negro:
            desde = 56, hasta = 58, fila = fila_torre_negra;
            return true;
        case enroque_largo_negro:
            desde = 63, hasta = 60, fila = fila_torre_negra;
            return true;
        default:
            return false;
    }
}

// In builds with the consistency checks, the incrementally kept key must match a full recount.
void comprueba_key([[maybe_unused]] const tablero& board) {
    assert(position_key == calcula_key(board));
}

}  // namespace

array_final estado_previo(const tablero& board) {
    array_final registro{};
    for (int i = 0; i < 7; ++i)
        registro[i] = board[enroque_corto_blancas + i];
    return registro;
}

void makemove(int move, tablero& b, bool actualiza_key) {
    // 1. Decode.
    int promote = 0;
    if (move > factor_promocion) {
        promote = move / factor_promocion;
        move = move % factor_promocion;
    }
    const int fr = move / factor_origen;
    const int to = move % factor_origen;
    const int p = b[fr];
    const int c = b[to];
    std::uint64_t key = 0;

    // 2. Key for the mover, its new form and the captured piece.
    if (actualiza_key) {
        key ^= zobrist[fila_clave(p)][fr];
        key ^= zobrist[promote != 0 ? fila_clave(p > 0 ? promote : -promote) : fila_clave(p)][to];
        if (c != 0) key ^= zobrist[fila_clave(c)][to];
    }

    // 3. Castling rook moves with the king.
    int desde, hasta, fila;
    if ((p == rey || p == -rey) && torre_de_enroque(move, desde, hasta, fila)) {
        b[hasta] = b[desde];
        b[desde] = 0;
        if (actualiza_key) key ^= zobrist[fila][desde] ^ zobrist[fila][hasta];
    }

    // 4. Half-move counter: a capture or pawn move resets it.
    if (c != 0 || (p == peon || p == -peon)) {
        b[contador_50] = 0;
    } else {
        b[contador_50] = static_cast<std::int8_t>(b[contador_50] + 1);
    }

    // 5. Castling rights are lost when a king or rook leaves home or an enemy lands on the rook's square;
    // moves that touch none of those six squares are let through at once.
    if (((casillas_de_enroque >> fr) | (casillas_de_enroque >> to)) & 1) {
        if (fr == 0 || fr == 3 || (to == 0 && p < 0)) b[enroque_corto_blancas] = 0;
        if (fr == 7 || fr == 3 || (to == 7 && p < 0)) b[enroque_largo_blancas] = 0;
        if (fr == 56 || fr == 59 || (to == 56 && p > 0)) b[enroque_corto_negras] = 0;
        if (fr == 63 || fr == 59 || (to == 63 && p > 0)) b[enroque_largo_negras] = 0;
    }

    // 6. En-passant capture removes the pawn beside the destination.
    if ((p == peon || p == -peon) && to == b[al_paso]) {
        if (p == 1) {
            b[to - 8] = 0;
            if (actualiza_key) key ^= zobrist[fila_peon_negro][to - 8];
        } else {
            b[to + 8] = 0;
            if (actualiza_key) key ^= zobrist[fila_peon_blanco][to + 8];
        }
    }

    // 7. En-passant byte: the skipped square after a two-square advance, otherwise none.
    if ((p == peon || p == -peon) && to / 8 == fr / 8 + 2 * p) {
        b[al_paso] = static_cast<std::int8_t>(fr + 8 * p);
    } else {
        b[al_paso] = -1;
    }

    // 8. Piece.
    b[to] = static_cast<std::int8_t>(promote != 0 ? p * promote : p);
    b[fr] = 0;

    // 9 and 10. Side to move, and its key term.
    b[turno] = static_cast<std::int8_t>(1 - b[turno]);
    if (actualiza_key) {
        position_key ^= key ^ cambio_de_turno(b[turno]);
        comprueba_key(b);
    }
}

void unmakemove(int move, tablero& b, const array_final& registro, bool actualiza_key) {
    // 1. Restore the state bytes.
#pragma GCC unroll 7
    for (int i = 0; i < 7; ++i)
        b[enroque_corto_blancas + i] = static_cast<std::int8_t>(registro[i]);

    // 2. Decode.
    const bool promocion = move > factor_promocion;
    move = move % factor_promocion;
    const int fr = move / factor_origen;
    const int to = move % factor_origen;
    const int q = b[to];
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
    int desde, hasta, fila;
    if ((q == rey || q == -rey) && torre_de_enroque(move, desde, hasta, fila) &&
        q == (fila == fila_torre_blanca ? rey : -rey)) {
        b[desde] = b[hasta];
        b[hasta] = 0;
        if (actualiza_key) key ^= zobrist[fila][desde] ^ zobrist[fila][hasta];
    }

    // 5. Pieces.
    if (promocion) {
        b[to] = static_cast<std::int8_t>(c);
        b[fr] = static_cast<std::int8_t>(to / 8 == 0 ? -1 : 1);
    } else if ((q == peon || q == -peon) && to == b[al_paso]) {
        if (q == 1) {
            b[to - 8] = -1;
            if (actualiza_key) key ^= zobrist[fila_peon_negro][to - 8];
        } else {
            b[to + 8] = 1;
            if (actualiza_key) key ^= zobrist[fila_peon_blanco][to + 8];
        }
        b[fr] = static_cast<std::int8_t>(q);
        b[to] = 0;
    } else {
        b[fr] = static_cast<std::int8_t>(q);
        b[to] = static_cast<std::int8_t>(c);
    }

    // 6. Side key term, from the restored side byte.
    if (actualiza_key) {
        position_key ^= key ^ cambio_de_turno(b[turno]);
        comprueba_key(b);
    }
}
