// The tic-tac-toe dialogue: game type menu, turns of machine and human, result and replay question.
#include "juego.h"

#include <array>
#include <iostream>
#include <optional>
#include <string>

#include "busqueda.h"
#include "lectura.h"
#include "numeros.h"
#include "tablero.h"

namespace {

// Game types offered by the menu, numbered from 1.
constexpr int primer_tipo = 1;
constexpr int ultimo_tipo = 4;

// Who plays each side in each game type.
struct tipo_de_juego {
    const char* linea_del_menu;
    bool maquina_juega_x;
    bool maquina_juega_o;
};

constexpr std::array<tipo_de_juego, ultimo_tipo> tipos = {{
    {"1: Maquina contra humano", true, false},
    {"2: Humano contra maquina", false, true},
    {"3: Maquina contra maquina", true, true},
    {"4: Humano contra humano", false, false},
}};

// Next whitespace-delimited word of the input, after flushing what was printed; none at end of input.
std::optional<std::string> lee_respuesta() {
    std::string palabra;
    if (!lee_palabra(palabra)) return std::nullopt;
    return palabra;
}

// Shows the menu until a game type from 1 to 4 is chosen; none at end of input.
std::optional<int> pide_tipo_de_juego() {
    while (true) {
        std::cout << "Que tipo de juego quieres?\n";
        for (const auto& tipo : tipos)
            std::cout << tipo.linea_del_menu << '\n';
        const auto palabra = lee_respuesta();
        if (!palabra) return std::nullopt;
        if (const auto numero = entero_entre(*palabra, primer_tipo, ultimo_tipo))
            return static_cast<int>(*numero);
        std::cout << "Opcion incorrecta\n";
    }
}

// True when the machine plays the side in this game type.
bool juega_la_maquina(int tipo, bool lado) {
    const tipo_de_juego& elegido = tipos[tipo - primer_tipo];
    return lado ? elegido.maquina_juega_x : elegido.maquina_juega_o;
}

// The machine puts the side's mark on the square its complete search chooses.
void turno_de_la_maquina(tablero& board, bool lado) {
    negamax(board, lado, nivel_raiz);
    fill(board, mejoresjugadas[nivel_raiz], lado);
}

// Asks the human for a square and marks it; gives whether a mark was made (a refused answer leaves
// the same side to move), none at end of input.
std::optional<bool> turno_del_humano(tablero& board, bool lado) {
    std::cout << "Donde quieres situar?\n";
    const auto palabra = lee_respuesta();
    if (!palabra) return std::nullopt;
    const auto numero = entero_de_palabra(*palabra);
    if (!numero) {
        std::cout << "Te equivocaste!!! escribe el numero de una casilla del 1 al 9\n";
        return false;
    }
    // Squares outside the board are refused like taken ones and never reach it.
    if (*numero < 1 || *numero > casillas || !fill(board, static_cast<int>(*numero) - 1, lado)) {
        std::cout << "Te equivocaste!!! esa casilla ya esta ocupada\n";
        return false;
    }
    return true;
}

// Plays the turns of one game from the cleared board, X first; false when the input ended.
bool juega_turnos(tablero& board, int tipo) {
    bool lado = true;
    while (!threeonaline(board) && !full(board)) {
        print_board(board);
        if (juega_la_maquina(tipo, lado)) {
            turno_de_la_maquina(board, lado);
        } else {
            const auto movio = turno_del_humano(board, lado);
            if (!movio) return false;
            if (!*movio) continue;
        }
        lado = !lado;
    }
    return true;
}

// Shows the final board and who won, counted from O's completed lines minus X's.
void anuncia_resultado(const tablero& board) {
    print_board(board);
    std::cout << "El juego ha acabado\n";
    const int v = evaluate(board, false);
    if (v > 0)
        std::cout << "Ganan las O\n";
    else if (v == 0)
        std::cout << "Empate\n";
    else
        std::cout << "Ganan las X\n";
}

// Whether the user wants another game: only an answer beginning with N or n says no; none at end of input.
std::optional<bool> quiere_otra() {
    std::cout << "Quieres jugar otra?(S/N)\n";
    const auto palabra = lee_respuesta();
    if (!palabra) return std::nullopt;
    const char primera = palabra->front();
    return primera != 'N' && primera != 'n';
}

}  // namespace

void juega_partidas() {
    tablero board;
    bool otra = true;
    while (otra) {
        iniciar(board);
        const auto tipo = pide_tipo_de_juego();
        if (!tipo) return;
        if (!juega_turnos(board, *tipo)) return;
        anuncia_resultado(board);
        const auto respuesta = quiere_otra();
        otra = respuesta.value_or(false);
    }
    vacia_salida();
}
