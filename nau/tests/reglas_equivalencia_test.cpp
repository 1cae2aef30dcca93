// The fast attack tests and move generation give exactly the answers of their plain forms (every
// candidate made and tested, attacks found by generating the enemy's moves) on many positions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fen.h"
#include "reglas_ayuda.h"
#include "reglas_plano.h"

namespace {

// The 71 bytes of a board, for failure messages.
std::string bytes_de(const tablero& b) {
    std::ostringstream os;
    for (int v : b)
        os << v << ' ';
    return os.str();
}

// Compares every question the rules answer about b with the plain forms; b must come back unchanged.
void compara(tablero& b) {
    const tablero antes = b;
    SCOPED_TRACE(bytes_de(b));
    for (bool lado : {true, false}) {
        for (int q = 0; q < 64; ++q) {
            ASSERT_EQ(ataca(lado, q, b), plano::ataca(lado, q, b)) << "ataca " << lado << ' ' << q;
        }
        ASSERT_EQ(jaque(b, lado), plano::jaque(b, lado));
        ASSERT_EQ(lado ? rbla : rneg, lado ? plano::rbla : plano::rneg) << "king square kept by jaque";
        ASSERT_EQ(no_moves(b, lado), plano::no_moves(b, lado));
        ASSERT_EQ(ahogado(b, lado), plano::ahogado(b, lado));
        for (bool capturas : {false, true}) {
            ASSERT_EQ(como_vector(gen_all_moves(b, lado, capturas)),
                      como_vector(plano::gen_all_moves(b, lado, capturas)))
                << "gen_all_moves " << lado << ' ' << capturas;
        }
    }
    for (int q = 0; q < 64; ++q) {
        for (bool siguente : {false, true}) {
            ASSERT_EQ(como_vector(gen_moves(b, q, siguente)), como_vector(plano::gen_moves(b, q, siguente)))
                << "gen_moves " << q << ' ' << siguente;
            ASSERT_EQ(como_vector(gen_caps(b, q, siguente)), como_vector(plano::gen_caps(b, q, siguente)))
                << "gen_caps " << q << ' ' << siguente;
        }
        // Plain moves of this square: every pseudo-legal destination and a few impossible ones.
        lista_movs destinos = plano::gen_moves(b, q, false);
        for (int to : {q, (q + 17) % 64, (q + 40) % 64})
            destinos.push_back(to);
        for (int code : destinos) {
            const int move = q * factor_origen + code % factor_promocion;
            ASSERT_EQ(correct_move(b, move), plano::correct_move(b, move)) << "correct_move " << move;
        }
    }
    ASSERT_EQ(b, antes);
}

struct comienzo {
    const char* nombre;
    const char* fen;
};

void PrintTo(const comienzo& c, std::ostream* os) {
    *os << c.nombre;
}

// Positions rich in castling, en passant, promotions, pins and checks (the king's own among them), and
// one whose castling bytes do not match the pieces (the fast and plain forms must still agree there).
const comienzo comienzos[] = {
    {"inicial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {"torres", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    {"promociones", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
    {"jaques", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"},
    {"simetrica", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"},
    {"coronan_ambos", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1"},
    {"enroques", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
    {"al_paso", "8/8/3k4/2pPp3/8/8/8/3K4 w - e6 0 1"},
    {"rey_fuera_de_casa", "r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1"},
    {"dama_sola", "4k3/8/8/2Q5/8/8/8/4K3 w - - 0 1"},
    // A king that uncovers its rook's check, kings a step apart, castling that gives check.
    {"rey_descubre", "4k3/8/8/8/4K3/8/8/4R3 w - - 0 1"},
    {"reyes_juntos", "8/8/8/3k4/8/3K4/8/8 w - - 0 1"},
    {"enroque_con_jaque", "5k2/8/8/8/8/8/8/4K2R w K - 0 1"},
    // Pawns pinned along a file and a diagonal, and a check that only a double advance blocks.
    {"peon_clavado_en_columna", "4r1k1/8/8/8/8/8/4P3/4K3 w - - 0 1"},
    {"peon_toma_al_que_clava", "4k3/8/8/8/8/2b5/3P4/4K3 w - - 0 1"},
    {"doble_avance_tapa", "4k3/8/8/b7/8/8/1P6/4K3 w - - 0 1"},
    // White's only moves are a pawn's: the king is hemmed in by the queen.
    {"solo_mueve_un_peon", "k7/8/8/8/8/8/P4q2/7K w - - 0 1"},
    // Pawn advances that check: directly, by a double step, and by uncovering a bishop.
    {"peon_da_jaque", "8/4k3/8/3P4/8/8/8/4K3 w - - 0 1"},
    {"doble_avance_da_jaque", "8/8/8/4k3/8/8/3P4/4K3 w - - 0 1"},
    {"peon_descubre", "7k/8/8/8/3P4/8/8/B3K3 w - - 0 1"},
    // The side not to move already in check, by a rook, a pawn and a knight: every quiet move then counts
    // as a check.
    {"ya_en_jaque_por_torre", "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1"},
    {"ya_en_jaque_por_peon", "4k3/3P4/8/8/8/8/8/4K3 w - - 0 1"},
    {"ya_en_jaque_por_caballo", "4k3/8/3N4/8/8/8/8/4K3 w - - 0 1"},
    // Queens that check by discovery along a diagonal and a file, and a file with two own pieces before
    // the king, where neither uncovers anything.
    {"dama_descubre", "4k3/8/2N1B3/8/Q3N3/8/8/4Q1K1 w - - 0 1"},
    // A rook and a queen with captures on several rays at once, and checks among their quiet moves.
    {"varios_blancos", "r3k3/3r4/1n6/8/r2R3b/8/2Q5/4K3 w - - 0 1"},
};

class nau_reglas_equivalencia : public ::testing::TestWithParam<comienzo> {};

TEST_P(nau_reglas_equivalencia, las_formas_rapidas_igual_que_las_planas) {
    prepara_claves();
    partidas_aleatorias(desde_fen(GetParam().fen), 6, 80, compara);
}

INSTANTIATE_TEST_SUITE_P(comienzos, nau_reglas_equivalencia, ::testing::ValuesIn(comienzos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
