// Chess positions for the match and test-suite runner: the rules library behind a lock, with the
// notations engines and game records use (coordinates, SAN, FEN) and the rules that end a game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "coordenadas.h"  // coordenadas_de, the text of a move as engines write it
#include "tablero.h"

// A position as FEN describes it: the rules' board and the full-move number it does not keep.
struct posicion {
    tablero b = inicial;
    int jugada_completa = 1;
};

// True when the side to move is White.
inline bool mueven_blancas(const posicion& p) {
    return p.b[turno] != 0;
}

// Reads a FEN with four or six fields into p; false (p unchanged) when the rules cannot play it.
bool posicion_de_fen(const std::string& fen, posicion& p);

// FEN of p with all six fields.
std::string fen_de(const posicion& p);

// The legal moves of the side to move.
std::vector<int> jugadas_legales(const posicion& p);

// Plays a legal move on p.
void juega(posicion& p, int move);

// True when the side to move is in check.
bool en_jaque(const posicion& p);

// The legal move that coordinate text names in p, sin_jugada when none (promotion letter in either case).
int jugada_de_coordenadas(const posicion& p, const std::string& texto);

// Standard algebraic notation of a legal move in p, with "+" or "#" when it checks or mates.
std::string san_de(const posicion& p, int move);

// The one legal move that a SAN text names in p ("Nbd2", "exd6", "e8=Q+", "O-O", "0-0-0", check and
// annotation marks ignored), sin_jugada when it names none or more than one.
int jugada_de_san(const posicion& p, const std::string& texto);

// True when neither side has material left to mate: kings alone, one minor piece, or bishops all on
// squares of one colour.
bool material_insuficiente(const posicion& p);

// How a game stands by the rules alone.
enum class final_reglas { sigue, mate, ahogado, repeticion, cincuenta, material };

// A game under way: the position and how often each position has been seen (placement, side,
// castling rights and a takeable en-passant square).
struct historia {
    posicion actual;
    std::map<std::string, int> vistas;
};

// A game starting at inicio.
historia historia_desde(const posicion& inicio);

// Plays a legal move on h.
void juega(historia& h, int move);

// What the rules say of the game now: mate and stalemate first, then the draws.
final_reglas final_de(const historia& h);
