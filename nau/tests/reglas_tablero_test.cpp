// Board encoding, position keys, and make/unmake.
#include <gtest/gtest.h>

#include "coordenadas.h"
#include "fen.h"
#include "reglas_ayuda.h"

namespace {

TEST(nau_reglas_tablero, inicialize_board_lo_sobrescribe_todo) {
    tablero b;
    // Filling the board with -7, which is no piece code, makes a byte that inicialize_board skips
    // fail the whole-array comparison instead of passing by luck as zero.
    b.fill(-7);
    inicialize_board(b);
    EXPECT_EQ(b, inicial);
    EXPECT_EQ(b[3], 6);
    EXPECT_EQ(b[59], -6);
    EXPECT_EQ(b[turno], 1);
    EXPECT_EQ(b[al_paso], -4);
    EXPECT_EQ(b[contador_50], 0);
}

TEST(nau_reglas_tablero, codificacion_de_jugadas) {
    EXPECT_EQ(11 * factor_origen + 27, 1127);  // e2-e4
    EXPECT_EQ(1 * factor_origen + 18, 118);    // g1-f3
    EXPECT_EQ(0 * factor_origen + 8, 8);       // h1-h2 has no hundreds
    struct caso {
        int move, promote, fr, to;
    };
    // Read the code in decimal from the right: two digits of destination, two of origin, then the
    // promotion piece. The first case is 55563, so promotion 5, origin 55, destination 63; 5957
    // has no fifth digit and gives promotion 0.
    for (const caso& c : {caso{5 * 10000 + 55 * 100 + 63, 5, 55, 63}, caso{2 * 10000 + 8 * 100 + 0, 2, 8, 0},
                          caso{5957, 0, 59, 57}, caso{6363, 0, 63, 63}, caso{8, 0, 0, 8}}) {
        EXPECT_EQ(promocion_de(c.move), c.promote) << c.move;
        EXPECT_EQ(origen_de(c.move), c.fr) << c.move;
        EXPECT_EQ(destino_de(c.move), c.to) << c.move;
    }
    EXPECT_EQ(promocion_de(10000), 0);  // 10000 or less never carries a promotion
    // A destination code plus its origin is the full move.
    EXPECT_EQ(55 * factor_origen + (2 * 10000 + 63), 2 * 10000 + 55 * 100 + 63);
}

// Coordinate text both ways: squares by name, the promotion letter in either case, and every malformed
// text refused (whether a position allows the move is not this notation's concern).
TEST(nau_reglas_tablero, coordenadas_en_los_dos_sentidos) {
    EXPECT_EQ(nombre_de_casilla(0), "h1");
    EXPECT_EQ(nombre_de_casilla(63), "a8");
    struct caso {
        const char* texto;
        int move;  // sin_jugada when refused
    };
    // Squares count from h1 = 0 towards the a-file and then up the ranks, so e2 is 8 + 3 = 11 and
    // a7 is 48 + 7 = 55. Castling is written as the king's own step, e1g1, from 3 to 1.
    for (const caso& c : {caso{"e2e4", 11 * factor_origen + 27}, caso{"e1g1", 3 * factor_origen + 1},
                          caso{"a7a8q", 5 * factor_promocion + 55 * factor_origen + 63},
                          caso{"b2b1N", 2 * factor_promocion + 14 * factor_origen + 6},
                          caso{"e7e8k", sin_jugada}, caso{"e7e8p", sin_jugada}, caso{"e7e8 ", sin_jugada},
                          caso{"e7e8qq", sin_jugada}, caso{"e2e", sin_jugada}, caso{"i2e4", sin_jugada},
                          caso{"E2E4", sin_jugada}, caso{"e9e4", sin_jugada}, caso{"", sin_jugada}}) {
        EXPECT_EQ(lee_coordenadas(c.texto), c.move) << c.texto;
        // The test for sin_jugada has to come first: some refused texts are shorter than four
        // characters, and index 4 would lie past their end. For "e2e4" it reads the terminating
        // zero. The capital N is left out because the writer gives the letter back in lower case.
        if (c.move != sin_jugada && c.texto[4] != 'N') {
            EXPECT_EQ(coordenadas_de(c.move), c.texto);
        }
    }
    // The explicit length of 5 keeps the zero byte inside the string. Without it the text would
    // end at "e7e8", which has the form of an ordinary move.
    EXPECT_EQ(lee_coordenadas(std::string("e7e8\0", 5)), sin_jugada);
    EXPECT_EQ(coordenadas_de(2 * factor_promocion + 14 * factor_origen + 6), "b2b1n");
}

TEST(nau_reglas_tablero, fen_llena_casillas_y_bytes_de_estado) {
    EXPECT_EQ(desde_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), [] {
        tablero b = inicial;
        // With "-" in the en passant field the reader stores -1, while the starting board holds
        // -4, so that byte is changed before the two are compared.
        b[al_paso] = -1;
        return b;
    }());
    // One right is given to each side, on opposite wings, so that a reader mixing up sides or
    // wings fails.
    const tablero b = desde_fen("4k3/8/8/3pP3/8/8/8/R3K3 w Qk d6 17 40");
    EXPECT_EQ(b[7], 4);  // a1
    EXPECT_EQ(b[3], 6);  // e1
    EXPECT_EQ(b[59], -6);
    EXPECT_EQ(b[35], 1);   // e5
    EXPECT_EQ(b[36], -1);  // d5
    EXPECT_EQ(b[enroque_corto_blancas], 0);
    EXPECT_EQ(b[enroque_largo_blancas], 1);
    EXPECT_EQ(b[enroque_corto_negras], 1);
    EXPECT_EQ(b[enroque_largo_negras], 0);
    EXPECT_EQ(b[turno], 1);
    EXPECT_EQ(b[al_paso], 44);  // d6
    EXPECT_EQ(b[contador_50], 17);
}

