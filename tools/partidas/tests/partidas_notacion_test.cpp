// The runner's notations: SAN read and written, coordinates, and FEN written back.
#include <gtest/gtest.h>

#include <string>

#include "posicion.h"

namespace {

posicion desde(const std::string& fen) {
    posicion p;
    EXPECT_TRUE(posicion_de_fen(fen, p)) << fen;
    return p;
}

// The coordinates of a SAN text read in p, "" when it names no move.
std::string lee_san(const posicion& p, const std::string& san) {
    const int move = jugada_de_san(p, san);
    return move == sin_jugada ? "" : coordenadas_de(move);
}

const std::string inicio = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct caso_san {
    const char* fen;
    const char* san;       // as a suite or an engine may write it
    const char* jugada;    // the move it names, "" for none
    const char* canonico;  // how the runner writes that move
};

TEST(partidas_notacion, san_leida_y_escrita) {
    const caso_san casos[] = {
        {inicio.c_str(), "Nf3", "g1f3", "Nf3"},
        {inicio.c_str(), "e4", "e2e4", "e4"},
        // Two knights reach d2: the file tells them apart, and without it the move is ambiguous.
        {"rnbqkbnr/pppppppp/8/8/8/5N2/PPP1PPPP/RNBQKB1R w KQkq - 0 1", "Nbd2", "b1d2", "Nbd2"},
        {"rnbqkbnr/pppppppp/8/8/8/5N2/PPP1PPPP/RNBQKB1R w KQkq - 0 1", "Nfd2", "f3d2", "Nfd2"},
        {"rnbqkbnr/pppppppp/8/8/8/5N2/PPP1PPPP/RNBQKB1R w KQkq - 0 1", "Nd2", "", ""},
        // Two rooks on one file: the rank tells them apart.
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "R1a3", "a1a3", "R1a3"},
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "R5a3", "a5a3", "R5a3"},
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "Ra3", "", ""},
        // Three queens reach e1: the one on h4 shares a file and a rank with the others.
        {"8/8/1k6/8/4Q2Q/8/8/K6Q w - - 0 1", "Qh4e1", "h4e1", "Qh4e1"},
        {"8/8/1k6/8/4Q2Q/8/8/K6Q w - - 0 1", "Qhe1", "", ""},
        {"8/8/1k6/8/4Q2Q/8/8/K6Q w - - 0 1", "Qee1", "e4e1", "Qee1"},
        // A pinned knight cannot move, so the other needs no disambiguation.
        {"4k3/4r3/8/8/8/8/4N3/1N2K3 w - - 0 1", "Nc3", "b1c3", "Nc3"},
        // Castling, with letters or zeros, for either side.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1", "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", "e1c1", "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O-O", "e8c8", "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "O-O", "", ""},
        // Promotion, with or without "=", and a capture that promotes with check.
        {"8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", "e8=Q", "e7e8q", "e8=Q"},
        {"8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", "e8N", "e7e8n", "e8=N+"},
        {"8/4P1k1/8/8/8/8/8/4K3 w - - 0 1", "e8", "", ""},
        {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8=Q+", "e7d8q", "exd8=Q+"},
        // En passant is a capture onto an empty square.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", "e5d6", "exd6"},
        // Two pawns take on d5: the file is required.
        {"4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", "exd5", "e4d5", "exd5"},
        {"4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", "cxd5", "c4d5", "cxd5"},
        {"4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", "xd5", "", ""},
        // Check and mate marks are read past and written.
        {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", "Qh4", "d8h4", "Qh4#"},
        {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", "Qh4+!?", "d8h4", "Qh4#"},
        {"1k1r4/pp1b1R2/3q2pp/4p3/2B5/4Q3/PPP2B2/2K5 b - - 0 1", "Qd1+", "d6d1", "Qd1+"},
        // Moves that are not there.
        {inicio.c_str(), "Ke2", "", ""},
        {inicio.c_str(), "e5", "", ""},
        {inicio.c_str(), "Nf6", "", ""},
        {inicio.c_str(), "Zz9", "", ""},
        {inicio.c_str(), "", "", ""},
    };
    for (const auto& c : casos) {
        const posicion p = desde(c.fen);
        EXPECT_EQ(lee_san(p, c.san), c.jugada) << c.fen << " " << c.san;
        if (*c.jugada != '\0') {
            EXPECT_EQ(san_de(p, jugada_de_coordenadas(p, c.jugada)), c.canonico) << c.fen;
        }
    }
}

TEST(partidas_notacion, coordenadas) {
    const posicion p = desde("r3k2r/1P6/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_EQ(coordenadas_de(jugada_de_coordenadas(p, "b7b8Q")), "b7b8q");
    EXPECT_EQ(coordenadas_de(jugada_de_coordenadas(p, "b7a8n")), "b7a8n");
    EXPECT_EQ(coordenadas_de(jugada_de_coordenadas(p, "e1g1")), "e1g1");
    for (const char* mala : {"b7b8", "b7b8k", "b7b8x", "e1e3", "e8d8", "a1a1", "i1i2", "e1", "e1g1qq", "O-O"})
        EXPECT_EQ(jugada_de_coordenadas(p, mala), sin_jugada) << mala;
}

TEST(partidas_notacion, fen_escrita_de_vuelta) {
    for (const std::string& fen :
         {inicio, std::string("rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2"),
          std::string("r3k2r/8/8/8/8/8/8/R3K2R b Kq - 37 80")}) {
        EXPECT_EQ(fen_de(desde(fen)), fen);
    }
    // The move number grows after Black's move; a double step leaves its en-passant square.
    posicion p = desde(inicio);
    juega(p, jugada_de_coordenadas(p, "e2e4"));
    EXPECT_EQ(fen_de(p), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    juega(p, jugada_de_coordenadas(p, "g8f6"));
    EXPECT_EQ(fen_de(p), "rnbqkb1r/pppppppp/5n2/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 1 2");
    EXPECT_FALSE(posicion_de_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1", p));
}

}  // namespace
