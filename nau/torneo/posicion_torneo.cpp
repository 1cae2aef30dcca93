// Copy-make of the tournament search: a move played on a copy of the position, with the key and the
// evaluation's summary followed incrementally and checked against a recount in debug builds.
#include "posicion_torneo.h"

#include <cassert>

#include "claves.h"
#include "geometria.h"
#include "hacer_movimiento.h"

namespace {

// The summary's upkeep: a piece off or on a square, the work left once pawns have changed, a recount.
#ifdef NAU_TORNEO_EVALUACION_CONSOLA
void quita_de(resumen_busqueda& r, int s, int codigo) {
    quita_pieza(r, s, codigo);
}
void pon_en(resumen_busqueda& r, int s, int codigo) {
    pon_pieza(r, s, codigo);
}
void tras_peones(resumen_busqueda& r) {
    recuenta_peones(r);
}
resumen_busqueda recuento(const tablero& b) {
    return resumen_de(b);
}
#else
void quita_de(resumen_busqueda& r, int s, int codigo) {
    quita_pieza_torneo(r, s, codigo);
}
void pon_en(resumen_busqueda& r, int s, int codigo) {
    pon_pieza_torneo(r, s, codigo);
}
void tras_peones(resumen_busqueda&) {}
resumen_busqueda recuento(const tablero& b) {
    return resumen_torneo_de(b);
}
#endif

// What make hands the pieces and the side to: the key's terms and the summary; notes a pawn's change,
// after which the pawn structure is recounted.
struct sigue_torneo {
    posicion_torneo& p;
    bool peones = false;
    void quita(int s, int codigo) {
        p.clave ^= zobrist_torneo.pieza[fila_clave(codigo)][s];
        quita_de(p.r, s, codigo);
        peones |= codigo == peon || codigo == -peon;
    }
    void pon(int s, int codigo) {
        p.clave ^= zobrist_torneo.pieza[fila_clave(codigo)][s];
        pon_en(p.r, s, codigo);
        peones |= codigo == peon || codigo == -peon;
    }
    void turno(std::int8_t) { p.clave ^= zobrist_torneo.negras; }
};

// The en-passant term after a move: the new column, counted in the key.
void pon_al_paso(posicion_torneo& p) {
    p.columna_ep =
        static_cast<std::int8_t>(columna_al_paso(p.b, mascara_de(p, mueven_blancas(p) ? peon : -peon)));
    if (p.columna_ep >= 0) p.clave ^= zobrist_torneo.al_paso[p.columna_ep];
}

// In builds with the consistency checks, the incremental key and summary must match a recount.
void comprueba([[maybe_unused]] const posicion_torneo& p) {
    assert(p.clave == clave_torneo(p.b));
    assert(p.r == recuento(p.b));
}

}  // namespace

posicion_torneo posicion_de(const tablero& b) {
    posicion_torneo p{};
    p.b = b;
    p.r = recuento(b);
    p.clave = clave_torneo(b);
    p.columna_ep =
        static_cast<std::int8_t>(columna_al_paso(b, mascara_de(p, mueven_blancas(p) ? peon : -peon)));
    return p;
}

void juega(const posicion_torneo& antes, int move, posicion_torneo& p) {
    p = antes;
    sigue_torneo sigue{p};
    makemove_con(move, p.b, sigue);
    if (sigue.peones) tras_peones(p.r);
    p.clave ^= zobrist_torneo.enroque[derechos_de(antes.b)] ^ zobrist_torneo.enroque[derechos_de(p.b)];
    if (antes.columna_ep >= 0) p.clave ^= zobrist_torneo.al_paso[antes.columna_ep];
    pon_al_paso(p);
    comprueba(p);
}

void juega_nula(const posicion_torneo& antes, posicion_torneo& p) {
    p = antes;
    p.b[turno] = static_cast<std::int8_t>(1 - p.b[turno]);
    p.b[al_paso] = -1;
    p.clave ^= zobrist_torneo.negras;
    if (antes.columna_ep >= 0) p.clave ^= zobrist_torneo.al_paso[antes.columna_ep];
    p.columna_ep = -1;
    comprueba(p);
}

bool atacada_por(const posicion_torneo& p, int casilla, bool blancas, std::uint64_t ocupadas) {
    using namespace geometria;
    const int s = blancas ? 1 : -1;
    if ((mascara_peon.m[blancas ? 0 : 1][casilla] & mascara_de(p, peon * s)) |
        (mascara_caballo.m[casilla] & mascara_de(p, caballo * s)) |
        (mascara_rey.m[casilla] & mascara_de(p, rey * s)))
        return true;
    const std::uint64_t damas = mascara_de(p, dama * s);
    return ((alcance_alfil(casilla, ocupadas) & (mascara_de(p, alfil * s) | damas)) |
            (alcance_torre(casilla, ocupadas) & (mascara_de(p, torre * s) | damas))) != 0;
}

bool en_jaque(const posicion_torneo& p) {
    const bool blancas = mueven_blancas(p);
    return atacada_por(p, rey_de(p, blancas), !blancas, ocupadas_de(p));
}

bool rey_expuesto(const posicion_torneo& p) {
    const bool blancas = mueven_blancas(p);
    return atacada_por(p, rey_de(p, !blancas), blancas, ocupadas_de(p));
}
