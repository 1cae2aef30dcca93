// Static evaluation: material, piece-square tables, mobility, king placement and pawn structure.
#include "evaluacion.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "alcance.h"
#include "claves.h"
#include "geometria.h"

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

constexpr tabla_casillas tabla_flip() {
    tabla_casillas t{};
    for (int s = 0; s < casillas; ++s)
        t[s] = casillas - 1 - s;
    return t;
}

}  // namespace

const tabla_casillas flip = tabla_flip();

namespace {

// Mobility of a slider: the squares it reaches that its own pieces do not hold, which are exactly
// its pseudo-legal destinations (empty squares and the first enemy piece of each ray).
int cuenta(std::uint64_t alcance, std::uint64_t propias) {
    return std::popcount(alcance & ~propias);
}

constexpr int bono_pasado = 20;
constexpr int castigo_aislado = 10;
constexpr int castigo_doblado = 14;

// Bit c set when some square of column c is in m: the eight ranks folded onto one byte.
unsigned columnas_ocupadas(std::uint64_t m) {
    m |= m >> 32;
    m |= m >> 16;
    m |= m >> 8;
    return static_cast<unsigned>(m & 0xFF);
}

// Every square of the columns whose bit is set in the byte elegidas: the byte copied onto each rank.
std::uint64_t casillas_de_columnas(unsigned elegidas) {
    constexpr std::uint64_t una_por_fila = 0x0101010101010101ULL;
    return static_cast<std::uint64_t>(elegidas & 0xFF) * una_por_fila;
}

// Pawn-structure score of one side's pawns against the other's, for that side, from the pawns'
// squares: each pawn on a column with no rival pawn on it or beside it is passed, each pawn with no
// own pawn beside it isolated, and a column with n own pawns costs n - 1 doublings.
int estructura_de_un_lado(std::uint64_t propios, std::uint64_t rivales) {
    const unsigned ocupadas_propias = columnas_ocupadas(propios);
    const unsigned ocupadas_rivales = columnas_ocupadas(rivales);
    const unsigned cubiertas_rivales = ocupadas_rivales | ocupadas_rivales << 1 | ocupadas_rivales >> 1;
    const unsigned vecinas_propias = ocupadas_propias << 1 | ocupadas_propias >> 1;
    const int pasados = std::popcount(propios & casillas_de_columnas(~cubiertas_rivales));
    const int aislados = std::popcount(propios & casillas_de_columnas(~vecinas_propias));
    const int doblados = std::popcount(propios) - std::popcount(ocupadas_propias);
    return bono_pasado * pasados - castigo_aislado * aislados - castigo_doblado * doblados;
}

constexpr int peso_movilidad = 2;  // bishops and rooks count each square twice, the queen once
constexpr int descuento_torre = 6;
constexpr int descuento_dama = 5;

// Index of a piece code in per-code arrays.
constexpr int indice(int codigo) {
    return codigo + 6;
}

// Terms of a piece that do not depend on the rest of the board, with its colour's sign: material,
// centro and its own table (the queen's second centro and the sliders' constants included).
struct terminos_fijos {
    std::array<tabla_casillas, 13> por_pieza{};         // by indice(piece code)
    std::array<int, 13> material{};                     // both colours counted positive
    std::array<tabla_casillas, 13> movilidad_maxima{};  // weighted mobility on an empty board, by indice
};

// The most mobility a slider of type tipo on s can score: its reach on an empty board, weighted.
int movilidad_maxima(int tipo, int s) {
    const int diagonal = std::popcount(geometria::lineas.m[s][0]);
    const int recto = std::popcount(geometria::lineas.m[s][1]);
    if (tipo == alfil) return peso_movilidad * diagonal;
    if (tipo == torre) return peso_movilidad * recto;
    if (tipo == dama) return diagonal + recto;
    return 0;
}

constexpr int termino_fijo(int tipo, int s, int sp) {
    int t = 0;
    if (tipo == peon) t = avance_de_peones[sp];
    if (tipo == caballo) t = caballos[sp];
    if (tipo == torre) t = -descuento_torre;
    if (tipo == dama) t = centro[s] - descuento_dama;
    return material[tipo] + centro[s] + t;
}

terminos_fijos calcula_terminos_fijos() {
    terminos_fijos f{};
    for (int tipo = peon; tipo <= rey; ++tipo) {
        f.material[indice(tipo)] = f.material[indice(-tipo)] = material[tipo];
        for (int s = 0; s < casillas; ++s) {
            f.por_pieza[indice(tipo)][s] = termino_fijo(tipo, s, s);
            f.por_pieza[indice(-tipo)][s] = -termino_fijo(tipo, s, flip[s]);
            f.movilidad_maxima[indice(tipo)][s] = f.movilidad_maxima[indice(-tipo)][s] =
                movilidad_maxima(tipo, s);
        }
    }
    return f;
}

const terminos_fijos fijos = calcula_terminos_fijos();

// Total mobility of the pieces standing on the squares of piezas, each reaching with alcance.
template <typename F>
int movilidad_de(std::uint64_t piezas, std::uint64_t propias, F alcance) {
    int m = 0;
    for (; piezas != 0; piezas &= piezas - 1)
        m += cuenta(alcance(std::countr_zero(piezas)), propias);
    return m;
}

// The terms from White's view that need no mobility count: the fixed terms and the pawn structure kept
// in the summary, and the kings' placement.
int sin_movilidad(const resumen_tablero& r) {
    const auto& de_codigo = r.de_codigo;
    int score = r.fijo + r.peones;
    const tabla_casillas& tabla_rey = r.piezas > piezas_de_final ? rey_medio_juego : rey_final;
    for (std::uint64_t m = de_codigo[indice(rey)]; m != 0; m &= m - 1)
        score += tabla_rey[std::countr_zero(m)];
    for (std::uint64_t m = de_codigo[indice(-rey)]; m != 0; m &= m - 1)
        score -= tabla_rey[flip[std::countr_zero(m)]];
    return score;
}

// The mobility terms from White's view, counted on the summary's masks.
int movilidad_total(const resumen_tablero& r) {
    const auto& de_codigo = r.de_codigo;
    const std::uint64_t blancas = r.de_color[1], negras = r.de_color[0];
    const std::uint64_t ocupadas = blancas | negras;
    const auto diagonal = [&](int s) { return alcance_alfil(s, ocupadas); };
    const auto recto = [&](int s) { return alcance_torre(s, ocupadas); };
    const auto ambos = [&](int s) { return alcance_alfil(s, ocupadas) | alcance_torre(s, ocupadas); };
    int score = peso_movilidad * (movilidad_de(de_codigo[indice(alfil)], blancas, diagonal) -
                                  movilidad_de(de_codigo[indice(-alfil)], negras, diagonal));
    score += peso_movilidad * (movilidad_de(de_codigo[indice(torre)], blancas, recto) -
                               movilidad_de(de_codigo[indice(-torre)], negras, recto));
    score += movilidad_de(de_codigo[indice(dama)], blancas, ambos) -
             movilidad_de(de_codigo[indice(-dama)], negras, ambos);
    return score;
}

// The whole evaluation from White's view.
int evalua_resumen(const resumen_tablero& r) {
    return sin_movilidad(r) + movilidad_total(r);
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

int estructura_de_peones(std::vector<int>& columnas_blancas, std::vector<int>& columnas_negras) {
    std::sort(columnas_blancas.begin(), columnas_blancas.end());
    std::sort(columnas_negras.begin(), columnas_negras.end());
    return estructura_de_lista(columnas_blancas, columnas_negras) -
           estructura_de_lista(columnas_negras, columnas_blancas);
}

resumen_tablero resumen_de(const tablero& board) {
    resumen_tablero r{};
    for (int s = 0; s < casillas; ++s) {
        if (board[s] != 0) pon_pieza(r, s, board[s]);
    }
    recuenta_peones(r);
    return r;
}

void recuenta_peones(resumen_tablero& r) {
    const std::uint64_t blancos = r.de_codigo[indice(peon)];
    const std::uint64_t negros = r.de_codigo[indice(-peon)];
    r.peones = estructura_de_un_lado(blancos, negros) - estructura_de_un_lado(negros, blancos);
}

void quita_pieza(resumen_tablero& r, int s, int codigo) {
    const int i = indice(codigo);
    r.de_codigo[i] ^= geometria::bit(s);
    r.de_color[codigo > 0] ^= geometria::bit(s);
    r.fijo -= fijos.por_pieza[i][s];
    r.piezas -= fijos.material[i];
    r.movilidad_maxima[codigo > 0] -= fijos.movilidad_maxima[i][s];
}

void pon_pieza(resumen_tablero& r, int s, int codigo) {
    const int i = indice(codigo);
    r.de_codigo[i] ^= geometria::bit(s);
    r.de_color[codigo > 0] ^= geometria::bit(s);
    r.fijo += fijos.por_pieza[i][s];
    r.piezas += fijos.material[i];
    r.movilidad_maxima[codigo > 0] += fijos.movilidad_maxima[i][s];
}

geometria::piezas_lado piezas_del_resumen(const resumen_tablero& r, bool blancas) {
    const auto& de_codigo = r.de_codigo;
    const int s = blancas ? 1 : -1;
    const auto rivales = [&](int tipo) { return de_codigo[indice(-s * tipo)]; };
    geometria::piezas_lado m;
    m.ocupadas = r.de_color[0] | r.de_color[1];
    m.propias = r.de_color[blancas];
    m.peones = de_codigo[indice(s * peon)];
    m.peones_rivales = rivales(peon);
    m.caballos_rivales = rivales(caballo);
    m.diagonales_rivales = rivales(alfil) | rivales(dama);
    m.rectas_rivales = rivales(torre) | rivales(dama);
    m.rey_rival = rivales(rey);
    return m;
}

int evaluacion_de_resumen(const resumen_tablero& r, bool blancas) {
    return blancas ? evalua_resumen(r) : -evalua_resumen(r);
}

cotas_evaluacion cotas_de_resumen(const resumen_tablero& r, bool blancas) {
    const int fija = sin_movilidad(r);
    const int menor = fija - r.movilidad_maxima[0], mayor = fija + r.movilidad_maxima[1];
    return blancas ? cotas_evaluacion{menor, mayor, fija} : cotas_evaluacion{-mayor, -menor, fija};
}

int evaluacion_con_cotas(const resumen_tablero& r, const cotas_evaluacion& cotas, bool blancas) {
    const int score = cotas.sin_movilidad + movilidad_total(r);
    return blancas ? score : -score;
}

int evaluacion_estatica(const tablero& board, bool blancas) {
    return evaluacion_de_resumen(resumen_de(board), blancas);
}

int evaluate(tablero& board, bool blancas) {
    if (const int* guardado = busca(evaluaciones, position_key)) return *guardado;
    const int score = evaluacion_estatica(board, blancas);
    guarda(evaluaciones, position_key, score);
    return score;
}
