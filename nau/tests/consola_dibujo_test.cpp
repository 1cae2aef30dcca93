// Board display: the whole drawing from each side, and the dotted dark squares.
#include <gtest/gtest.h>

#include <string>

#include "consola_ayuda.h"
#include "dibujo.h"
#include "fen.h"

namespace {

// Compares what print_board writes to std::cout with text drawn by hand. Each test passes a board
// to this helper, which captures the output through a consola_simulada with an empty script; the
// text is copied out before its destructor gives std::cout its own buffer back. The side to move
// picks the viewpoint, so the tests set only that byte or FEN field to turn the board round.
std::string dibujado(const tablero& board) {
    consola_simulada consola("");
    print_board(board);
    return consola.salida();
}

// Files run from column 7 down to 0. An empty square is dotted when rank + column is odd: a6 is 5
// + 7 = 12, blank, and b6 is 5 + 6 = 11, dotted.
const std::string inicial_desde_blancas =
    "  +---+---+---+---+---+---+---+---+\n"
    "8 |-t-|-c-|-a-|-d-|-r-|-a-|-c-|-t-|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "7 |-p-|-p-|-p-|-p-|-p-|-p-|-p-|-p-|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "6 |   | . |   | . |   | . |   | . |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "5 | . |   | . |   | . |   | . |   |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "4 |   | . |   | . |   | . |   | . |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "3 | . |   | . |   | . |   | . |   |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "2 |<P>|<P>|<P>|<P>|<P>|<P>|<P>|<P>|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "1 |<T>|<C>|<A>|<D>|<R>|<A>|<C>|<T>|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "    A   B   C   D   E   F   G   H\n"
    "\n";

// A half turn, not a flip of the ranks alone: the files reverse too, so the king comes before the
// queen.
const std::string inicial_desde_negras =
    "  +---+---+---+---+---+---+---+---+\n"
    "1 |<T>|<C>|<A>|<R>|<D>|<A>|<C>|<T>|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "2 |<P>|<P>|<P>|<P>|<P>|<P>|<P>|<P>|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "3 |   | . |   | . |   | . |   | . |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "4 | . |   | . |   | . |   | . |   |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "5 |   | . |   | . |   | . |   | . |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "6 | . |   | . |   | . |   | . |   |\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "7 |-p-|-p-|-p-|-p-|-p-|-p-|-p-|-p-|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "8 |-t-|-c-|-a-|-r-|-d-|-a-|-c-|-t-|\n"
    "  +---+---+---+---+---+---+---+---+\n"
    "    H   G   F   E   D   C   B   A\n"
    "\n";

TEST(dibujo, inicial_con_blancas_al_turno) {
    EXPECT_EQ(dibujado(inicial), inicial_desde_blancas);
}

TEST(dibujo, inicial_con_negras_al_turno) {
    tablero board = inicial;
    // The pieces stay as in inicial, so a different drawing can come only from this byte.
    board[turno] = 0;
    EXPECT_EQ(dibujado(board), inicial_desde_negras);
}

// An empty a1 is dark (dotted) and an empty h1 light (blank), seen from either side.
TEST(dibujo, esquinas_vacias_en_ambos_sentidos) {
    const std::string blancas = dibujado(desde_fen("k7/8/8/8/8/8/8/3K4 w - - 0 1"));
    // In 3K4 the king follows three empty files, a to c, so it stands in the fourth cell here and
    // in the fifth from Black's side.
    EXPECT_NE(blancas.find("1 | . |   | . |<R>| . |   | . |   |\n"), std::string::npos) << blancas;
    EXPECT_NE(blancas.find("8 |-r-| . |   | . |   | . |   | . |\n"), std::string::npos) << blancas;
    const std::string negras = dibujado(desde_fen("k7/8/8/8/8/8/8/3K4 b - - 0 1"));
    EXPECT_NE(negras.find("1 |   | . |   | . |<R>| . |   | . |\n"), std::string::npos) << negras;
    EXPECT_NE(negras.find("8 | . |   | . |   | . |   | . |-r-|\n"), std::string::npos) << negras;
}

}  // namespace
