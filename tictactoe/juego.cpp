#include "juego.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "busqueda.h"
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

// Longest word kept: longer than any answer can mean, short enough that endless input needs no memory.
constexpr std::streamsize largo_maximo_palabra = 4096;

// Exit status when standard output can no longer be written.
constexpr int estado_sin_salida = 1;

// Flushes what was printed; when standard output cannot be written nobody follows the game, so it ends.
void vacia_salida() {
    std::cout << std::flush;
    if (!std::cout) std::exit(estado_sin_salida);
}

// Skips what is left of a word that was cut at largo_maximo_palabra, up to the whitespace after it.
void salta_resto_de_palabra() {
    std::streambuf* entrada = std::cin.rdbuf();
    for (auto c = entrada->sgetc(); c != std::char_traits<char>::eof() && !std::isspace(c);
         c = entrada->snextc()) {
    }
}

// Next whitespace-delimited word of the input, after flushing what was printed, cut to its first
// largo_maximo_palabra characters; none at end of input.
std::optional<std::string> lee_palabra() {
    vacia_salida();
    std::string palabra;
    if (!(std::cin >> std::setw(largo_maximo_palabra) >> palabra)) return std::nullopt;
    salta_resto_de_palabra();
    return palabra;
}

// The word as a decimal integer (optional sign, then digits only), none when it is anything else;
// numbers too large for the type come back as the largest value, which no question accepts.
std::optional<long long> como_numero(const std::string& palabra) {
    const bool con_signo = !palabra.empty() && (palabra.front() == '+' || palabra.front() == '-');
    const std::size_t primera_cifra = con_signo ? 1 : 0;
    if (palabra.size() == primera_cifra) return std::nullopt;
    for (std::size_t i = primera_cifra; i < palabra.size(); ++i)
        if (palabra[i] < '0' || palabra[i] > '9') return std::nullopt;
    // from_chars takes a minus sign but not a plus sign.
    const char* inicio = palabra.data() + (palabra.front() == '+' ? 1 : 0);
    long long numero = 0;
    const auto leido = std::from_chars(inicio, palabra.data() + palabra.size(), numero);
    if (leido.ec == std::errc::result_out_of_range) return std::numeric_limits<long long>::max();
    return numero;
}

// Shows the menu until a game type from 1 to 4 is chosen; none at end of input.
std::optional<int> pide_tipo_de_juego() {
    while (true) {
        std::cout << "Que tipo de juego quieres?\n";
        for (const auto& tipo : tipos)
            std::cout << tipo.linea_del_menu << '\n';
        const auto palabra = lee_palabra();
        if (!palabra) return std::nullopt;
        const auto numero = como_numero(*palabra);
        if (numero && *numero >= primer_tipo && *numero <= ultimo_tipo) return static_cast<int>(*numero);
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
    const auto palabra = lee_palabra();
    if (!palabra) return std::nullopt;
    const auto numero = como_numero(*palabra);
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
    const auto palabra = lee_palabra();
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