// Modular inverse of an odd number modulo 2^64 (Newton's iteration).
std::uint64_t inverso(std::uint64_t a) {
    std::uint64_t x = a;
    // For odd a, a * a is 1 modulo 8, so x = a is already right in its lowest 3 bits. Each round
    // doubles that: 6, 12, 24, 48, 96, so five rounds cover 64 bits and the sixth changes nothing.
    // An even a has no inverse.
    for (int i = 0; i < 6; ++i)
        x *= 2 - a * x;
    return x;
}

TEST(nau_reglas_claves, generador_y_tabla_fijos) {
    seed = 0;
    EXPECT_EQ(lngrand(), 4578531u);
    EXPECT_EQ(lngrand(), 4578531ull * 264142151ull + 4578531ull);
    // The one value that the reduction modulo 2^64 - 1 changes becomes 0.
    seed = (~std::uint64_t{0} - 4578531ull) * inverso(264142151ull);
    // The seed was solved backwards, with wrapping 64-bit arithmetic, so that multiplying by
    // 264142151 and adding 4578531 gives exactly 2^64 - 1, which the reduction turns into 0.
    EXPECT_EQ(lngrand(), 0u);

    prepara_claves();
    EXPECT_EQ(zobrist[0][0], 4578531u);
    EXPECT_EQ(zobrist[0][1], 4578531ull * 264142151ull + 4578531ull);
    std::uint64_t copia[12][64];
    std::copy(&zobrist[0][0], &zobrist[0][0] + 768, &copia[0][0]);
    const std::uint64_t key_inicial = calcula_key(inicial);
    // A second call has to reproduce the table exactly, since keys computed before it must still
    // match those computed after it.
    prepara_claves();
    EXPECT_TRUE(std::equal(&zobrist[0][0], &zobrist[0][0] + 768, &copia[0][0]));
    EXPECT_EQ(calcula_key(inicial), key_inicial);
    // The last entry is the 768th value drawn.
    seed = 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 768; ++i)
        v = lngrand();
    EXPECT_EQ(zobrist[11][63], v);
}

TEST(nau_reglas_claves, la_clave_cubre_solo_piezas_y_turno) {
    prepara_claves();
    const std::uint64_t k = calcula_key(inicial);
    for (int byte : {enroque_corto_blancas, enroque_largo_blancas, enroque_corto_negras, enroque_largo_negras,
                     al_paso, contador_50}) {
        tablero b = inicial;
        // Zero becomes 33 and anything else becomes 0, so the byte really changes in each round.
        // Positions that differ only in castling rights, en passant square or move counter
        // therefore share one key, and code that looks things up by key cannot tell them apart.
        b[byte] = static_cast<std::int8_t>(b[byte] == 0 ? 33 : 0);
        EXPECT_EQ(calcula_key(b), k) << byte;
    }
    tablero negro = inicial;
    negro[turno] = 0;
    EXPECT_EQ(calcula_key(negro) ^ k, 1u);
    tablero vacio{};
    vacio[turno] = 1;
    EXPECT_EQ(calcula_key(vacio), 0u);  // 1 XOR side 1
    vacio[3] = 6;
    vacio[59] = -6;
    // A white king (6) uses row 5 and a black king (-6) row 11; the second index is the square
    // itself.
    EXPECT_EQ(calcula_key(vacio), zobrist[5][3] ^ zobrist[11][59]);
}

