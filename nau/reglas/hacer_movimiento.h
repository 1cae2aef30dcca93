// Make and unmake: playing a move on a board in place and taking it back exactly.
#pragma once

#include <array>
#include <cstdint>

#include "claves.h"
#include "tablero.h"

// Undo record: bytes 64..70 before the move, then the piece that stood on the destination.
using array_final = std::array<int, 8>;

// Undo record of board with elements 0..6 filled and element 7 still 0.
array_final estado_previo(const tablero& board);

// Plays a generated move on board; with actualiza_key, keeps position_key equal to calcula_key(board).
void makemove(int move, tablero& board, bool actualiza_key);

// The home squares of the kings and rooks, as a bit mask: h1, e1, a1, h8, e8, a8.
constexpr std::uint64_t casillas_de_enroque = (std::uint64_t{1} << 0) | (std::uint64_t{1} << 3) |
                                              (std::uint64_t{1} << 7) | (std::uint64_t{1} << 56) |
                                              (std::uint64_t{1} << 59) | (std::uint64_t{1} << 63);

// Rook code and squares (from, to) of a castling move, or false for any other move number.
constexpr bool torre_de_enroque(int move, int& codigo, int& desde, int& hasta) {
    switch (move) {
        case enroque_corto_blanco:
            codigo = torre, desde = 0, hasta = 2;
            return true;
        case enroque_largo_blanco:
            codigo = torre, desde = 7, hasta = 4;
            return true;
        case enroque_corto_negro:
            codigo = -torre, desde = 56, hasta = 58;
            return true;
        case enroque_largo_negro:
            codigo = -torre, desde = 63, hasta = 60;
            return true;
        default:
            return false;
    }
}

// True when a pawn p arriving on to takes en passant on board.
constexpr bool toma_al_paso(int p, int to, const tablero& board) {
    return (p == peon || p == -peon) && to == board[al_paso];
}

// True when move, of piece p, also moves a piece besides the mover and what stands on its destination:
// castling's rook, or the pawn taken en passant.
constexpr bool mueve_otra_pieza(int move, int p, const tablero& board) {
    int codigo, desde, hasta;
    if (p == rey || p == -rey) return torre_de_enroque(move, codigo, desde, hasta);
    return toma_al_paso(p, destino_de(move), board);
}

// Half-move counter after a move of piece p onto a square holding c, from antes: a capture or a pawn
// move resets it; it stops at the byte's top instead of wrapping in endless shuffles.
constexpr int contador_50_tras(int p, int c, int antes) {
    return c != 0 || p == peon || p == -peon ? 0 : antes + (antes < tope_contador_50);
}

// Side-change term of the key: XOR 1 when the new side byte is 0, then XOR the byte itself.
constexpr std::uint64_t cambio_de_turno(std::int8_t nuevo_turno) {
    const std::uint64_t cambio = nuevo_turno == 0 ? 1 : 0;
    return cambio ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(nuevo_turno));
}

// makemove's work with the key's share handed to sigue: sigue.quita(s, codigo) for every piece code
// that leaves square s, sigue.pon(s, codigo) for every one that arrives, and sigue.turno(byte) with the
// new side byte. Castling moves the rook's code and en passant removes a pawn's, whatever stands there.
template <typename S>
[[gnu::always_inline]] inline void makemove_con(int move, tablero& board, S& sigue) {
    // 1. Decode.
    int promote = 0;
    if (move > factor_promocion) {
        promote = move / factor_promocion;
        move = move % factor_promocion;
    }
    const int fr = move / factor_origen;
    const int to = move % factor_origen;
    const int p = board[fr];
    const int c = board[to];
    const int llega = promote != 0 ? (p > 0 ? promote : -promote) : p;

    // 2. The mover leaves, the captured piece goes, the mover arrives in its new form.
    sigue.quita(fr, p);
    if (c != 0) sigue.quita(to, c);
    sigue.pon(to, llega);

    // 3. Castling rook moves with the king.
    int codigo_torre, desde, hasta;
    if ((p == rey || p == -rey) && torre_de_enroque(move, codigo_torre, desde, hasta)) {
        board[hasta] = board[desde];
        board[desde] = 0;
        sigue.quita(desde, codigo_torre);
        sigue.pon(hasta, codigo_torre);
    }

    // 4. Half-move counter.
    board[contador_50] = static_cast<std::int8_t>(contador_50_tras(p, c, board[contador_50]));

    // 5. Castling rights are lost when a king or rook leaves home or an enemy lands on the rook's square;
    // moves that touch none of those six squares are let through at once.
    if (((casillas_de_enroque >> fr) | (casillas_de_enroque >> to)) & 1) {
        if (fr == 0 || fr == 3 || (to == 0 && p < 0)) board[enroque_corto_blancas] = 0;
        if (fr == 7 || fr == 3 || (to == 7 && p < 0)) board[enroque_largo_blancas] = 0;
        if (fr == 56 || fr == 59 || (to == 56 && p > 0)) board[enroque_corto_negras] = 0;
        if (fr == 63 || fr == 59 || (to == 63 && p > 0)) board[enroque_largo_negras] = 0;
    }

    // 6. En-passant capture removes the pawn beside the destination.
    if (toma_al_paso(p, to, board)) {
        const int tomado = p == peon ? to - 8 : to + 8;
        board[tomado] = 0;
        sigue.quita(tomado, -p);
    }

    // 7. En-passant byte: the skipped square after a two-square advance, otherwise none.
    const bool es_peon = p == peon || p == -peon;
    board[al_paso] = static_cast<std::int8_t>(es_peon && to / 8 == fr / 8 + 2 * p ? fr + 8 * p : -1);

    // 8. Piece.
    board[to] = static_cast<std::int8_t>(llega);
    board[fr] = 0;

    // 9. Side to move.
    board[turno] = static_cast<std::int8_t>(1 - board[turno]);
    sigue.turno(board[turno]);
}

// What makemove with key update hands to makemove_con: the piece and side terms of the key.
struct sigue_clave {
    std::uint64_t& clave;
    void quita(int s, int codigo) { clave ^= zobrist[fila_clave(codigo)][s]; }
    void pon(int s, int codigo) { clave ^= zobrist[fila_clave(codigo)][s]; }
    void turno(std::int8_t nuevo) { clave ^= cambio_de_turno(nuevo); }
};

// Takes back makemove(move, board, actualiza_key) using the record filled before it. Generation takes
// back its trial moves with it; the search restores a copy of the board instead, and the form with
// actualiza_key is the plain definition that the tests and the plain reference engine use.
void unmakemove(int move, tablero& board, const array_final& registro, bool actualiza_key);
