// Static evaluation: material, piece-square tables, mobility, king placement and pawn structure.
#include "evaluacion.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "claves.h"

cache_claves evaluaciones;

const std::array<int, 7> material = {0, 100, 300, 320, 500, 900, 0};

const tabla_casillas centro = {
    0, 1, 3,  5,  5,  3,  1, 0,  //
    1, 2, 5,  8,  8,  5,  2, 1,  //
    3, 5, 8,  10, 10, 8,  5, 3,  //
    5, 8, 10, 15, 15, 10, 8, 5,  //
    5, 8, 10, 15, 15, 10, 8, 5,  //
    3, 5, 8,  10, 10, 8,  5, 3,  //
    1, 2, 5,  8,  8,  5,  2, 1,  //
    0, 1, 3,  5,  5,  3,  1, 0,
};

const tabla_casillas caballos = {
    -20, -10, -10, -10, -10, -10, -10, -20,  //
    -10, -5,  -5,  0,   0,   -5,  -5,  -10,  //
    -5,  0,   10,  5,   5,   10,  0,   -5,   //
    -5,  5,   7,   15,  15,  7,   5,   -5,   //
    -5,  5,   7,   15,  15,  7,   5,   -5,   //
    -5,  7,   7,   7,   7,   7,   7,   -5,   //
    -10, -5,  -5,  0,   0,   -5,  -5,  -10,  //
    -20, -10, -10, -10, -10, -10, -10, -20,
};

const tabla_casillas avance_de_peones = {
    0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  -2, -5, -5, -2, 0,  0,   //
    2,  2,  2,  2,  2,  2,  2,  2,   //
    5,  5,  5,  5,  5,  5,  5,  5,   //
    10, 10, 10, 10, 10, 10, 10, 10,  //
    25, 25, 25, 25, 25, 25, 25, 25,  //
    50, 50, 50, 50, 50, 50, 50, 50,  //
    0,  0,  0,  0,  0,  0,  0,  0,
};

const tabla_casillas rey_medio_juego = {
    0,   20,  -5,  -10, -5,  10,  20,  -10,  //
    -10, -10, -10, -10, -10, -10, -10, -10,  //
    -30, -30, -30, -30, -30, -30, -30, -30,  //
    -35, -35, -35, -35, -35, -35, -35, -35,  //
    -50, -50, -50, -50, -50, -50, -50, -50,  //
    -65, -65, -65, -65, -65, -65, -65, -65,  //
    -80, -80, -80, -80, -80, -80, -80, -80,  //
    -80, -80, -80, -80, -80, -80, -80, -80,
};

const tabla_casillas rey_final = {
    0,  10, 10, 10, 10, 10, 10, 0,   //
    5,  15, 15, 15, 15, 15, 15, 5,   //
    10, 20, 20, 25, 25, 20, 20, 10,  //
    15, 30, 35, 40, 40, 35, 30, 15,  //
    15, 30, 35, 40, 40, 35, 30, 15,  //
    10, 20, 20, 25, 25, 20, 20, 10,  //
    5,  15, 15, 15, 15, 15, 15, 5,   //
    0,  10, 10, 10, 10, 10, 10, 0,
};

namespace {

constexpr int casillas = 64;
constexpr int columnas = 8;

constexpr tabla_casillas tabla_flip() {
    tabla_casillas t{};
    for (int s = 0; s < casillas; ++s)
        t[s] = casillas - 1 - s;
    return t;
}

}  // namespace

const tabla_casillas flip = tabla_flip();

