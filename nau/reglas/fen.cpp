// FEN-to-board loader: a position described in Forsyth-Edwards Notation.
#include "fen.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "ataques.h"

namespace {

// FEN letters of the piece types, pawn first, in lower case (Black's).
constexpr const char* letras_fen = "pnbrqk";

// Signed piece code of a FEN letter, 0 for anything else.
int codigo_de(char letra) {
    const std::string piezas = letras_fen;
    const auto pos = piezas.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letra))));
    if (pos == std::string::npos) return 0;
    const int tipo = static_cast<int>(pos) + 1;
    return std::isupper(static_cast<unsigned char>(letra)) ? tipo : -tipo;
}

// True when every character of texto is a decimal digit and there is at least one.
bool es_numero(const std::string& texto) {
    return !texto.empty() && texto.size() <= 9 &&
           std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when the placement field has eight ranks of exactly eight squares of known pieces.
bool colocacion_bien_formada(const std::string& piezas) {
    int filas = 1, columnas = 0;
    for (char letra : piezas) {
        if (letra == '/') {
            if (columnas != ancho_fila) return false;
            ++filas;
            columnas = 0;
        } else if (letra >= '1' && letra <= '8') {
            columnas += letra - '0';
        } else if (codigo_de(letra) != 0) {
            ++columnas;
        } else {
            return false;
        }
        if (columnas > ancho_fila) return false;
    }
    return filas == ancho_fila && columnas == ancho_fila;
}

// True when the castling field is "-" or distinct letters of KQkq.
bool enroques_bien_formados(const std::string& enroques) {
    if (enroques == "-") return true;
    if (enroques.empty() || enroques.size() > 4) return false;
    for (std::size_t i = 0; i < enroques.size(); ++i) {
        if (std::string("KQkq").find(enroques[i]) == std::string::npos) return false;
        if (enroques.find(enroques[i], i + 1) != std::string::npos) return false;
    }
    return true;
}

// True when the pieces of side blancas could stand on a board: one king, at most 8 pawns, at most 16
// pieces, and no more pieces beyond the initial set than pawns missing.
bool material_posible(const tablero& b, bool blancas) {
    int cuenta[7] = {};
    for (int q = 0; q < casillas; ++q) {
        const int p = blancas ? b[q] : -b[q];
        if (p > 0) ++cuenta[p];
    }
    const int iniciales[7] = {0, 8, 2, 2, 2, 1, 1};
    int promovidas = 0;
    for (int t = caballo; t <= dama; ++t)
        promovidas += std::max(0, cuenta[t] - iniciales[t]);
    return cuenta[rey] == 1 && cuenta[peon] <= 8 && promovidas <= 8 - cuenta[peon];
}

// True when a pawn stands on the first or last rank.
bool peon_en_fila_extrema(const tablero& b) {
    for (int q = 0; q < casillas; ++q) {
        const bool extrema = q < ancho_fila || q >= casillas - ancho_fila;
        if (extrema && (b[q] == peon || b[q] == -peon)) return true;
    }
    return false;
}

// Clears each castling right whose king or rook is not on its starting square.
void ajusta_enroques(tablero& b) {
    struct derecho {
        int byte, rey_en, torre_en, signo;
    };
    constexpr derecho derechos[4] = {{enroque_corto_blancas, casilla_rey_blanco, 0, 1},
                                     {enroque_largo_blancas, casilla_rey_blanco, 7, 1},
                                     {enroque_corto_negras, casilla_rey_negro, 56, -1},
                                     {enroque_largo_negras, casilla_rey_negro, 63, -1}};
    for (const derecho& d : derechos) {
        if (b[d.rey_en] != d.signo * rey || b[d.torre_en] != d.signo * torre) b[d.byte] = 0;
    }
}

// Drops an en-passant square unless the pawn that would have passed it stands just beyond it and the
// square and the one it started from are empty.
void ajusta_al_paso(tablero& b) {
    const int q = b[al_paso];
    if (q < 0) return;
    const bool blancas = b[turno] != 0;                   // the side to move takes en passant
    const int paso = blancas ? -ancho_fila : ancho_fila;  // from the square towards the pawn that passed it
    const int fila_esperada = blancas ? 5 : 2;
    const bool valido = q / ancho_fila == fila_esperada && b[q] == 0 && b[q - paso] == 0 &&
                        b[q + paso] == (blancas ? -peon : peon);
    if (!valido) b[al_paso] = -1;
}

}  // namespace

