// Dropping and lifting pieces, the playable columns, the end-of-game tests and the drawing.
#include "tablero.h"

#include <iostream>

#include "claves.h"

namespace {

// A line of four needs three more cells beyond its first one.
constexpr int largo_de_linea = 4;

// True when the cells from [c][r] onward in the step (dc, dr) hold the same piece four times.
bool linea_desde(const tablero& t, int c, int r, int dc, int dr) {
    // Starts at 1 because the first cell is the reference. The caller must pass an occupied cell
    // whose line fits on the board: four empty cells would also match, and no index is checked
    // here.
    for (int k = 1; k < largo_de_linea; ++k)
        if (t[c + k * dc][r + k * dr] != t[c][r]) return false;
    return true;
}

bool es_columna(int columna) {
    return columna >= 0 && columna < columnas;
}

}  // namespace

// Resets the cells only; position_key keeps its value.
void poneracero(tablero& t) {
    for (auto& columna : t)
        for (unsigned char& celda : columna)
            celda = vacia;
}

// The piece lands in the lowest empty row of the column. A full or nonexistent column gives false,
// with board and key untouched.
bool meter(tablero& t, const int& columna, const bool& lado) {
    if (!es_columna(columna)) return false;
    for (int r = 0; r < filas; ++r) {
        if (t[columna][r] != vacia) continue;
        t[columna][r] = lado ? cero : uno;
        // XOR takes out the cell's empty number and puts in the piece's, so the key follows the
        // board without a recount.
        position_key ^= zorbist[plano_vacia][columna][r] ^ zorbist[lado ? plano_cero : plano_uno][columna][r];
        return true;
    }
    return false;
}

// Undoes the latest meter on this column: XORing the same two numbers again restores the earlier
// key. An empty column changes nothing.
void sacar(tablero& t, int columna) {
    if (!es_columna(columna)) return;
    for (int r = filas - 1; r >= 0; --r) {
        if (t[columna][r] == vacia) continue;
        // Must run before the cell is cleared, since the piece in it selects the plane.
        position_key ^= zorbist[t[columna][r] == cero ? plano_cero : plano_uno][columna][r] ^
                        zorbist[plano_vacia][columna][r];
        t[columna][r] = vacia;
        return;
    }
}

// Pieces stack from row 0, so an empty top cell means the column has room.
std::vector<int> gen_moves(const tablero& t) {
    std::vector<int> jugadas;
    for (int c = 0; c < columnas; ++c)
        if (t[c][filas - 1] == vacia) jugadas.push_back(c);
    return jugadas;
}

bool vortalin(const tablero& t) {
    for (int c = 0; c < columnas; ++c) {
        for (int r = 0; r < filas; ++r) {
            if (t[c][r] == vacia) continue;
            // With 6 rows a rising line can start in rows 0 to 2; these limits keep linea_desde
            // inside the board.
            const bool cabe_arriba = r <= filas - largo_de_linea;
            const bool cabe_derecha = c <= columnas - largo_de_linea;
            const bool cabe_izquierda = c >= largo_de_linea - 1;
            if (cabe_arriba && linea_desde(t, c, r, 0, 1)) return true;
            if (cabe_derecha && linea_desde(t, c, r, 1, 0)) return true;
            if (cabe_derecha && cabe_arriba && linea_desde(t, c, r, 1, 1)) return true;
            if (cabe_izquierda && cabe_arriba && linea_desde(t, c, r, -1, 1)) return true;
        }
    }
    return false;
}

bool estalleno(const tablero& t) {
    return nosepuede(t) == columnas;
}

int nosepuede(const tablero& t) {
    int llenas = 0;
    for (int c = 0; c < columnas; ++c)
        if (t[c][filas - 1] != vacia) ++llenas;
    return llenas;
}

// A four on a full board also ends the game, so callers needing the winner must still ask
// vortalin.
bool acabado(const tablero& t) {
    return estalleno(t) || vortalin(t);
}

void mostrartablero(const tablero& t) {
    std::string dibujo;
    // Row 0 is the bottom, so the top row is printed first.
    for (int r = filas - 1; r >= 0; --r) {
        dibujo += '|';
        for (int c = 0; c < columnas; ++c)
            dibujo += static_cast<char>(t[c][r]);
        dibujo += "|\n";
    }
    dibujo += "\\-------/\n 1234567 \n\n";
    std::cout << dibujo;
}

// Passing vacia gives the empty cells, with no bits set outside the board.
std::uint64_t mascara_de(const tablero& t, unsigned char contenido) {
    std::uint64_t mascara = 0;
    for (int c = 0; c < columnas; ++c)
        for (int r = 0; r < filas; ++r)
            if (t[c][r] == contenido) mascara |= bit_de(c, r);
    return mascara;
}
