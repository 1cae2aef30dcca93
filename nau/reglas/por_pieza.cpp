// One piece's moves: the per-square destination codes (pseudo-legal or legal), castling, and the test by
// trial of the moves whose legality the king's information cannot tell.
//
// Legality is decided from the king's point of view instead of making every candidate: the checks
// against the mover's king give the squares a non-king move must reach, pins give the line a pinned
// piece must stay on, and a king step is legal when its target is not attacked once the king has left
// its square. En passant, which removes a second pawn, is still made, tested and unmade.
#include "por_pieza.h"

#include "generador.h"
#include "geometria.h"
#include "hacer_movimiento.h"
#include "reyes.h"

namespace generacion {

// Makes, tests and unmakes one candidate: true if the mover's king is then not attacked.
bool legal_por_prueba(tablero& b, int from, int code, bool blancas) {
    array_final registro = estado_previo(b);
    const int to = code % factor_origen;
    registro[7] = b[to];
    const int move = from * factor_origen + code;
    makemove(move, b, false);
    const int k = casilla_del_rey(b, blancas);
    const bool legal = k < 0 || !atacada(b, k, !blancas);
    unmakemove(move, b, registro, false);
    return legal;
}

// Castling codes of the king p on from, in the order 1, 5, 57, 61: right byte 1, squares between
// empty, the crossed square not attacked, the king not in check, and the landing square not attacked
// once king and rook stand on their new squares.
int* genera_enroques(tablero& b, int from, int p, const info_legal& info, int* out, int base) {
    const bool blancas = p > 0;
    // Only the two castlings of the king's own colour can pass the test p == e.rey_propio.
    for (int i = blancas ? 0 : 2, fin = i + 2; i < fin; ++i) {
        const enroque& e = enroques[i];
        if (b[e.derecho] != 1 || (info.ocupadas & e.vacias) != 0 || p != e.rey_propio) continue;
        // The crossed square is empty, so it is attacked in the plain sense; the check is the one
        // already found against this side's king.
        if (atacada_por_rivales(info, info.blancas, info.ocupadas, e.cruce) || info.en_jaque) continue;
        bool legal;
        if (from == e.casa && b[e.torre_desde] == (blancas ? torre : -torre)) {
            const std::uint64_t despues =
                (info.ocupadas & ~bit(from) & ~bit(e.torre_desde)) | bit(e.torre_hasta) | bit(e.code);
            legal = !atacada_por_rivales(info, info.blancas, despues, e.code);
        } else {
            legal = legal_por_prueba(b, from, e.code, blancas);  // a king away from home: play it out
        }
        if (legal) *out++ = base + e.code;
    }
    return out;
}

// True if the piece on from has a legal move; knights and sliders answer from their target masks.
bool tiene_jugada(tablero& b, int from, const info_legal& info) {
    const int p = b[from];
    const std::uint64_t permitido =
        ~info.propias & info.evasion & ((info.clavadas >> from) & 1 ? info.linea[from] : todas);
    switch (p > 0 ? p : -p) {
        case caballo:
            return (mascara_caballo.m[from] & permitido) != 0;
        case alfil:
            return (alcance_de<primera_diagonal, ultima_diagonal>(from, info.ocupadas) & permitido) != 0;
        case torre:
            return (alcance_de<primera_recta, ultima_recta>(from, info.ocupadas) & permitido) != 0;
        case dama:
            return (alcance_de<primera_diagonal, ultima_recta>(from, info.ocupadas) & permitido) != 0;
        default: {
            lista_movs codes;
            genera_en<true>(b, from, info, codes, 0);
            return !codes.empty();
        }
    }
}

}  // namespace generacion

using namespace generacion;

lista_movs gen_moves(tablero& estado, int from, bool siguente) {
    lista_movs resultado;
    if (from < 0 || from > 63) return resultado;  // not a square of the board
    const int p = estado[from];
    if (p == 0) return resultado;
    info_legal info;
    if (!siguente) {
        info.ocupadas = ocupacion(estado);
        info.propias = piezas_de(estado, p > 0);
        info.peones = casillas_con(estado, p > 0 ? peon : -peon);
        genera_en<false>(estado, from, info, resultado, 0);
        return resultado;
    }
    calcula_info(estado, p > 0, info);
    genera_en<true>(estado, from, info, resultado, 0);
    return resultado;
}
