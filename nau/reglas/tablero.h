// Board and move encoding: the 71-byte board, the move integer and the initial position.
#pragma once

#include <array>
#include <cstdint>

// Squares 0..63 (0 = h1, 7 = a1, 56 = h8, 63 = a8), then seven state bytes.
using tablero = std::array<std::int8_t, 71>;

// Squares on the board and squares in a rank; a square is rank * ancho_fila + column, column 0 the h-file.
constexpr int casillas = 64;
constexpr int ancho_fila = 8;

// File letter of a square: column 0 is the h-file.
constexpr char letra_columna(int casilla) {
    return static_cast<char>('h' - casilla % ancho_fila);
}
// Rank digit of a square: rank 0 is rank 1.
constexpr char digito_fila(int casilla) {
    return static_cast<char>('1' + casilla / ancho_fila);
}

// Where the kings stand before they move (e1, e8); castling and its notation start from them.
constexpr int casilla_rey_blanco = 3;
constexpr int casilla_rey_negro = 59;

// Piece types; the sign of a square's value is the colour (positive White).
constexpr int peon = 1;
constexpr int caballo = 2;
constexpr int alfil = 3;
constexpr int torre = 4;
constexpr int dama = 5;
constexpr int rey = 6;

// Indexes of the state bytes.
constexpr int enroque_corto_blancas = 64;  // 1 while White may castle king-side
constexpr int enroque_largo_blancas = 65;  // 1 while White may castle queen-side
constexpr int enroque_corto_negras = 66;   // 1 while Black may castle king-side
constexpr int enroque_largo_negras = 67;   // 1 while Black may castle queen-side
constexpr int turno = 68;                  // side to move: 1 White, 0 Black
constexpr int al_paso = 69;                // en-passant target square, negative for none
constexpr int contador_50 = 70;            // plies since the last capture or pawn move

// Half-move counter at which the fifty-move draw holds.
constexpr int tope_cincuenta = 100;

// Largest half-move counter the state byte holds; make stops counting there.
constexpr int tope_contador_50 = 127;

// Castling moves, written as the king's two-square step.
constexpr int enroque_corto_blanco = 301;
constexpr int enroque_largo_blanco = 305;
constexpr int enroque_corto_negro = 5957;
constexpr int enroque_largo_negro = 5961;

// A move is promote * 10000 + from * 100 + to.
constexpr int factor_promocion = 10000;
constexpr int factor_origen = 100;

// Promotion piece type of a move, 0 when it is not a promotion.
constexpr int promocion_de(int move) {
    return move > factor_promocion ? move / factor_promocion : 0;
}
// Origin square of a move.
constexpr int origen_de(int move) {
    return move % factor_promocion / factor_origen;
}
// Destination square of a move (also of a destination code).
constexpr int destino_de(int move) {
    return move % factor_origen;
}

// Stands for no move: no generated move is 0 (h1 to h1).
constexpr int sin_jugada = 0;

// Longest list of moves or destination codes any position can produce (218 legal moves at most).
constexpr int max_movs = 256;

// Spare entries past max_movs, so that a ray's squares can be written as one block beyond the end.
constexpr int holgura_movs = 8;

// Fixed-capacity list of moves or destination codes, in generation order; never allocates.
struct lista_movs {
    std::array<int, max_movs + holgura_movs> movs;
    int n = 0;

    void push_back(int m) { movs[n++] = m; }
    int size() const { return n; }
    bool empty() const { return n == 0; }
    int& operator[](int i) { return movs[i]; }
    int operator[](int i) const { return movs[i]; }
    int* begin() { return movs.data(); }
    int* end() { return movs.data() + n; }
    const int* begin() const { return movs.data(); }
    const int* end() const { return movs.data() + n; }
};

// The standard starting position, White to move, all castling rights, no en-passant square.
extern const tablero inicial;

// The game board: the game in progress, and the board every search runs on in place.
extern tablero principal;

// Overwrites all 71 bytes of input with the initial position.
void inicialize_board(tablero& input);

// True when b is a board the rules can play on: piece codes in range, at most 16 pieces and exactly one
// king a side, no pawn on the first or last rank, castling and side bytes 0 or 1, the en-passant byte
// a square or negative, and the half-move counter not negative. The debug builds check
// it after every make and unmake.
bool tablero_bien_formado(const tablero& b);
