// The tournament search's move ordering: the selector hands out every move once, the quiet ones by
// history, and only checks once futility holds; and the correction of the static evaluation, learnt by
// side to move and pawn structure, bounded, and forgotten with the histories.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "casos_perft.h"
#include "geometria.h"
#include "orden.h"
#include "posicion_torneo.h"
#include "torneo_ayuda.h"

namespace {

TEST(torneo_correccion, se_aprende_por_peones_por_piezas_y_lado) {
    auto h = std::make_unique<historia_torneo>();
    limpia_historia(*h);
    const posicion_torneo p =
        posicion_de(tablero_de("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
    const posicion_torneo mismos_peones =
        posicion_de(tablero_de("rnbqkbnr/pppppppp/8/8/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 1"));
    const posicion_torneo otro_lado =
        posicion_de(tablero_de("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1"));
    const posicion_torneo mismas_piezas =
        posicion_de(tablero_de("rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1"));
    EXPECT_EQ(corrige_eval(*h, p, 10), 10);

    // Searches that keep finding 40 more than the evaluation: the correction comes to 40, shared between
    // the pawns' entry and the other pieces' entry, which positions with the same pawns or the same pieces
    // read.
    for (int i = 0; i < 300; ++i)
        aprende_correccion(*h, p, 12, 50, 10);
    EXPECT_NEAR(corrige_eval(*h, p, 10), 50, 1);
    const int por_peones = corrige_eval(*h, mismos_peones, 0),
              por_piezas = corrige_eval(*h, mismas_piezas, 0);
    EXPECT_GT(por_peones, 0);
    EXPECT_GT(por_piezas, 0);
    EXPECT_NEAR(por_peones + por_piezas, 40, 2);
    EXPECT_EQ(corrige_eval(*h, otro_lado, 10), 10);

    // However far the searches find it off, each entry stays within 64 centipawns.
    for (int i = 0; i < 300; ++i)
        aprende_correccion(*h, p, 12, -5000, 0);
    EXPECT_NEAR(corrige_eval(*h, p, 0), -128, 1);

    limpia_historia(*h);
    EXPECT_EQ(corrige_eval(*h, p, 10), 10);
}

// ---- The selector: every pseudo-legal move once, the quiet ones by history.

// A history with many equal scores (most moves keep 0, the others share a few values), two killers at ply 0
// and a counter-move to the previous move.
std::unique_ptr<historia_torneo> historia_con_empates(const posicion_torneo& p,
                                                      const previas_torneo& previas) {
    auto h = std::make_unique<historia_torneo>();
    limpia_historia(*h);
    lista_movs tranquilas;
    genera_tranquilas(p, tranquilas);
    const bool lado = mueven_blancas(p);
    for (int i = 0; i < tranquilas.n; ++i)
        if (i % 3 != 0)
            h->mariposa[lado][origen_de(tranquilas[i])][destino_de(tranquilas[i])] = (i % 4) * 100;
    h->asesinas[0][0] = tranquilas[tranquilas.n - 1];
    h->asesinas[0][1] = tranquilas[tranquilas.n / 2];
    h->contra[previas.pieza[0] + rey][previas.destino[0]] = tranquilas[1];
    return h;
}

struct caso_selector {
    const char* fen;
    const char* de_tabla;
};

const caso_selector casos_selector[] = {
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7"},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "e2a6"},
    {"2r2rk1/1bqnbpp1/1p1ppn1p/pP6/N1P1P3/P2B1N1P/1B2QPP1/R2R2K1 b - - 0 1", "b7e4"},
};

// A node of a case: its position, the move before it (a pawn to e5) and a history with ties.
struct nodo_selector {
    posicion_torneo p;
    int de_tabla;
    previas_torneo previas;
    std::unique_ptr<historia_torneo> h;

    explicit nodo_selector(const caso_selector& c)
        : p(posicion_de(tablero_de(c.fen))),
          de_tabla(jugada(c.de_tabla)),
          previas{{-peon, 0}, {destino_de(jugada("e7e5")), 0}},
          h(historia_con_empates(p, previas)) {}

    // Every move a selector of the node hands out, in order; deja_solo_jaques is called after the quiet
    // move number solo_jaques_tras (0 before the first), never when it is negative.
    std::vector<int> reparte(int solo_jaques_tras = -1) const {
        selector_jugadas s;
        inicia_selector(s, *h, 0, de_tabla, previas);
        std::vector<int> dadas;
        int tranquilas = 0;
        if (solo_jaques_tras == 0) deja_solo_jaques(s, p);
        for (int m; (m = siguiente_jugada(s, p, *h)) != sin_jugada;) {
            dadas.push_back(m);
            if (!es_tactica(p, m) && ++tranquilas == solo_jaques_tras) deja_solo_jaques(s, p);
        }
        return dadas;
    }
};

TEST(torneo_selector, da_cada_jugada_una_vez_y_las_tranquilas_por_historia) {
    for (const caso_selector& c : casos_selector) {
        SCOPED_TRACE(c.fen);
        const nodo_selector n(c);
        const posicion_torneo& p = n.p;
        const std::vector<int> dadas = n.reparte();

        lista_movs todas;
        genera_tacticas(p, todas);
        genera_tranquilas(p, todas);
        std::vector<int> esperadas(todas.begin(), todas.end()), ordenadas = dadas;
        std::sort(esperadas.begin(), esperadas.end());
        std::sort(ordenadas.begin(), ordenadas.end());
        EXPECT_EQ(ordenadas, esperadas);
        ASSERT_FALSE(dadas.empty());
        EXPECT_EQ(texto(dadas[0]), c.de_tabla);

        // After the killers and the counter-move, the other quiet moves come by descending score, those of
        // equal score in the order the generator gives them.
        const historia_torneo& h = *n.h;
        const int especiales[] = {n.de_tabla, h.asesinas[0][0], h.asesinas[0][1],
                                  h.contra[n.previas.pieza[0] + rey][n.previas.destino[0]]};
        const auto es_especial = [&](int m) {
            return std::find(std::begin(especiales), std::end(especiales), m) != std::end(especiales);
        };
        lista_movs generadas;
        genera_tranquilas(p, generadas);
        std::vector<int> referencia;
        for (const int m : generadas)
            if (!es_especial(m)) referencia.push_back(m);
        const amenazas_rivales amenazas = amenazas_de(p);
        std::stable_sort(referencia.begin(), referencia.end(), [&](int a, int b) {
            return puntos_tranquila(h, p, n.previas, amenazas, a) >
                   puntos_tranquila(h, p, n.previas, amenazas, b);
        });
        std::vector<int> tranquilas;
        for (const int m : dadas)
            if (!es_tactica(p, m) && !es_especial(m)) tranquilas.push_back(m);
        EXPECT_EQ(tranquilas, referencia);
    }
}

// The rival's attacks by pawns lie within those by pawns and minor pieces, those within the ones with rooks
// too, and all of them are squares the rules' attack test finds attacked by the rival (with either side
// to move, where that is a legal position).
TEST(torneo_amenazas, son_casillas_que_el_rival_ataca) {
    for (const caso_perft& c : casos_perft) {
        for (const char* lado : {" w ", " b "}) {
            std::string fen = c.fen;
            fen.replace(fen.find(' '), 3, lado);
            SCOPED_TRACE(fen);
            tablero b{};
            if (!lee_fen(fen, b)) continue;  // the side that moved left its king in check
            const amenazas_rivales a = amenazas_de(posicion_de(b));
            EXPECT_NE(a.peon, 0u);
            EXPECT_EQ(a.peon & ~a.menor, 0u);
            EXPECT_EQ(a.menor & ~a.torre, 0u);
            for (std::uint64_t m = a.torre; m != 0; m &= m - 1)
                EXPECT_TRUE(geometria::atacada(b, std::countr_zero(m), b[turno] == 0)) << std::countr_zero(m);
        }
    }
}

// With no history, the quiet moves that take a piece out of a cheaper piece's attack come first, and
// those that put one into it come last.
TEST(torneo_selector, las_tranquilas_huyen_de_las_piezas_mas_baratas) {
    struct caso {
        const char* fen;
        const char* amenazada;             // the square of the attacked piece
        std::vector<std::string> ultimas;  // in the generator's order
    };
    const caso casos[] = {
        // A bishop attacked by a pawn, behind the knight in the generator's order.
        {"4k3/8/8/3p4/4B3/8/8/1N2K3 w - - 0 1", "e4", {}},
        // A rook attacked by a knight, which reaches two of the rook's squares.
        {"4k3/8/8/5n2/3R4/8/8/1N2K3 w - - 0 1", "d4", {"d4h4", "d4d6"}},
        // A knight attacked by a pawn; the rook could step into the black knight's reach.
        {"4k3/8/6n1/3p4/4N3/8/8/4K2R w - - 0 1", "e4", {"h1h4", "h1h8"}},
        // A queen attacked by a bishop: where the bishop or the rook reaches is no escape.
        {"4k3/8/5q2/8/3B4/8/8/R3K3 b - - 0 1", "f6", {"f6f2", "f6e5", "f6b6", "f6a6"}},
    };
    for (const caso& c : casos) {
        SCOPED_TRACE(c.fen);
        const posicion_torneo p = posicion_de(tablero_de(c.fen));
        auto h = std::make_unique<historia_torneo>();
        limpia_historia(*h);
        selector_jugadas s;
        inicia_selector(s, *h, 0, sin_jugada, previas_torneo{{0, 0}, {0, 0}});
        std::vector<std::string> tranquilas;
        for (int m; (m = siguiente_jugada(s, p, *h)) != sin_jugada;)
            if (!es_tactica(p, m)) tranquilas.push_back(texto(m));
        const auto es_ultima = [&](const std::string& m) {
            return std::find(c.ultimas.begin(), c.ultimas.end(), m) != c.ultimas.end();
        };
        const auto huye = [&](const std::string& m) {
            return m.substr(0, 2) == c.amenazada && !es_ultima(m);
        };
        const auto primeras = std::count_if(tranquilas.begin(), tranquilas.end(), huye);
        ASSERT_GT(primeras, 0);
        ASSERT_GT(tranquilas.size(), primeras + c.ultimas.size());
        EXPECT_TRUE(std::all_of(tranquilas.begin(), tranquilas.begin() + primeras, huye));
        EXPECT_EQ(std::vector<std::string>(tranquilas.end() - static_cast<long>(c.ultimas.size()),
                                           tranquilas.end()),
                  c.ultimas);
    }
}

TEST(torneo_selector, solo_jaques_quita_las_tranquilas_que_no_dan_jaque) {
    for (const caso_selector& c : casos_selector) {
        const nodo_selector n(c);
        const posicion_torneo& p = n.p;
        const std::vector<int> completas = n.reparte();
        info_jaque_torneo info;
        prepara_jaques(p, info);
        // From the start, after a killer, after the selection of the first quiet moves and after the sort
        // of the rest: the same moves with the non-checking quiet ones from that point on left out.
        for (const int tras : {0, 1, 2, 4, 6, 9}) {
            SCOPED_TRACE(std::string(c.fen) + ", after quiet move " + std::to_string(tras));
            std::vector<int> esperadas;
            int tranquilas = 0;
            for (const int m : completas) {
                const bool tranquila = !es_tactica(p, m);
                if (tranquila && tranquilas >= tras && !da_jaque_con(p, info, m)) continue;
                esperadas.push_back(m);
                tranquilas += tranquila;
            }
            EXPECT_EQ(n.reparte(tras), esperadas);
        }
    }
}

}  // namespace
