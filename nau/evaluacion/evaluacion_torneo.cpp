// The tournament evaluation: tapered terms over bitboards, its incremental summary and its trace.
#include "evaluacion_torneo.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

#include "alcance.h"
#include "geometria.h"

namespace {

using geometria::bit;
using geometria::columna_a;
using geometria::columna_h;

// Colours as the summary indexes them: Black 0, White 1.
constexpr int negras = 0, blancas = 1;

// Kinds as the weights index them (the piece type less one).
constexpr int k_peon = 0, k_caballo = 1, k_alfil = 2, k_torre = 3, k_dama = 4, k_rey = 5;

// Phase weight of each kind.
constexpr int fase_de_tipo[tipos_de_pieza] = {0, 1, 1, 2, 4, 0};

// Attack units a piece of each kind adds per square it attacks around the enemy king.
constexpr int unidades_ataque[tipos_de_pieza] = {0, 2, 2, 3, 5, 0};
// Attack units of each safe square from which a piece of each kind can give check.
constexpr int unidades_jaque[tipos_de_pieza] = {0, 3, 2, 4, 3, 0};

// Fixed piece values that decide the drawish-ending scale (never tuned, so the trace needs no weights).
constexpr int valor_peon = 100, valor_caballo = 320, valor_alfil = 330, valor_torre = 500, valor_dama = 950;
constexpr int escala_alfiles_opuestos = 32;
constexpr int escala_sin_peones_igualado = 16;  // no pawns, a minor piece or less up, the other has a rook
constexpr int escala_sin_peones_casi_nada = 8;  // no pawns, a minor piece or less up against a minor or less
constexpr std::uint64_t casillas_oscuras = 0x55aa55aa55aa55aaULL;  // a1's colour (h1 is light)

// Safe squares a rook on the back rank may reach and still count as shut in by its own king.
constexpr int movilidad_atrapada = 3;
// Files count from the h-file (0): a king on the d-file or beyond stands on the queen's wing.
constexpr int columna_d = 4;

constexpr int indice(int codigo) {
    return codigo + 6;
}

// ---- Board geometry in the direction each colour's pawns advance.

template <int c>
constexpr std::uint64_t avanza(std::uint64_t m) {
    return c == blancas ? m << 8 : m >> 8;
}

// Squares attacked by pawns of colour c standing on m.
template <int c>
constexpr std::uint64_t ataques_de_peones(std::uint64_t m) {
    return geometria::ataques_de_peones(m, c == blancas);
}

// m and every square ahead of its squares, in colour c's direction.
template <int c>
constexpr std::uint64_t relleno(std::uint64_t m) {
    if constexpr (c == blancas) {
        m |= m << 8, m |= m << 16, m |= m << 32;
    } else {
        m |= m >> 8, m |= m >> 16, m |= m >> 32;
    }
    return m;
}

// The squares of the ranks where a knight or bishop makes an outpost: colour c's fourth to sixth.
template <int c>
constexpr std::uint64_t filas_de_puesto() {
    return c == blancas ? 0x0000ffffff000000ULL : 0x000000ffffff0000ULL;
}

template <int c>
constexpr int fila_relativa(int s) {
    return c == blancas ? s / 8 : 7 - s / 8;
}

// Index of square s in a White's-view table for colour c: Black reads the rank mirror.
template <int c>
constexpr int casilla_relativa(int s) {
    return c == blancas ? s : s ^ 56;
}

constexpr std::uint64_t columna(int col) {
    return columna_h << col;
}

constexpr int distancia(int a, int b) {
    return std::max(std::abs(a / 8 - b / 8), std::abs(a % 8 - b % 8));
}

struct tablas_geometria {
    std::uint64_t delante[2][64];  // the squares ahead on the same file
    std::uint64_t pasado[2][64];   // the squares ahead on the same and the neighbouring files
    std::uint64_t adyacentes[8];   // the neighbouring files of a file
    std::uint64_t anillo[64][8];   // the squares at each king distance from a square
};

constexpr tablas_geometria calcula_geometria() {
    tablas_geometria t{};
    for (int f = 0; f < 8; ++f)
        t.adyacentes[f] = (f > 0 ? columna(f - 1) : 0) | (f < 7 ? columna(f + 1) : 0);
    for (int s = 0; s < 64; ++s) {
        for (int o = 0; o < 64; ++o)
            t.anillo[s][distancia(s, o)] |= bit(o);
        t.delante[blancas][s] = relleno<blancas>(bit(s) << 8);
        t.delante[negras][s] = relleno<negras>(bit(s) >> 8);
        for (int c = 0; c < 2; ++c) {
            const std::uint64_t d = t.delante[c][s];
            t.pasado[c][s] = d | ((d << 1) & ~columna_h) | ((d >> 1) & ~columna_a);
        }
    }
    return t;
}

constexpr tablas_geometria geo = calcula_geometria();

// ---- The weights packed, and the summary's per-piece table.

struct tablas_empaquetadas {
    std::array<puntos, num_pesos> peso;
    std::array<std::array<puntos, 64>, 13> de_pieza;  // material and table by indice(code), White's view
};

tablas_empaquetadas empaqueta(const pesos_torneo& w) {
    tablas_empaquetadas t{};
    for (int i = 0; i < num_pesos; ++i)
        t.peso[i] = hace_puntos(w.v[i].mg, w.v[i].eg);
    for (int k = 0; k < tipos_de_pieza; ++k) {
        for (int s = 0; s < 64; ++s) {
            const par m = w.v[p_material + k];
            const par blanca = w.v[p_tabla + k * 64 + s], negra = w.v[p_tabla + k * 64 + (s ^ 56)];
            const int material = k == k_rey ? 0 : 1;
            t.de_pieza[indice(k + 1)][s] =
                hace_puntos(material * m.mg + blanca.mg, material * m.eg + blanca.eg);
            t.de_pieza[indice(-(k + 1))][s] =
                -hace_puntos(material * m.mg + negra.mg, material * m.eg + negra.eg);
        }
    }
    return t;
}

const tablas_empaquetadas empaquetadas = empaqueta(pesos_torneo_actuales);

// ---- Accumulators: the evaluation adds weights, the trace counts them.

struct suma_puntos {
    puntos total = 0;
    template <int c>
    void suma(int i, int veces = 1) {
        total += (c == blancas ? veces : -veces) * empaquetadas.peso[i];
    }
};

struct suma_traza {
    traza_torneo& t;
    template <int c>
    void suma(int i, int veces = 1) {
        t.coef[i] = static_cast<std::int16_t>(t.coef[i] + (c == blancas ? veces : -veces));
    }
};

// ---- Pawn structure: terms that read the pawns alone.

template <int c, class A>
std::uint64_t estructura_de(std::uint64_t propios, std::uint64_t rivales, A& a) {
    const std::uint64_t defendidas = ataques_de_peones<c>(propios);
    const std::uint64_t atacadas = ataques_de_peones<1 - c>(rivales);
    std::uint64_t pasados = 0;
    for (std::uint64_t m = propios; m != 0; m &= m - 1) {
        const int s = std::countr_zero(m);
        const int f = s % 8, r = fila_relativa<c>(s);
        const std::uint64_t vecinas = geo.adyacentes[f];
        const bool doblado = (propios & geo.delante[c][s]) != 0;
        if (doblado) a.template suma<c>(p_peon_doblado);
        if ((propios & vecinas) == 0) {
            a.template suma<c>(p_peon_aislado);
        } else if ((propios & vecinas & ~geo.pasado[c][s]) == 0 && (atacadas & avanza<c>(bit(s))) != 0) {
            // Every neighbour is ahead, so none can come to defend it, and its step is held by a pawn.
            a.template suma<c>(p_peon_retrasado);
        }
        const std::uint64_t lados = ((bit(s) << 1) & ~columna_h) | ((bit(s) >> 1) & ~columna_a);
        if ((propios & lados) != 0) a.template suma<c>(p_peon_falange + r);
        if ((defendidas & bit(s)) != 0) a.template suma<c>(p_peon_apoyado + r);
        if ((ataques_de_peones<c>(bit(s)) & rivales) != 0) a.template suma<c>(p_palanca + r);
        if (!doblado && (rivales & geo.pasado[c][s]) == 0) {
            a.template suma<c>(p_pasado + r);
            pasados |= bit(s);
        }
    }
    return pasados;
}

template <class A>
std::uint64_t estructura(std::uint64_t blancos, std::uint64_t negros, A& a) {
    return estructura_de<blancas>(blancos, negros, a) | estructura_de<negras>(negros, blancos, a);
}

std::size_t indice_cache(std::uint64_t blancos, std::uint64_t negros) {
    return static_cast<std::size_t>(hash_de_peones(blancos, negros) >> (64 - cache_peones::bits));
}

// ---- The position's pieces and attacks, gathered once.

struct contexto {
    std::uint64_t piezas[2][tipos_de_pieza];
    std::uint64_t color[2];
    std::uint64_t ocupadas;
    int rey[2];
    std::uint64_t ataques[2][tipos_de_pieza];  // squares each kind attacks
    std::uint64_t todos[2];                    // squares the side attacks
    std::uint64_t zona_rey[2];                 // the king's square and its neighbours
    int unidades[2];                           // attack units on colour c's king zone
    bool puede_enrocar[2];                     // the side still holds a castling right
    bool blancas_mueven;
};

contexto lee_contexto(const tablero& b, const resumen_torneo& r) {
    contexto x{};
    for (int k = 0; k < tipos_de_pieza; ++k) {
        x.piezas[blancas][k] = r.de_codigo[indice(k + 1)];
        x.piezas[negras][k] = r.de_codigo[indice(-(k + 1))];
    }
    x.color[blancas] = r.de_color[blancas];
    x.color[negras] = r.de_color[negras];
    x.ocupadas = x.color[blancas] | x.color[negras];
    for (int c = 0; c < 2; ++c) {
        x.rey[c] = std::countr_zero(x.piezas[c][k_rey]);
        x.zona_rey[c] = geometria::mascara_rey.m[x.rey[c]] | bit(x.rey[c]);
        x.ataques[c][k_rey] = geometria::mascara_rey.m[x.rey[c]];
    }
    x.ataques[blancas][k_peon] = ataques_de_peones<blancas>(x.piezas[blancas][k_peon]);
    x.ataques[negras][k_peon] = ataques_de_peones<negras>(x.piezas[negras][k_peon]);
    x.puede_enrocar[blancas] = b[enroque_corto_blancas] != 0 || b[enroque_largo_blancas] != 0;
    x.puede_enrocar[negras] = b[enroque_corto_negras] != 0 || b[enroque_largo_negras] != 0;
    x.blancas_mueven = b[turno] == 1;
    return x;
}

// Squares a piece of kind k on s attacks.
inline std::uint64_t ataque_de(int k, int s, std::uint64_t ocupadas) {
    switch (k) {
        case k_caballo:
            return geometria::mascara_caballo.m[s];
        case k_alfil:
            return alcance_alfil(s, ocupadas);
        case k_torre:
            return alcance_torre(s, ocupadas);
        default:
            return alcance_alfil(s, ocupadas) | alcance_torre(s, ocupadas);
    }
}

constexpr int inicio_movilidad[tipos_de_pieza] = {
    0, p_movilidad_caballo, p_movilidad_alfil, p_movilidad_torre, p_movilidad_dama, 0};

// Colour c's knight or bishop (kind k) on s: a pawn just ahead of it, and a bishop's own pawns on its colour.
template <int c, class A>
void menor_de(const contexto& x, int k, int s, std::uint64_t peones, A& a) {
    if ((avanza<c>(bit(s)) & peones) != 0) a.template suma<c>(p_menor_tras_peon);
    if (k == k_alfil) {
        const std::uint64_t su_color =
            (bit(s) & casillas_oscuras) != 0 ? casillas_oscuras : ~casillas_oscuras;
        a.template suma<c>(p_alfil_peones, std::popcount(x.piezas[c][k_peon] & su_color));
    }
}

// Colour c's rook on s, which reaches movilidad safe squares: its file, the seventh rank, and shut in on the
// back rank between a king that may no longer castle and the corner.
template <int c, class A>
void torre_de(const contexto& x, int s, int movilidad, std::uint64_t peones, A& a) {
    const std::uint64_t f = columna(s % 8);
    if ((f & peones) == 0) {
        a.template suma<c>(p_torre_abierta);
    } else if ((f & x.piezas[c][k_peon]) == 0) {
        a.template suma<c>(p_torre_semiabierta);
    }
    if (fila_relativa<c>(s) == 6) a.template suma<c>(p_torre_septima);
    if (movilidad <= movilidad_atrapada && !x.puede_enrocar[c] && fila_relativa<c>(s) == 0 &&
        fila_relativa<c>(x.rey[c]) == 0) {
        const int fr = x.rey[c] % 8, ft = s % 8;
        if (fr >= columna_d ? ft > fr : ft < fr) a.template suma<c>(p_torre_atrapada);
    }
}

// Mobility, outposts, rook files and the attacks of colour c's knights, bishops, rooks and queens.
template <int c, class A>
void piezas_de(contexto& x, A& a) {
    constexpr int o = 1 - c;
    const std::uint64_t area = ~x.color[c] & ~x.ataques[o][k_peon];
    const std::uint64_t peones = x.piezas[c][k_peon] | x.piezas[o][k_peon];
    // Squares no enemy pawn attacks now or after advancing.
    const std::uint64_t fuera_de_peones = ~ataques_de_peones<o>(relleno<o>(x.piezas[o][k_peon]));
    const std::uint64_t puestos = fuera_de_peones & x.ataques[c][k_peon] & filas_de_puesto<c>();
    for (int k = k_caballo; k <= k_dama; ++k) {
        for (std::uint64_t m = x.piezas[c][k]; m != 0; m &= m - 1) {
            const int s = std::countr_zero(m);
            const std::uint64_t at = ataque_de(k, s, x.ocupadas);
            const int movilidad = std::popcount(at & area);
            x.ataques[c][k] |= at;
            a.template suma<c>(inicio_movilidad[k] + movilidad);
            x.unidades[o] += unidades_ataque[k] * std::popcount(at & x.zona_rey[o]);
            if (k == k_torre) {
                torre_de<c>(x, s, movilidad, peones, a);
            } else if (k != k_dama) {
                menor_de<c>(x, k, s, peones, a);
            }
        }
    }
    a.template suma<c>(p_puesto_caballo, std::popcount(x.piezas[c][k_caballo] & puestos));
    a.template suma<c>(p_puesto_alfil, std::popcount(x.piezas[c][k_alfil] & puestos));
    if (std::popcount(x.piezas[c][k_alfil]) >= 2) a.template suma<c>(p_pareja_alfiles);
}

// The dynamic terms of colour c's passed pawns: king distances, a free path, a safe step, the race.
template <int c, class A>
void pasados_de(const contexto& x, std::uint64_t pasados, A& a) {
    constexpr int o = 1 - c;
    const bool rival_sin_piezas =
        (x.piezas[o][k_caballo] | x.piezas[o][k_alfil] | x.piezas[o][k_torre] | x.piezas[o][k_dama]) == 0;
    for (std::uint64_t m = pasados & x.color[c]; m != 0; m &= m - 1) {
        const int s = std::countr_zero(m);
        const int r = fila_relativa<c>(s);
        const int parada = c == blancas ? s + 8 : s - 8;
        a.template suma<c>(p_pasado_rey_propio + r,
                           std::min(distancia(x.rey[c], parada), distancia_max_pasado));
        a.template suma<c>(p_pasado_rey_rival + r,
                           std::min(distancia(x.rey[o], parada), distancia_max_pasado));
        const bool libre = (geo.delante[c][s] & x.ocupadas) == 0;
        if (libre) a.template suma<c>(p_pasado_libre + r);
        if (((x.ocupadas | x.todos[o]) & bit(parada)) == 0) a.template suma<c>(p_pasado_avance_seguro + r);
        if (rival_sin_piezas && libre) {
            const int coronacion = c == blancas ? 56 + s % 8 : s % 8;
            const int pasos = 7 - r - (r == 1 ? 1 : 0);
            const bool rival_mueve = x.blancas_mueven == (o == blancas);
            if (distancia(x.rey[o], coronacion) - (rival_mueve ? 1 : 0) > pasos)
                a.template suma<c>(p_pasado_imparable);
        }
    }
}

// Index in the shield and storm tables of the nearest pawn of m at or ahead of rank fila_rey (relative to
// colour c) on the file.
template <int c>
int distancia_de_peon(std::uint64_t m, int fila_rey) {
    if (m == 0) return 0;
    const int s = c == blancas ? std::countr_zero(m) : 63 - std::countl_zero(m);
    return std::min(fila_relativa<c>(s) - fila_rey + 1, entradas_escudo - 1);
}

// Attack units of the enemy's safe checks on colour c's king: squares the enemy can check from with a
// piece that reaches them, that colour c does not defend and the enemy does not occupy.
template <int c>
int unidades_de_jaques(const contexto& x) {
    constexpr int o = 1 - c;
    const int k = x.rey[c];
    const std::uint64_t seguras = ~x.todos[c] & ~x.color[o];
    const std::uint64_t diagonales = alcance_alfil(k, x.ocupadas), rectas = alcance_torre(k, x.ocupadas);
    return unidades_jaque[k_caballo] *
               std::popcount(geometria::mascara_caballo.m[k] & x.ataques[o][k_caballo] & seguras) +
           unidades_jaque[k_alfil] * std::popcount(diagonales & x.ataques[o][k_alfil] & seguras) +
           unidades_jaque[k_torre] * std::popcount(rectas & x.ataques[o][k_torre] & seguras) +
           unidades_jaque[k_dama] * std::popcount((diagonales | rectas) & x.ataques[o][k_dama] & seguras);
}

// Colour c's king: the pawn shield and the enemy pawn storm on its file and the files beside, its distance
// to its own pawns, and the danger of the attacks on its zone and of the safe checks while the enemy has a
// queen.
template <int c, class A>
void seguridad_de(const contexto& x, A& a) {
    constexpr int o = 1 - c;
    const int k = x.rey[c], fila_rey = fila_relativa<c>(k);
    // The ranks at or ahead of the king's, in colour c's direction.
    const std::uint64_t delante = relleno<c>(geometria::fila(k / 8));
    const int f0 = std::max(k % 8 - 1, 0), f1 = std::min(k % 8 + 1, 7);
    for (int f = f0; f <= f1; ++f) {
        const std::uint64_t zona = columna(f) & delante;
        a.template suma<c>(p_escudo + distancia_de_peon<c>(x.piezas[c][k_peon] & zona, fila_rey));
        a.template suma<c>(p_tormenta + distancia_de_peon<c>(x.piezas[o][k_peon] & zona, fila_rey));
    }
    if (x.piezas[c][k_peon] != 0) {
        int mas_cerca = 1;
        while ((geo.anillo[k][mas_cerca] & x.piezas[c][k_peon]) == 0)
            ++mas_cerca;
        a.template suma<c>(p_rey_peones, mas_cerca);
    }
    if (x.piezas[o][k_dama] != 0) {
        const int unidades = x.unidades[c] + unidades_de_jaques<c>(x);
        a.template suma<c>(p_peligro_rey + std::min(unidades, entradas_peligro_rey - 1));
    }
}

// Colour c's threats on the enemy's pieces: attacked by pawns, by minor pieces, by rooks, hanging, and
// within reach of a safe pawn push.
template <int c, class A>
void amenazas_de(const contexto& x, A& a) {
    constexpr int o = 1 - c;
    const std::uint64_t menores = x.ataques[c][k_caballo] | x.ataques[c][k_alfil];
    for (int k = k_peon; k <= k_dama; ++k) {
        const std::uint64_t suyas = x.piezas[o][k];
        if (k != k_peon) a.template suma<c>(p_amenaza_peon + k, std::popcount(suyas & x.ataques[c][k_peon]));
        a.template suma<c>(p_amenaza_menor + k, std::popcount(suyas & menores));
        a.template suma<c>(p_amenaza_torre + k, std::popcount(suyas & x.ataques[c][k_torre]));
    }
    const std::uint64_t colgadas = x.color[o] & ~x.piezas[o][k_rey] & x.todos[c] & ~x.todos[o];
    a.template suma<c>(p_colgada, std::popcount(colgadas));
    // Pushes, one step or two from the pawn's first square, to squares no enemy pawn attacks and that are
    // defended or not attacked at all.
    const std::uint64_t libres = ~x.ocupadas;
    const std::uint64_t un_paso = avanza<c>(x.piezas[c][k_peon]) & libres;
    const std::uint64_t tercera = geometria::fila(c == blancas ? 2 : 5);
    const std::uint64_t empujes = (un_paso | (avanza<c>(un_paso & tercera) & libres)) &
                                  ~x.ataques[o][k_peon] & (~x.todos[o] | x.todos[c]);
    const std::uint64_t piezas = x.color[o] & ~x.piezas[o][k_peon] & ~x.piezas[o][k_rey];
    a.template suma<c>(p_amenaza_empuje, std::popcount(ataques_de_peones<c>(empujes) & piezas));
}

int material_de(const contexto& x, int c) {
    return valor_caballo * std::popcount(x.piezas[c][k_caballo]) +
           valor_alfil * std::popcount(x.piezas[c][k_alfil]) +
           valor_torre * std::popcount(x.piezas[c][k_torre]) +
           valor_dama * std::popcount(x.piezas[c][k_dama]);
}

// The endgame scale: drawish material balances count less.
int escala_de(const contexto& x) {
    const int npm[2] = {material_de(x, negras), material_de(x, blancas)};
    const int peones[2] = {std::popcount(x.piezas[negras][k_peon]), std::popcount(x.piezas[blancas][k_peon])};
    const int fuerte =
        npm[blancas] + valor_peon * peones[blancas] >= npm[negras] + valor_peon * peones[negras] ? blancas
                                                                                                 : negras;
    const int debil = 1 - fuerte;
    if (peones[fuerte] == 0) {
        if (npm[fuerte] - npm[debil] <= valor_alfil) {
            if (npm[fuerte] < valor_torre) return 0;
            return npm[debil] <= valor_alfil ? escala_sin_peones_casi_nada : escala_sin_peones_igualado;
        }
        if (npm[debil] == 0 && x.piezas[fuerte][k_caballo] != 0 && npm[fuerte] == 2 * valor_caballo) return 0;
    }
    const std::uint64_t alfil_b = x.piezas[blancas][k_alfil], alfil_n = x.piezas[negras][k_alfil];
    if (npm[blancas] == valor_alfil && npm[negras] == valor_alfil && std::popcount(alfil_b) == 1 &&
        std::popcount(alfil_n) == 1 &&
        ((alfil_b & casillas_oscuras) != 0) != ((alfil_n & casillas_oscuras) != 0))
        return escala_alfiles_opuestos;
    return escala_normal;
}

// The blend of a White's-view middlegame and endgame value by phase, scaled down for drawish endings.
int mezcla(int mg, int eg, int fase, int escala) {
    return (mg * fase + eg * (fase_total - fase)) * escala / (fase_total * escala_normal);
}

// Everything but material and tables into a, from White's view; the phase and scale into fase and escala.
template <class A>
void evalua(const tablero& b, const resumen_torneo& r, std::uint64_t pasados, A& a, int& fase, int& escala) {
    contexto x = lee_contexto(b, r);
    piezas_de<blancas>(x, a);
    piezas_de<negras>(x, a);
    for (int c = 0; c < 2; ++c) {
        x.todos[c] = 0;
        for (int k = 0; k < tipos_de_pieza; ++k)
            x.todos[c] |= x.ataques[c][k];
    }
    pasados_de<blancas>(x, pasados, a);
    pasados_de<negras>(x, pasados, a);
    seguridad_de<blancas>(x, a);
    seguridad_de<negras>(x, a);
    amenazas_de<blancas>(x, a);
    amenazas_de<negras>(x, a);
    a.template suma<blancas>(p_enroque, b[enroque_corto_blancas] + b[enroque_largo_blancas]);
    a.template suma<negras>(p_enroque, b[enroque_corto_negras] + b[enroque_largo_negras]);
    if (x.blancas_mueven) {
        a.template suma<blancas>(p_tempo);
    } else {
        a.template suma<negras>(p_tempo);
    }
    fase = std::min(r.fase, fase_total);
    escala = escala_de(x);
}

}  // namespace

