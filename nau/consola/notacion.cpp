// Writing a move for people in algebraic notation, with Spanish or English piece letters.
#include "notacion.h"

#include <cstdlib>

#include "ataques.h"
#include "generador.h"
#include "hacer_movimiento.h"

namespace {

// Piece letters by code 1..6; the pawn's letter is never written.
constexpr const char* letras_espanol = " PCATDR";
constexpr const char* letras_ingles = " PNBRQK";

constexpr const char* sufijo_al_paso = " a.p.";

// True when two squares share a file.
bool misma_columna(int a, int b) {
    return a % ancho_fila == b % ancho_fila;
}

// True when two squares share a rank.
bool misma_fila(int a, int b) {
    return a / ancho_fila == b / ancho_fila;
}

// True when two piece codes are pieces of opposite colours.
bool colores_opuestos(int a, int b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

// Adds the file letter and/or rank digit of fr that tell its piece apart from rivals reaching to.
void desambigua(std::string& texto, tablero& board, int fr, int to) {
    bool anadido_num = false;
    bool anadido_letr = false;
    for (int i = 0; i < casillas; ++i) {
        if (i == fr || board[i] != board[fr]) continue;
        for (const int code : gen_moves(board, i, true)) {
            if (code != to) continue;
            if (misma_columna(i, fr) || anadido_letr) {
                // A rival on the same file (or a letter already written) calls for the rank digit.
                if (!misma_fila(i, fr) && !anadido_num) {
                    texto += digito_fila(fr);
                    anadido_num = true;
                }
            } else {
                // The file letter goes in front of a rank digit already written.
                if (anadido_num)
                    texto.insert(texto.size() - 1, 1, letra_columna(fr));
                else
                    texto += letra_columna(fr);
                anadido_letr = true;
            }
        }
    }
}

// Text of a castling move, empty when resto is not the king's castling step on this board.
std::string enroque(int resto, const tablero& board) {
    const bool rey_blanco = board[casilla_rey_blanco] == rey;
    const bool rey_negro = board[casilla_rey_negro] == -rey;
    if ((resto == enroque_corto_blanco && rey_blanco) || (resto == enroque_corto_negro && rey_negro))
        return "O-O";
    if ((resto == enroque_largo_blanco && rey_blanco) || (resto == enroque_largo_negro && rey_negro))
        return "O-O-O";
    return "";
}

// "+" when the move gives check, "#" when it also leaves the opponent without a legal move.
std::string marca_de_jaque(int input, const tablero& board, bool mueven_blancas) {
    tablero copia = board;
    makemove(input, copia, false);
    if (!jaque(copia, !mueven_blancas)) return "";
    return no_moves(copia, !mueven_blancas) ? "#" : "+";
}

}  // namespace

std::string enterohumano(int input, tablero& board, bool ingles) {
    const char* letras = ingles ? letras_ingles : letras_espanol;
    const int promote = promocion_de(input);
    const int resto = input % factor_promocion;
    const int fr = origen_de(input);
    const int to = destino_de(input);
    const int mover = board[fr];
    const int tipo = std::abs(mover);
    const bool al_paso_capturado = tipo == peon && to == board[al_paso];

    std::string retornar;
    // 1-2. Piece letter, and disambiguation for pieces that may have a twin.
    if (tipo > peon) retornar += letras[tipo];
    if (tipo > peon && tipo < rey) desambigua(retornar, board, fr, to);
    // 3. Capture: a pawn names its own file first.
    if (colores_opuestos(mover, board[to]) || al_paso_capturado) {
        if (tipo == peon) retornar += letra_columna(fr);
        retornar += 'x';
    }
    // 4-6. Destination, promotion piece, en-passant suffix on screen.
    retornar += letra_columna(to);
    retornar += digito_fila(to);
    if (promote != 0) {
        retornar += '=';
        retornar += letras[promote];
    }
    if (al_paso_capturado && !ingles) retornar += sufijo_al_paso;
    // 7. Castling replaces the whole text.
    const std::string texto_enroque = enroque(resto, board);
    if (!texto_enroque.empty()) retornar = texto_enroque;
    // 8. Check or mate, tried on a copy; an empty origin (no real move) is left unmarked.
    if (mover != 0) retornar += marca_de_jaque(input, board, mover > 0);
    return retornar;
}
