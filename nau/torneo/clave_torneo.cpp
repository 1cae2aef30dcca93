// The tournament search's position key computed from scratch.
#include "clave_torneo.h"

#include "claves.h"

// XORs one table term per piece with those for side, castling and en passant, so their order does
// not matter.
std::uint64_t clave_torneo(const tablero& b) {
    std::uint64_t clave = 0;
    const bool blancas = b[turno] != 0;
    for (int q = 0; q < casillas; ++q) {
        if (b[q] != 0) clave ^= zobrist_torneo.pieza[fila_clave(b[q])][q];
    }
    if (!blancas) clave ^= zobrist_torneo.negras;
    clave ^= zobrist_torneo.enroque[derechos_de(b)];
    // After e2e4 the column counts only if a black pawn stands on d4 or f4.
    const int columna = columna_al_paso(b, geometria::casillas_con(b, blancas ? peon : -peon));
    if (columna >= 0) clave ^= zobrist_torneo.al_paso[columna];
    return clave;
}