namespace {

// The slider directions (column step, rank step): 0..3 diagonal, 4..7 straight.
constexpr int direcciones = 8;
constexpr std::array<int, direcciones> paso_columna = {1, 1, -1, -1, 0, 0, -1, 1};
constexpr std::array<int, direcciones> paso_fila = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr int primera_diagonal = 0;
constexpr int primera_recta = 4;

// For every square and direction, the squares of its ray up to the board's edge, nearest first.
struct rayos_de_casilla {
    std::array<std::array<std::array<std::int8_t, 7>, direcciones>, casillas> casilla{};
    std::array<std::array<std::int8_t, direcciones>, casillas> largo{};
};

constexpr rayos_de_casilla calcula_rayos() {
    rayos_de_casilla r{};
    for (int s = 0; s < casillas; ++s)
        for (int d = 0; d < direcciones; ++d) {
            int col = s % columnas + paso_columna[d];
            int fil = s / columnas + paso_fila[d];
            for (; col >= 0 && col < columnas && fil >= 0 && fil < columnas;
                 col += paso_columna[d], fil += paso_fila[d])
                r.casilla[s][d][r.largo[s][d]++] = static_cast<std::int8_t>(fil * columnas + col);
        }
    return r;
}

constexpr rayos_de_casilla rayos = calcula_rayos();

// Squares a slider of colour signo on s reaches in directions desde..hasta-1: the empty ones and the
// first enemy piece of each ray, exactly the length of its pseudo-legal destination list.
int cuenta_rayos(const tablero& board, int s, int signo, int desde, int hasta) {
    int m = 0;
    for (int d = desde; d < hasta; ++d) {
        const std::int8_t* rayo = rayos.casilla[s][d].data();
        const int largo = rayos.largo[s][d];
        for (int k = 0; k < largo; ++k) {
            const int pieza = board[rayo[k]];
            if (pieza == 0) {
                ++m;
                continue;
            }
            if ((pieza > 0) != (signo > 0)) ++m;
            break;
        }
    }
    return m;
}

// Pawn counts per column, with an empty column on each side of the board (index column + 1).
using cuenta_columnas = std::array<int, columnas + 2>;

constexpr int bono_pasado = 20;
constexpr int castigo_aislado = 10;
constexpr int castigo_doblado = 14;

// Pawn-structure score of one side's pawns (counted per column) against the other's, for that side.
int estructura_de_un_lado(const cuenta_columnas& propios, const cuenta_columnas& rivales) {
    int score = 0;
    for (int c = 1; c <= columnas; ++c) {
        const int n = propios[c];
        if (n == 0) continue;
        if (rivales[c - 1] + rivales[c] + rivales[c + 1] == 0) score += bono_pasado * n;
        if (propios[c - 1] + propios[c + 1] == 0) score -= castigo_aislado * n;
        score -= castigo_doblado * (n - 1);
    }
    return score;
}

// Terms of a piece that do not depend on the rest of the board, with its colour's sign: material,
// centro and its own table (the queen's second centro and the sliders' constants included).
struct terminos_fijos {
    std::array<tabla_casillas, 13> por_pieza{};  // index piece code + 6
};

constexpr int termino_fijo(int tipo, int s, int sp) {
    int t = 0;
    if (tipo == peon) t = avance_de_peones[sp];
    if (tipo == caballo) t = caballos[sp];
    if (tipo == torre) t = -6;
    if (tipo == dama) t = centro[s] - 5;
    return material[tipo] + centro[s] + t;
}

terminos_fijos calcula_terminos_fijos() {
    terminos_fijos f{};
    for (int tipo = peon; tipo <= rey; ++tipo)
        for (int s = 0; s < casillas; ++s) {
            f.por_pieza[6 + tipo][s] = termino_fijo(tipo, s, s);
            f.por_pieza[6 - tipo][s] = -termino_fijo(tipo, s, flip[s]);
        }
    return f;
}

const terminos_fijos fijos = calcula_terminos_fijos();

// The whole evaluation from White's view, in one pass over the board.
int evalua_tablero(const tablero& board) {
    int score = 0;
    int piezas = 0;
    int reyes_medio = 0;  // kings' terms for either table, chosen once piezas is known
    int reyes_final = 0;
    cuenta_columnas peones_blancos{};
    cuenta_columnas peones_negros{};
    for (int s = 0; s < casillas; ++s) {
        const int c = board[s];
        if (c == 0) continue;
        const int tipo = std::abs(c);
        const int signo = c > 0 ? 1 : -1;
        score += fijos.por_pieza[6 + c][s];
        piezas += material[tipo];
        switch (tipo) {
            case peon:
                ++(c > 0 ? peones_blancos : peones_negros)[s % columnas + 1];
                break;
            case alfil:
                score += signo * 2 * cuenta_rayos(board, s, signo, primera_diagonal, primera_recta);
                break;
            case torre:
                score += signo * 2 * cuenta_rayos(board, s, signo, primera_recta, direcciones);
                break;
            case dama:
                score += signo * cuenta_rayos(board, s, signo, primera_diagonal, direcciones);
                break;
            case rey: {
                const int sp = c > 0 ? s : flip[s];
                reyes_medio += signo * rey_medio_juego[sp];
                reyes_final += signo * rey_final[sp];
                break;
            }
            default:
                break;
        }
    }
    score += estructura_de_un_lado(peones_blancos, peones_negros);
    score -= estructura_de_un_lado(peones_negros, peones_blancos);
    return score + (piezas > piezas_de_final ? reyes_medio : reyes_final);
}

bool tiene(const std::vector<int>& columnas_ordenadas, int c) {
    return std::binary_search(columnas_ordenadas.begin(), columnas_ordenadas.end(), c);
}

// Pawn-structure score of the pawns on propios against rivales, for their side (lists sorted).
int estructura_de_lista(const std::vector<int>& propios, const std::vector<int>& rivales) {
    int score = 0;
    for (std::size_t k = 0; k < propios.size(); ++k) {
        const int c = propios[k];
        if (!tiene(rivales, c) && !tiene(rivales, c + 1) && !tiene(rivales, c - 1)) score += bono_pasado;
        if (!tiene(propios, c + 1) && !tiene(propios, c - 1)) score -= castigo_aislado;
        if (k > 0 && propios[k] == propios[k - 1]) score -= castigo_doblado;
    }
    return score;
}

}  // namespace

int movilidad(const tablero& board, int s) {
    const int c = board[s];
    const int signo = c > 0 ? 1 : -1;
    switch (std::abs(c)) {
        case alfil:
            return cuenta_rayos(board, s, signo, primera_diagonal, primera_recta);
        case torre:
            return cuenta_rayos(board, s, signo, primera_recta, direcciones);
        case dama:
            return cuenta_rayos(board, s, signo, primera_diagonal, direcciones);
        default:
            return 0;
    }
}

int estructura_de_peones(std::vector<int>& columnas_blancas, std::vector<int>& columnas_negras) {
    std::sort(columnas_blancas.begin(), columnas_blancas.end());
    std::sort(columnas_negras.begin(), columnas_negras.end());
    return estructura_de_lista(columnas_blancas, columnas_negras) -
           estructura_de_lista(columnas_negras, columnas_blancas);
}

int evaluate(tablero& board, bool blancas) {
    if (const int* guardado = busca(evaluaciones, position_key)) return *guardado;
    const int score = blancas ? evalua_tablero(board) : -evalua_tablero(board);
    guarda(evaluaciones, position_key, score);
    return score;
}