void pon_pieza_torneo(resumen_torneo& r, int s, int codigo) {
    const int i = indice(codigo);
    r.de_codigo[i] ^= bit(s);
    r.de_color[codigo > 0] ^= bit(s);
    r.tablas += empaquetadas.de_pieza[i][s];
    r.fase += fase_de_tipo[std::abs(codigo) - 1];
}

void quita_pieza_torneo(resumen_torneo& r, int s, int codigo) {
    const int i = indice(codigo);
    r.de_codigo[i] ^= bit(s);
    r.de_color[codigo > 0] ^= bit(s);
    r.tablas -= empaquetadas.de_pieza[i][s];
    r.fase -= fase_de_tipo[std::abs(codigo) - 1];
}

resumen_torneo resumen_torneo_de(const tablero& board) {
    resumen_torneo r{};
    for (int s = 0; s < casillas; ++s) {
        if (board[s] != 0) pon_pieza_torneo(r, s, board[s]);
    }
    return r;
}

int evaluacion_torneo(const tablero& board, const resumen_torneo& r, cache_peones* cache) {
    assert(r == resumen_torneo_de(board));
    const std::uint64_t blancos = r.de_codigo[indice(peon)], negros = r.de_codigo[indice(-peon)];
    suma_puntos a;
    std::uint64_t pasados;
    if (cache != nullptr) {
        entrada_peones& e = cache->entradas[indice_cache(blancos, negros)];
        if (e.blancos != blancos || e.negros != negros) {
            suma_puntos p;
            e.pasados = estructura(blancos, negros, p);
            e.valor = p.total;
            e.blancos = blancos;
            e.negros = negros;
        }
        a.total = e.valor;
        pasados = e.pasados;
    } else {
        pasados = estructura(blancos, negros, a);
    }
    a.total += r.tablas;
    int fase, escala;
    evalua(board, r, pasados, a, fase, escala);
    const int v = mezcla(mg_de(a.total), eg_de(a.total), fase, escala);
    return board[turno] == 1 ? v : -v;
}