TEST(nau_reglas_claves, la_clave_incremental_sigue_a_hacer_y_deshacer) {
    prepara_claves();
    tablero b = inicial;
    position_key = calcula_key(b);
    const std::uint64_t k0 = position_key;
    const array_final r0 = estado_previo(b);
    makemove(1127, b, true);
    EXPECT_EQ(position_key, calcula_key(b));
    const std::uint64_t k1 = position_key;
    array_final r1 = estado_previo(b);
    // Slot 7 of the record holds the piece standing on the destination. It must be filled before
    // makemove, which overwrites that square. Unmaking then runs in reverse order, each move with
    // its own record.
    r1[7] = b[35];
    makemove(5135, b, true);
    EXPECT_EQ(position_key, calcula_key(b));
    unmakemove(5135, b, r1, true);
    EXPECT_EQ(position_key, k1);
    unmakemove(1127, b, r0, true);
    EXPECT_EQ(position_key, k0);
    EXPECT_EQ(b, inicial);
}

// Runs make then unmake of m on b, checking the board and key after both; returns the board after make.
tablero hace_y_deshace(tablero b, int m) {
    prepara_claves();
    // With true as last argument makemove and unmakemove update position_key from its current
    // value, so it has to match the board before the first call.
    position_key = calcula_key(b);
    const tablero antes = b;
    const std::uint64_t key_antes = position_key;
    array_final registro = estado_previo(b);
    registro[7] = b[destino_de(m)];
    makemove(m, b, true);
    EXPECT_EQ(position_key, calcula_key(b));
    const tablero despues = b;
    unmakemove(m, b, registro, true);
    EXPECT_EQ(b, antes);
    EXPECT_EQ(position_key, key_antes);
    return despues;
}

TEST(nau_reglas_hacer, el_enroque_mueve_la_torre_y_quita_los_derechos_blancos) {
    tablero b = inicial;
    // Squares 1 and 2 are g1 and f1, emptied for the king going from 3 to 1 and the rook from 0 to
    // 2.
    b[1] = b[2] = 0;
    const tablero d = hace_y_deshace(b, enroque_corto_blanco);
    EXPECT_EQ(d[1], 6);
    EXPECT_EQ(d[2], 4);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[3], 0);
    EXPECT_EQ(d[enroque_corto_blancas], 0);
    EXPECT_EQ(d[enroque_largo_blancas], 0);
    EXPECT_EQ(d[enroque_corto_negras], 1);
    EXPECT_EQ(d[enroque_largo_negras], 1);
    EXPECT_EQ(d[contador_50], 1);
    EXPECT_EQ(d[al_paso], -1);
    EXPECT_EQ(d[turno], 0);

    // The three other castlings move their rooks too.
    tablero todos = desde_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const tablero l = hace_y_deshace(todos, enroque_largo_blanco);
    EXPECT_EQ(l[5], 6);
    EXPECT_EQ(l[4], 4);
    EXPECT_EQ(l[7], 0);
    todos[turno] = 0;
    const tablero n = hace_y_deshace(todos, enroque_corto_negro);
    EXPECT_EQ(n[57], -6);
    EXPECT_EQ(n[58], -4);
    EXPECT_EQ(n[56], 0);
    EXPECT_EQ(n[enroque_corto_negras] + n[enroque_largo_negras], 0);
    EXPECT_EQ(n[enroque_corto_blancas] + n[enroque_largo_blancas], 2);
    const tablero nl = hace_y_deshace(todos, enroque_largo_negro);
    EXPECT_EQ(nl[61], -6);
    EXPECT_EQ(nl[60], -4);
    EXPECT_EQ(nl[63], 0);
}

TEST(nau_reglas_hacer, al_paso_se_marca_se_captura_y_se_restaura) {
    tablero b = inicial;
    b[28] = -1;  // black pawn on d4
    b[52] = 0;
    b[turno] = 1;
    b[contador_50] = 5;
    makemove(1127, b, false);
    // The marked square is the one the pawn jumped over, halfway between 11 and 27. The counter
    // falls from 5 to 0 because a pawn moved.
    EXPECT_EQ(b[al_paso], 19);
    EXPECT_EQ(b[contador_50], 0);
    // The black pawn goes from 28 to 19, but the pawn it takes stands on 27. The destination is
    // empty, so slot 7 of the record is 0 and unmakemove has to bring the captured pawn back by
    // another route.
    const tablero d = hace_y_deshace(b, 2819);
    EXPECT_EQ(d[27], 0);
    EXPECT_EQ(d[19], -1);
    EXPECT_EQ(d[28], 0);
    EXPECT_EQ(d[al_paso], -1);
    // After unmake (checked inside) the white pawn is back on 27, the black one on 28 and 19 is empty.
    EXPECT_EQ(b[27], 1);
    EXPECT_EQ(b[28], -1);
    EXPECT_EQ(b[19], 0);
}

