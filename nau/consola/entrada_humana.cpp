// The human's move chosen by its number from the numbered list of legal moves.
#include "entrada_humana.h"

#include <iostream>
#include <optional>
#include <string>

#include "generador.h"
#include "lectura.h"
#include "notacion.h"
#include "numeros.h"

namespace {

constexpr const char* separacion = "   ";

// The listed moves, one line per piece, each as "number:notation".
void imprime_lista(const lista_movs& moves, tablero& board) {
    std::string texto;
    for (int k = 0; k < moves.size(); ++k) {
        if (k > 0 && origen_de(moves[k]) != origen_de(moves[k - 1])) texto += "\n";
        texto += std::to_string(k + 1) + ":" + enterohumano(moves[k], board, false) + separacion;
    }
    std::cout << texto << "\n";
}

// Number of the listed move a word names, or 0 when the word is not a plain number from 1 to cuantos.
unsigned numero_elegido(const std::string& palabra, unsigned cuantos) {
    const std::optional<unsigned long long> num = natural_de_palabra(palabra);
    return num && *num <= cuantos ? static_cast<unsigned>(*num) : 0;
}

}  // namespace

lista_movs movimientos_del_menu(tablero& board) {
    return gen_all_moves(board, board[turno] != 0, false);
}

int menu_a_prueva(tablero& board) {
    std::cout << "Que movimiento quieres hacer?\n";
    const lista_movs moves = movimientos_del_menu(board);
    imprime_lista(moves, board);
    std::string palabra;
    while (lee_palabra(palabra)) {
        const unsigned num = numero_elegido(palabra, static_cast<unsigned>(moves.size()));
        if (num != 0) return moves[static_cast<int>(num) - 1];
        std::cout << "El movimiento no esta en la lista, elija otro\n";
    }
    return sin_jugada;
}