int evaluacion_torneo(const tablero& board) {
    return evaluacion_torneo(board, resumen_torneo_de(board), nullptr);
}

traza_torneo traza_evaluacion_torneo(const tablero& board) {
    traza_torneo t{};
    suma_traza a{t};
    const resumen_torneo r = resumen_torneo_de(board);
    for (int s = 0; s < casillas; ++s) {
        const int codigo = board[s];
        if (codigo == 0) continue;
        const int k = std::abs(codigo) - 1;
        if (codigo > 0) {
            if (k != k_rey) a.suma<blancas>(p_material + k);
            a.suma<blancas>(p_tabla + k * 64 + casilla_relativa<blancas>(s));
        } else {
            if (k != k_rey) a.suma<negras>(p_material + k);
            a.suma<negras>(p_tabla + k * 64 + casilla_relativa<negras>(s));
        }
    }
    const std::uint64_t pasados = estructura(r.de_codigo[indice(peon)], r.de_codigo[indice(-peon)], a);
    evalua(board, r, pasados, a, t.fase, t.escala);
    t.blancas_mueven = board[turno] == 1;
    return t;
}

int evaluacion_de_traza(const traza_torneo& t, const pesos_torneo& w) {
    int mg = 0, eg = 0;
    for (int i = 0; i < num_pesos; ++i) {
        mg += t.coef[i] * w.v[i].mg;
        eg += t.coef[i] * w.v[i].eg;
    }
    const int v = mezcla(mg, eg, t.fase, t.escala);
    return t.blancas_mueven ? v : -v;
}
