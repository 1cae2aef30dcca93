// Game flow on prepared positions: the endings and their order, the new game that follows,
// take-back and its occurrence counts, and what the record questions leave unread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "claves.h"
#include "consola_ayuda.h"
#include "fen.h"
#include "flujo.h"

namespace {

class flujo : public ::testing::Test {
protected:
    void SetUp() override { partida_limpia(); }

    // Installs fen as the game board with its key, as if the game had reached it.
    static void prepara(const char* fen) {
        principal = desde_fen(fen);
        position_key = calcula_key(principal);
    }
};

const std::string pregunta_final = "Desea hacer el log de la partida (s/n)\n";

struct caso_final {
    const char* nombre;
    const char* fen;
    int repeticiones;
    const char* mensaje;
};

// The endings are tested in order: stalemate, mate, fifty moves, repetition.
TEST_F(flujo, finales_y_su_orden) {
    const caso_final casos[] = {
        {"cincuenta", "4k3/8/8/8/8/8/8/R3K3 w - - 100 80", 0, "Regla de los 50 movimientos, tablas\n"},
        {"cincuenta_negras", "4k3/8/8/8/8/8/8/R3K3 b - - 101 80", 0, "Regla de los 50 movimientos, tablas\n"},
        {"repeticion", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 3, "RepetciOn de jugadas, tablas\n"},
        {"jaque_perpetuo", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", 3, "RepetciOn de jugadas, tablas\n"},
        {"mate_antes_que_cincuenta", "R3k3/8/4K3/8/8/8/8/8 b - - 100 80", 0,
         "Las negras han recibido mate\n"},
        {"ahogado_antes_que_repeticion", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", 3, "Las negras estan ahogadas\n"},
        {"mate_a_blancas", "8/8/8/8/8/5k2/6q1/7K w - - 0 1", 0, "Las blancas han recibido mate\n"},
    };
    for (const caso_final& c : casos) {
        partida_limpia();
        prepara(c.fen);
        partida = {mov("e2", "e4")};
        posiciones[position_key] = static_cast<std::int16_t>(c.repeticiones);
        consola_simulada consola("n resto\nsiguiente\n");
        paso();
        EXPECT_EQ(consola.salida(), std::string(c.mensaje) + pregunta_final) << c.nombre;
        EXPECT_EQ(consola.sin_leer(), "siguiente\n") << c.nombre;
        EXPECT_EQ(principal, inicial) << c.nombre << ": a new game follows";
        EXPECT_TRUE(partida.empty()) << c.nombre;
        EXPECT_TRUE(posiciones.empty()) << c.nombre;
        EXPECT_EQ(position_key, calcula_key(inicial)) << c.nombre;
    }
}

// Below the limits the game goes on: the human is asked for a move.
TEST_F(flujo, sigue_por_debajo_de_los_limites) {
    prepara("4k3/8/8/8/8/8/8/R3K3 w - - 99 80");
    posiciones[position_key] = 2;
    consola_simulada consola("1\n");
    paso();
    EXPECT_EQ(consola.salida().rfind("Que movimiento quieres hacer?\n", 0), 0u) << consola.salida();
    EXPECT_EQ(partida.size(), 1u);
}

TEST_F(flujo, deshacer_repone_tablero_y_cuentas) {
    {
        consola_simulada consola("");
        deshaz();
        EXPECT_EQ(consola.salida(), "No hay mas movimientos\n");
    }
    // 1. Nf3 Nf6 2. Ng1 Ng8: the start has been reached once by a move.
    for (int move : {mov("g1", "f3"), mov("g8", "f6"), mov("f3", "g1"), mov("f6", "g8")})
        juega_movimiento(move);
    const std::uint64_t clave_inicial = calcula_key(inicial);
    EXPECT_EQ(position_key, clave_inicial);
    EXPECT_EQ(posiciones[clave_inicial], 1);
    juega_movimiento(mov("g1", "f3"));
    const std::uint64_t tras_cf3 = position_key;
    EXPECT_EQ(posiciones[tras_cf3], 2);

    consola_simulada consola("");
    deshaz();
    EXPECT_EQ(consola.salida(), "");
    EXPECT_TRUE(std::equal(principal.begin(), principal.begin() + turno + 1, inicial.begin()));
    EXPECT_EQ(principal[contador_50], 4) << "the four knight moves are replayed";
    EXPECT_EQ(position_key, clave_inicial);
    EXPECT_EQ(posiciones[tras_cf3], 1);
    EXPECT_EQ(posiciones[clave_inicial], 1);
    EXPECT_EQ(partida.size(), 4u);
    deshaz();
    EXPECT_EQ(principal[turno], 0) << "Black, who made the taken-back move, moves again";
    EXPECT_EQ(partida.size(), 3u);
}

// A "no" after draw and resign leaves the rest of its line to the command loop; after mklog it does not.
TEST_F(flujo, respuestas_y_resto_de_linea) {
    const std::string cierre = "Escriba \"new\" para volver a empezar\n";
    {
        consola_simulada consola("\n\n  n resto\nsiguiente\n");
        tablas();
        EXPECT_EQ(consola.salida(),
                  "La partida ha finalizado en tablas\n Desea hacer el log de la partida? (s/n)\n" + cierre);
        EXPECT_EQ(consola.sin_leer(), " resto\nsiguiente\n");
    }
    {
        consola_simulada consola("no\n");
        abandona();
        EXPECT_EQ(consola.salida(),
                  "Usted o NAU ha abandonado\nDesea hacer el log de la partida? (s/n)\n" + cierre);
        EXPECT_EQ(consola.sin_leer(), "\n");
    }
    {
        consola_simulada consola("N resto\nsiguiente\n");
        mklog();
        EXPECT_EQ(consola.salida(), "Desea hacer el log de la partida?\n");
        EXPECT_EQ(consola.sin_leer(), "siguiente\n");
    }
    {
        consola_simulada consola("");
        tablas();
        EXPECT_EQ(consola.salida(),
                  "La partida ha finalizado en tablas\n Desea hacer el log de la partida? (s/n)\n" + cierre);
    }
}

}  // namespace