TEST(nau_reglas_hacer, promociones_y_su_vuelta_atras) {
    // The code is 55463: the pawn on b7 takes the rook on a8 and becomes a queen. Undoing it must
    // put a pawn, not a queen, back on 54 and the rook back on 63. Taking that rook also costs
    // Black the long castling right.
    const tablero capt =
        hace_y_deshace(desde_fen("r3k3/1P6/8/8/8/8/8/4K3 w q - 3 1"), 5 * 10000 + 54 * 100 + 63);
    EXPECT_EQ(capt[63], 5);
    EXPECT_EQ(capt[54], 0);
    EXPECT_EQ(capt[enroque_largo_negras], 0);
    EXPECT_EQ(capt[contador_50], 0);
    const tablero negro =
        hace_y_deshace(desde_fen("4k3/8/8/8/8/8/7p/4K3 b - - 0 1"), 2 * 10000 + 8 * 100 + 0);
    // The move code carries the promotion piece without a sign, 2 in 20800; the side that moves
    // makes it -2 on the board.
    EXPECT_EQ(negro[0], -2);
    EXPECT_EQ(negro[8], 0);
}

TEST(nau_reglas_hacer, derechos_de_enroque_perdidos_al_salir_o_al_ser_tomada) {
    tablero b = desde_fen("r3k2r/8/N7/8/8/8/8/R3K2R w KQkq - 0 1");
    b[41] = 2;  // knight on g6
    b[47] = 0;
    const tablero d = hace_y_deshace(b, 4156);  // knight takes on h8
    EXPECT_EQ(d[enroque_corto_negras], 0);
    EXPECT_EQ(d[enroque_largo_negras] + d[enroque_corto_blancas] + d[enroque_largo_blancas], 3);
    tablero n = desde_fen("4k3/8/8/8/8/6n1/8/4K2R b K - 0 1");
    const tablero dn = hace_y_deshace(n, 1700);  // knight g3 takes on h1
    EXPECT_EQ(dn[enroque_corto_blancas], 0);
    tablero r = desde_fen("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    makemove(311, r, false);  // king e1-e2
    EXPECT_EQ(r[enroque_corto_blancas] + r[enroque_largo_blancas], 0);
    makemove(5951, r, false);  // black king e8-e7
    makemove(1103, r, false);  // king back to e1
    // King and rooks stand on their first squares again, yet both rights stay at 0: a lost right
    // does not return with the piece.
    EXPECT_EQ(r[enroque_corto_blancas] + r[enroque_largo_blancas], 0);
}

#ifndef NDEBUG
TEST(nau_reglas_hacerDeathTest, la_depuracion_detecta_una_clave_que_no_es_del_tablero) {
    prepara_claves();
    tablero b = inicial;
    position_key = calcula_key(b) ^ 2;  // a key that no longer belongs to the board
    EXPECT_DEATH(makemove(1127, b, true), "calcula_key");
    // EXPECT_DEATH runs its statement in a child process, so the wrong key set above is still in
    // place here and must be replaced before other code uses it.
    position_key = calcula_key(b);
}
#endif

TEST(nau_reglas_hacer, partidas_al_azar_hacer_y_deshacer_restauran_tablero_y_clave) {
    prepara_claves();
    partidas_aleatorias(inicial, 40, 200, [](tablero& b) {
        const tablero antes = b;
        const std::uint64_t key_antes = position_key;
        ASSERT_EQ(key_antes, calcula_key(b));
        // One record serves all the moves of this position, because each unmake restores the
        // board; only slot 7 depends on the move and is refilled in the loop.
        array_final registro = estado_previo(b);
        for (int m : gen_all_moves(b, b[turno] == 1, false)) {
            registro[7] = b[destino_de(m)];
            makemove(m, b, true);
            ASSERT_EQ(position_key, calcula_key(b)) << m;
            unmakemove(m, b, registro, true);
            // The ASSERT forms leave this callback at the first mismatch, since later moves would
            // start from a board or key that is already wrong.
            ASSERT_EQ(b, antes) << m;
            ASSERT_EQ(position_key, key_antes) << m;
        }
    });
}

}  // namespace
