// The tournament search's move generation, key and copy-make against the rules: the same legal moves,
// the same leaf counts, keys and summaries equal to a recount, and the checks a move gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "casos_perft.h"
#include "generador.h"
#include "generador_torneo.h"
#include "hacer_movimiento.h"
#include "posicion_torneo.h"
#include "torneo_ayuda.h"

namespace {

std::uint64_t perft_torneo(const posicion_torneo& p, int d) {
    const lista_movs legales = genera_legales(p);
    if (d <= 1) return static_cast<std::uint64_t>(legales.size());
    std::uint64_t hojas = 0;
    for (const int m : legales) {
        posicion_torneo tras;
        juega(p, m, tras);
        hojas += perft_torneo(tras, d - 1);
    }
    return hojas;
}

// Every fact the search takes from the generator and from copy-make, checked on p and below it to
// depth d: the legal moves are the rules' ones, each move's key and summary equal a recount, da_jaque
// says whether it checks, and es_pseudolegal accepts exactly the generated moves (checked on every
// move number at the top node only, where it is slow).
void recorre(const posicion_torneo& p, int d, bool todas_las_jugadas) {
    lista_movs pseudo;
    genera_tacticas(p, pseudo);
    const int tacticas = pseudo.size();
    genera_tranquilas(p, pseudo);
    for (int i = 0; i < pseudo.size(); ++i) {
        ASSERT_EQ(es_tactica(p, pseudo[i]), i < tacticas) << texto(pseudo[i]);
        ASSERT_TRUE(es_pseudolegal(p, pseudo[i])) << texto(pseudo[i]);
    }
    const std::set<int> todas(pseudo.begin(), pseudo.end());
    ASSERT_EQ(todas.size(), static_cast<std::size_t>(pseudo.size()));
    if (todas_las_jugadas) {
        for (int promocion = 0; promocion <= dama; ++promocion)
            for (int m = 0; m < 6400; ++m) {
                const int move = promocion * factor_promocion + m;
                ASSERT_EQ(es_pseudolegal(p, move), todas.count(move) == 1) << texto(move);
            }
    }
    // The checks: the fast test agrees with the full one, and the quiet checks are exactly the quiet
    // moves (castling and under-promotions aside) that check.
    info_jaque_torneo info;
    prepara_jaques(p, info);
    std::set<int> jaques_esperados;
    for (int i = 0; i < pseudo.size(); ++i) {
        const int m = pseudo[i];
        ASSERT_EQ(da_jaque_con(p, info, m), da_jaque(p, m)) << texto(m);
        const bool especial = promocion_de(m) != 0 || (std::abs(p.b[origen_de(m)]) == rey &&
                                                       std::abs(origen_de(m) - destino_de(m)) == 2);
        if (i >= tacticas && !especial && da_jaque(p, m)) jaques_esperados.insert(m);
    }
    lista_movs jaques;
    genera_jaques(p, info, jaques);
    ASSERT_EQ(std::set<int>(jaques.begin(), jaques.end()), jaques_esperados);
    ASSERT_EQ(jaques_esperados.size(), static_cast<std::size_t>(jaques.size()));
    // A move that leaves its king attacked is always put to the test.
    for (const int m : pseudo) {
        posicion_torneo tras;
        juega(p, m, tras);
        if (rey_expuesto(tras)) {
            ASSERT_TRUE(necesita_prueba(p, m, en_jaque(p))) << texto(m);
        }
    }
    tablero b = p.b;
    lista_movs reglas = gen_all_moves(b, b[turno] != 0, false);
    const lista_movs legales = genera_legales(p);
    ASSERT_EQ(std::set<int>(legales.begin(), legales.end()), std::set<int>(reglas.begin(), reglas.end()));
    for (const int m : legales) {
        posicion_torneo tras;
        juega(p, m, tras);
        ASSERT_EQ(tras.clave, clave_torneo(tras.b)) << texto(m);
        ASSERT_EQ(tras.r, posicion_de(tras.b).r) << texto(m);
        tablero esperado = p.b;
        makemove(m, esperado, false);
        ASSERT_EQ(tras.b, esperado);
        ASSERT_EQ(da_jaque(p, m), en_jaque(tras)) << texto(m);

        if (d > 1) recorre(tras, d - 1, false);
    }
}

// The tournament generator is counted to this many leaves, which keeps the sanitizer build quick.
constexpr std::uint64_t max_hojas_torneo = 200000;

class torneo_generador : public ::testing::TestWithParam<caso_perft> {};

TEST_P(torneo_generador, cuentas_de_hojas_iguales) {
    const caso_perft& c = GetParam();
    const posicion_torneo p = posicion_de(tablero_de(c.fen));
    for (std::size_t d = 1; d <= c.hojas.size() && c.hojas[d - 1] <= max_hojas_torneo; ++d)
        EXPECT_EQ(perft_torneo(p, static_cast<int>(d)), c.hojas[d - 1]) << "depth " << d;
}

TEST_P(torneo_generador, igual_que_las_reglas) {
    recorre(posicion_de(tablero_de(GetParam().fen)), 2, true);
}

INSTANTIATE_TEST_SUITE_P(posiciones, torneo_generador, ::testing::ValuesIn(casos_perft),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Keys tell apart positions that differ only in castling rights or in a takeable en-passant square;
// an en-passant square no pawn can take on is no difference.
TEST(torneo_clave, cuentan_enroque_y_al_paso) {
    const struct {
        const char* a;
        const char* b;
        bool iguales;
    } pares[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w q - 0 1", false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", false},
        {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
         "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", false},
        {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
         "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 7 9", true},
        {"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 2",
         "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 2", true},
    };
    for (const auto& par : pares) {
        const std::uint64_t a = clave_torneo(tablero_de(par.a)), b = clave_torneo(tablero_de(par.b));
        EXPECT_EQ(a == b, par.iguales) << par.a << " / " << par.b;
    }
}

// Along games with castling, en passant and promotions the incremental key equals the recount, and two
// move orders that reach one position give it one key.
TEST(torneo_clave, sigue_jugadas_y_transposiciones) {
    const struct {
        const char* fen;
        std::vector<const char*> jugadas;
    } partidas[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         {"e2e4", "g8f6", "e4e5", "d7d5", "e5d6", "e7d6", "g1f3", "f8e7", "f1c4", "e8g8", "e1g1"}},
        {"r3k2r/1P6/8/8/8/8/6p1/R3K2R w KQkq - 0 1", {"b7a8q", "e8f7", "e1c1", "g2h1n", "a8b8", "h8c8"}},
    };
    for (const auto& partida : partidas) {
        posicion_torneo p = posicion_de(tablero_de(partida.fen));
        for (const char* t : partida.jugadas) {
            const int m = jugada(t);
            ASSERT_TRUE(es_pseudolegal(p, m) && es_legal_torneo(p, m)) << t;
            posicion_torneo tras;
            juega(p, m, tras);
            EXPECT_EQ(tras.clave, clave_torneo(tras.b)) << t;
            p = tras;
        }
    }
    const auto tras_jugadas = [](std::vector<const char*> jugadas) {
        posicion_torneo p = posicion_de(inicial);
        for (const char* t : jugadas) {
            posicion_torneo tras;
            juega(p, jugada(t), tras);
            p = tras;
        }
        return p.clave;
    };
    EXPECT_EQ(tras_jugadas({"g1f3", "g8f6", "b1c3", "b8c6"}), tras_jugadas({"b1c3", "b8c6", "g1f3", "g8f6"}));
    // The same placement with White's king-side right lost on the way is another position.
    EXPECT_NE(tras_jugadas({"g1f3", "g8f6", "h1g1", "f6g8", "g1h1", "g8f6"}), tras_jugadas({"g1f3", "g8f6"}));
}

}  // namespace
