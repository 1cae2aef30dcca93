// Move notation: piece letters in both languages, disambiguation, captures, en passant, promotion,
// castling and the check and mate marks.
#include <gtest/gtest.h>

#include <string>

#include "consola_ayuda.h"
#include "fen.h"
#include "notacion.h"

namespace {

struct caso_notacion {
    const char* nombre;
    const char* fen;
    int move;
    const char* espanol;
    const char* ingles;
};

class notacion : public ::testing::TestWithParam<caso_notacion> {};

TEST_P(notacion, en_ambos_idiomas) {
    const caso_notacion& c = GetParam();
    tablero board = desde_fen(c.fen);
    const tablero antes = board;
    EXPECT_EQ(enterohumano(c.move, board, false), c.espanol);
    EXPECT_EQ(enterohumano(c.move, board, true), c.ingles);
    EXPECT_EQ(board, antes) << "the board must come back unchanged";
}

const caso_notacion casos[] = {
    {"peon_sin_letra", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", mov("e2", "e4"), "e4",
     "e4"},
    {"caballo", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", mov("g1", "f3"), "Cf3", "Nf3"},
    {"captura_de_peon", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", mov("e4", "d5"),
     "exd5", "exd5"},
    {"captura_de_alfil", "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4", mov("b5", "c6"),
     "Axc6", "Bxc6"},
    // Rivals on another file give the file letter, on the same file the rank digit.
    {"torre_por_columna", "4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", mov("a1", "d1"), "Tad1", "Rad1"},
    {"torre_por_fila", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", mov("a1", "a3"), "T1a3", "R1a3"},
    // The d2 knight adds the digit, then the h4 knight puts the letter in front of it.
    {"caballos_digito_y_letra", "4k3/8/8/8/3N3N/8/3N4/K7 w - - 0 1", mov("d4", "f3"), "Cd4f3", "Nd4f3"},
    // Once the letter is written, a rival on another rank adds the digit too.
    {"caballos_letra_y_digito", "4k3/8/8/6N1/8/2N5/5N2/K7 w - - 0 1", mov("c3", "e4"), "Cc3e4", "Nc3e4"},
    {"rival_clavado_no_cuenta", "k3r3/8/8/8/8/1N6/4N3/4K3 w - - 0 1", mov("b3", "d4"), "Cd4", "Nd4"},
    {"peones_sin_desambiguar", "4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", mov("e4", "d5"), "exd5", "exd5"},
    {"al_paso", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", mov("e5", "d6"), "exd6 a.p.", "exd6"},
    {"al_paso_con_jaque", "8/2k5/8/3pP3/8/8/8/4K3 w - d6 0 1", mov("e5", "d6"), "exd6 a.p.+", "exd6+"},
    {"caballo_a_la_casilla_al_paso", "7k/8/8/1N1pP3/8/8/8/4K3 w - d6 0 1", mov("b5", "d6"), "Cd6", "Nd6"},
    {"promocion", "7k/4P3/8/8/8/8/8/K7 w - - 0 1", mov("e7", "e8", caballo), "e8=C", "e8=N"},
    {"promocion_con_mate", "7k/4P1pp/8/8/8/8/8/4K3 w - - 0 1", mov("e7", "e8", dama), "e8=D#", "e8=Q#"},
    {"promocion_con_captura", "3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", mov("e7", "d8", torre), "exd8=T+",
     "exd8=R+"},
    {"mate_del_pastor", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
     mov("h5", "f7"), "Dxf7#", "Qxf7#"},
    {"enroque_corto", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", enroque_corto_blanco, "O-O", "O-O"},
    {"enroque_largo_con_jaque", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", enroque_largo_blanco, "O-O-O+", "O-O-O+"},
    {"enroque_negro", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", enroque_largo_negro, "O-O-O", "O-O-O"},
    {"negras_capturan", "4k3/8/8/8/8/2p5/1P6/4K3 b - - 0 1", mov("c3", "b2"), "cxb2", "cxb2"},
};

INSTANTIATE_TEST_SUITE_P(casos, notacion, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<caso_notacion>& info) {
                             return info.param.nombre;
                         });

}  // namespace