int casilla_de(const std::string& nombre) {
    if (nombre.size() != 2 || nombre[0] < 'a' || nombre[0] > 'h' || nombre[1] < '1' || nombre[1] > '8')
        return -1;
    const int columna_fen = nombre[0] - 'a';
    const int fila = nombre[1] - '1';
    return fila * 8 + (7 - columna_fen);
}

std::string nombre_de_casilla(int casilla) {
    return {letra_columna(casilla), digito_fila(casilla)};
}

tablero desde_fen(const std::string& fen) {
    tablero b{};
    std::istringstream campos(fen);
    std::string piezas, lado = "w", enroques = "-", al_paso_txt = "-";
    int contador = 0;
    campos >> piezas >> lado >> enroques >> al_paso_txt >> contador;

    // Pieces, rank 8 first, each rank from the a-file to the h-file.
    int fila = 7, columna_fen = 0;
    for (char letra : piezas) {
        if (letra == '/') {
            --fila;
            columna_fen = 0;
        } else if (std::isdigit(static_cast<unsigned char>(letra))) {
            columna_fen += letra - '0';
        } else {
            if (fila >= 0 && fila <= 7 && columna_fen >= 0 && columna_fen <= 7) {
                b[fila * 8 + (7 - columna_fen)] = static_cast<std::int8_t>(codigo_de(letra));
            }
            ++columna_fen;
        }
    }

    b[enroque_corto_blancas] = enroques.find('K') != std::string::npos;
    b[enroque_largo_blancas] = enroques.find('Q') != std::string::npos;
    b[enroque_corto_negras] = enroques.find('k') != std::string::npos;
    b[enroque_largo_negras] = enroques.find('q') != std::string::npos;
    b[turno] = lado == "b" ? 0 : 1;
    b[al_paso] = static_cast<std::int8_t>(casilla_de(al_paso_txt));
    b[contador_50] = static_cast<std::int8_t>(std::clamp(contador, 0, tope_contador_50));
    return b;
}

bool lee_fen(const std::string& fen, tablero& b) {
    std::istringstream campos(fen);
    std::vector<std::string> c;
    for (std::string campo; campos >> campo;)
        c.push_back(campo);
    if (c.size() < 4 || c.size() > 6) return false;
    if (!colocacion_bien_formada(c[0]) || (c[1] != "w" && c[1] != "b") || !enroques_bien_formados(c[2]))
        return false;
    if (c[3] != "-" && casilla_de(c[3]) < 0) return false;
    for (std::size_t i = 4; i < c.size(); ++i)
        if (!es_numero(c[i])) return false;

    tablero nuevo = desde_fen(c[0] + " " + c[1] + " " + c[2] + " " + c[3]);
    if (c.size() > 4)
        nuevo[contador_50] = static_cast<std::int8_t>(std::min(std::stoi(c[4]), tope_cincuenta));
    if (!material_posible(nuevo, true) || !material_posible(nuevo, false) || peon_en_fila_extrema(nuevo))
        return false;
    if (jaque(nuevo, nuevo[turno] == 0)) return false;  // the side to move could take the king
    ajusta_enroques(nuevo);
    ajusta_al_paso(nuevo);
    b = nuevo;
    return true;
}

std::string escribe_fen(const tablero& b, int numero) {
    std::string fen;
    for (int fila = 7; fila >= 0; --fila) {
        int vacias = 0;
        for (int columna_fen = 0; columna_fen < 8; ++columna_fen) {
            const int pieza = b[fila * 8 + (7 - columna_fen)];
            if (pieza == 0) {
                ++vacias;
                continue;
            }
            if (vacias > 0) fen += static_cast<char>('0' + vacias);
            vacias = 0;
            const char letra = letras_fen[(pieza < 0 ? -pieza : pieza) - 1];
            fen += pieza > 0 ? static_cast<char>(letra - 'a' + 'A') : letra;
        }
        if (vacias > 0) fen += static_cast<char>('0' + vacias);
        if (fila > 0) fen += '/';
    }
    fen += b[turno] != 0 ? " w " : " b ";
    std::string enroques;
    if (b[enroque_corto_blancas] != 0) enroques += 'K';
    if (b[enroque_largo_blancas] != 0) enroques += 'Q';
    if (b[enroque_corto_negras] != 0) enroques += 'k';
    if (b[enroque_largo_negras] != 0) enroques += 'q';
    fen += enroques.empty() ? "-" : enroques;
    fen += ' ';
    fen += b[al_paso] >= 0 ? nombre_de_casilla(b[al_paso]) : "-";
    return fen + " " + std::to_string(b[contador_50]) + " " + std::to_string(numero);
}
