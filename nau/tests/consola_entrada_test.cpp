// Human move entry: the numbered list grouped by piece, refusals, skipped blank lines, end of input.
#include <gtest/gtest.h>

#include <string>

#include "consola_ayuda.h"
#include "entrada_humana.h"
#include "fen.h"

namespace {

const std::string refusal = "El movimiento no esta en la lista, elija otro\n";

const std::string lista_inicial =
    "Que movimiento quieres hacer?\n"
    "1:Cf3   2:Ch3   \n"
    "3:Ca3   4:Cc3   \n"
    "5:h3   6:h4   \n"
    "7:g3   8:g4   \n"
    "9:f3   10:f4   \n"
    "11:e3   12:e4   \n"
    "13:d3   14:d4   \n"
    "15:c3   16:c4   \n"
    "17:b3   18:b4   \n"
    "19:a3   20:a4   \n";

// Runs menu_a_prueva on board with guion as the whole input.
struct eleccion {
    int move;
    std::string salida;
    std::string sin_leer;
};
eleccion elige(tablero board, const std::string& guion) {
    consola_simulada consola(guion);
    const tablero antes = board;
    eleccion hecha;
    hecha.move = menu_a_prueva(board);
    EXPECT_EQ(board, antes);
    hecha.salida = consola.salida();
    hecha.sin_leer = consola.sin_leer();
    return hecha;
}

TEST(entrada_humana, lista_inicial_por_piezas) {
    const eleccion hecha = elige(inicial, "12\n");
    EXPECT_EQ(hecha.salida, lista_inicial);
    EXPECT_EQ(hecha.move, mov("e2", "e4"));
}

// Every word that is not a plain listed number is refused once and another word is read.
TEST(entrada_humana, rechaza_lo_que_no_es_un_numero_de_la_lista) {
    const eleccion hecha = elige(inicial, "0\n21\n-1\n+3\n3a\ne4\n1.5\nundo\noff\n4294967297\n007\n");
    std::string diez_rechazos;
    for (int i = 0; i < 10; ++i)
        diez_rechazos += refusal;
    EXPECT_EQ(hecha.salida, lista_inicial + diez_rechazos);
    EXPECT_EQ(hecha.move, mov("g2", "g3"));
}

TEST(entrada_humana, salta_lineas_en_blanco_y_deja_el_resto_de_la_linea) {
    const eleccion hecha = elige(inicial, "\n\n   \n 5 7 off\nsiguiente\n");
    EXPECT_EQ(hecha.salida, lista_inicial);
    EXPECT_EQ(hecha.move, mov("h2", "h3"));
    EXPECT_EQ(hecha.sin_leer, " 7 off\nsiguiente\n");
}

TEST(entrada_humana, fin_de_entrada_sin_numero) {
    const eleccion hecha = elige(inicial, "x\n\n");
    EXPECT_EQ(hecha.salida, lista_inicial + refusal);
    EXPECT_EQ(hecha.move, sin_jugada);
}

// In check only the replies that get out of it are listed; a promotion is four numbered entries,
// on the line after the king's moves since the king's square comes first.
TEST(entrada_humana, en_jaque_y_promociones) {
    const eleccion jaque = elige(desde_fen("4k3/8/8/8/8/8/4r3/R3K3 w Q - 0 1"), "1\n");
    EXPECT_EQ(jaque.salida,
              "Que movimiento quieres hacer?\n"
              "1:Rf1   2:Rxe2   3:Rd1   \n");
    const eleccion promocion = elige(desde_fen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"), "9\n");
    EXPECT_NE(promocion.salida.find("\n6:a8=C   7:a8=A   8:a8=T+   9:a8=D+   \n"), std::string::npos)
        << promocion.salida;
    EXPECT_EQ(promocion.move, mov("a7", "a8", dama));
}

}  // namespace
