// Chess positions for the runner: the rules library behind one lock, notations and the end of a game.
#include "posicion.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <sstream>

#include "ataques.h"
#include "fen.h"
#include "generador.h"
#include "hacer_movimiento.h"

namespace {

// The rules keep the kings' squares in globals: games played at once take turns through this lock.
std::mutex cerrojo_reglas;

// Indexed by the absolute value of a piece: 1 is the pawn and 6 the king; the blank at 0 stands
// for an empty square.
constexpr const char* letras_fen = " pnbrqk";  // by piece type
constexpr const char* letras_san = "  NBRQK";  // by piece type, pawns have none

// The functions ending in sin_cerrojo expect the caller to hold cerrojo_reglas. std::mutex is not
// recursive, so calling one of the public functions that lock from here, or from any code already
// holding it, would deadlock.
std::vector<int> legales_sin_cerrojo(const posicion& p) {
    // Works on a copy, so the caller's position stays as it was.
    tablero b = p.b;
    const lista_movs l = gen_all_moves(b, mueven_blancas(p), false);
    return {l.begin(), l.end()};
}

bool en_jaque_sin_cerrojo(const posicion& p) {
    tablero b = p.b;
    return jaque(b, mueven_blancas(p));
}

void juega_sin_cerrojo(posicion& p, int move) {
    // The full-move number grows after Black's move. It is tested before makemove, which passes
    // the turn to the other side.
    if (!mueven_blancas(p)) ++p.jugada_completa;
    makemove(move, p.b, false);
}

// True when move is a king's two-file step, that is castling.
bool es_enroque(const posicion& p, int move) {
    const int p_origen = p.b[origen_de(move)];
    // Files count from h = 0 to a = 7. Short castling e1 to g1 gives 3 - 1 = 2, long castling e1
    // to c1 gives 3 - 5 = -2; an ordinary king move changes the file by at most 1.
    const int salto = origen_de(move) % ancho_fila - destino_de(move) % ancho_fila;
    return (p_origen == rey || p_origen == -rey) && (salto == 2 || salto == -2);
}

// True when move takes a piece, en passant included.
bool es_captura(const posicion& p, int move) {
    // Reads the board as it stands before the move, so it must be asked before the move is played.
    const int pieza = p.b[origen_de(move)];
    return p.b[destino_de(move)] != 0 || toma_al_paso(pieza, destino_de(move), p.b);
}

// Writes the first four FEN fields, without the counters. With al_paso_siempre false the text
// serves as the repetition key, which the counters would make different after every move.
std::string fen_sin_cerrojo(const posicion& p, bool al_paso_siempre) {
    std::string fen;
    for (int fila = 7; fila >= 0; --fila) {
        int vacias = 0;
        // Columns run from 7 down to 0 because the a-file is column 7. A rank with just a white
        // king on e1 counts four empties, writes "4K", then three more: "4K3".
        for (int columna = 7; columna >= 0; --columna) {  // a-file first
            const int pieza = p.b[fila * ancho_fila + columna];
            if (pieza == 0) {
                ++vacias;
                continue;
            }
            if (vacias > 0) fen += static_cast<char>('0' + vacias);
            vacias = 0;
            const char letra = letras_fen[pieza > 0 ? pieza : -pieza];
            fen += pieza > 0 ? static_cast<char>(std::toupper(letra)) : letra;
        }
        // Empties at the end of a rank have no piece after them to write their count, so it is
        // added here.
        if (vacias > 0) fen += static_cast<char>('0' + vacias);
        if (fila > 0) fen += '/';
    }
    fen += mueven_blancas(p) ? " w " : " b ";
    std::string enroques;
    if (p.b[enroque_corto_blancas] == 1) enroques += 'K';
    if (p.b[enroque_largo_blancas] == 1) enroques += 'Q';
    if (p.b[enroque_corto_negras] == 1) enroques += 'k';
    if (p.b[enroque_largo_negras] == 1) enroques += 'q';
    fen += enroques.empty() ? "-" : enroques;
    const int ep = p.b[al_paso];
    // A value outside the board means that there is no en passant square.
    bool con_al_paso = ep >= 0 && ep < casillas;
    if (con_al_paso && !al_paso_siempre) {
        // Only a square some legal move takes on counts for repetition.
        const auto legales = legales_sin_cerrojo(p);
        // Legal moves are used so that a pinned pawn does not count, and the piece must be a pawn
        // because others may move to that square too. After 1. e4 no black pawn can take on e3, so
        // the key has "-".
        con_al_paso = std::any_of(legales.begin(), legales.end(), [&](int m) {
            const int pieza = p.b[origen_de(m)];
            return (pieza == peon || pieza == -peon) && destino_de(m) == ep;
        });
    }
    fen += ' ';
    fen += con_al_paso ? nombre_de_casilla(ep) : "-";
    return fen;
}

}  // namespace

bool posicion_de_fen(const std::string& fen, posicion& p) {
    std::istringstream campos(fen);
    std::vector<std::string> c;
    for (std::string campo; campos >> campo;)
        c.push_back(campo);
    // Reading a position also goes through the rules code, so it takes the lock like playing a
    // move does.
    std::lock_guard cerrojo(cerrojo_reglas);
    // Read into a local board: when lee_fen refuses the text, p keeps its former contents.
    tablero b{};
    if (!lee_fen(fen, b)) return false;
    p.b = b;
    // The move number is the sixth field; a text with fewer, such as the four of an EPD line,
    // starts at 1, and a 0 is raised to 1.
    p.jugada_completa = c.size() == 6 ? std::max(1, std::stoi(c[5])) : 1;
    return true;
}

std::string fen_de(const posicion& p) {
    std::lock_guard cerrojo(cerrojo_reglas);
    return fen_sin_cerrojo(p, true) + " " + std::to_string(p.b[contador_50]) + " " +
           std::to_string(p.jugada_completa);
}

std::vector<int> jugadas_legales(const posicion& p) {
    std::lock_guard cerrojo(cerrojo_reglas);
    return legales_sin_cerrojo(p);
}

void juega(posicion& p, int move) {
    std::lock_guard cerrojo(cerrojo_reglas);
    juega_sin_cerrojo(p, move);
}

bool en_jaque(const posicion& p) {
    std::lock_guard cerrojo(cerrojo_reglas);
    return en_jaque_sin_cerrojo(p);
}

int jugada_de_coordenadas(const posicion& p, const std::string& texto) {
    const int move = lee_coordenadas(texto);
    if (move == sin_jugada) return sin_jugada;
    // jugadas_legales takes the lock itself, so it must not be held here. Moves are compared as
    // whole encoded values, so a move text has to match in every part that the encoding holds, not
    // just in its squares.
    const auto legales = jugadas_legales(p);
    return std::find(legales.begin(), legales.end(), move) != legales.end() ? move : sin_jugada;
}

std::string san_de(const posicion& p, int move) {
    std::lock_guard cerrojo(cerrojo_reglas);
    const int desde = origen_de(move), hasta = destino_de(move);
    const int tipo = std::abs(p.b[desde]);
    std::string san;
    if (es_enroque(p, move)) {
        // A lower column is nearer the h-file: the king going from 3 to 1 castles short.
        san = hasta % ancho_fila < desde % ancho_fila ? "O-O" : "O-O-O";
    } else if (tipo == peon) {
        // A pawn capture names its file of origin whether or not it is ambiguous, as in exd5; this
        // is why pawns skip the search for rivals below.
        if (es_captura(p, move)) san = std::string{letra_columna(desde), 'x'};
        san += nombre_de_casilla(hasta);
        if (promocion_de(move) != 0) san += std::string{'=', letras_san[promocion_de(move)]};
    } else {
        san = letras_san[tipo];
        // Another piece of the same kind reaching the same square asks for the file, the rank or both.
        bool otra = false, misma_columna = false, misma_fila = false;
        // Legal moves, not mere reach, decide: a pinned knight that could not go there does not
        // force a longer notation.
        for (const int m : legales_sin_cerrojo(p)) {
            const int o = origen_de(m);
            if (m == move || destino_de(m) != hasta || p.b[o] != p.b[desde]) continue;
            otra = true;
            misma_columna |= o % ancho_fila == desde % ancho_fila;
            misma_fila |= o / ancho_fila == desde / ancho_fila;
        }
        // The file is preferred when it tells the pieces apart: knights on b1 and f3 going to d2
        // give Nbd2. Rooks on a1 and a5 going to a3 share the file but not the rank, so only the
        // rank is written: R1a3. When one rival shares the file and another the rank, both are
        // written.
        if (otra && (!misma_columna || misma_fila)) san += letra_columna(desde);
        if (otra && misma_columna) san += digito_fila(desde);
        if (es_captura(p, move)) san += 'x';
        san += nombre_de_casilla(hasta);
    }
    // The move is played on a copy to see its effect. The opponent is then on move, so check tests
    // the opponent's king, and check without a legal reply is mate.
    posicion despues = p;
    juega_sin_cerrojo(despues, move);
    if (en_jaque_sin_cerrojo(despues)) san += legales_sin_cerrojo(despues).empty() ? "#" : "+";
    return san;
}

int jugada_de_san(const posicion& p, const std::string& texto) {
    std::string san = texto;
    // Check, mate and comment signs are dropped, not verified: "Nf3+" is accepted even if the move
    // gives no check.
    while (!san.empty() && std::strchr("+#!?", san.back()) != nullptr)
        san.pop_back();
    std::lock_guard cerrojo(cerrojo_reglas);
    const auto legales = legales_sin_cerrojo(p);
    if (san == "O-O" || san == "0-0" || san == "O-O-O" || san == "0-0-0") {
        // Three characters are short castling, five long, with letters O or zeros alike.
        const bool corto = san.size() == 3;
        for (const int m : legales) {
            if (es_enroque(p, m) && (destino_de(m) % ancho_fila < origen_de(m) % ancho_fila) == corto)
                return m;
        }
        return sin_jugada;
    }
    // Promotion: "=Q" or a bare piece letter after the destination.
    int promote = 0;
    // std::strchr also finds the terminating null of its list, so a null character in the text is
    // excluded explicitly; the same holds for the piece letter below.
    if (san.size() >= 2 && std::strchr("NBRQ", san.back()) != nullptr && san.back() != '\0') {
        // The place in letras_san is the piece type: Q is at 5. For "e8=Q" this sets promote to 5
        // and leaves "e8".
        promote = static_cast<int>(std::strchr(letras_san, san.back()) - letras_san);
        san.pop_back();
        if (!san.empty() && san.back() == '=') san.pop_back();
    }
    int tipo = peon;
    // Capitals only: "Bxc3" is a bishop's move, while "bxc3" stays a pawn's move from the b-file.
    if (!san.empty() && std::strchr("NBRQK", san.front()) != nullptr && san.front() != '\0') {
        tipo = static_cast<int>(std::strchr(letras_san, san.front()) - letras_san);
        san.erase(0, 1);
    }
    // Fewer than two characters cannot name a square, and the subtraction of 2 from the size below
    // would wrap round.
    if (san.size() < 2) return sin_jugada;
    const int hasta = casilla_de(san.substr(san.size() - 2));
    if (hasta < 0) return sin_jugada;
    san.resize(san.size() - 2);
    // What is left names the origin's file, rank or both, with "x" or "-" anywhere.
    char columna = 0, fila = 0;
    for (const char c : san) {
        // One file and one rank at most: a second letter or digit falls through to the last branch
        // and the text is refused.
        if (c >= 'a' && c <= 'h' && columna == 0) {
            columna = c;
        } else if (c >= '1' && c <= '8' && fila == 0) {
            fila = c;
        } else if (c != 'x' && c != '-' && c != ':') {
            return sin_jugada;
        }
    }
    int hallada = sin_jugada, cuantas = 0;
    for (const int m : legales) {
        const int o = origen_de(m);
        // The promotion must agree too: a pawn reaching the last rank without a named piece has
        // promote 0 and matches none of the promotions.
        if (destino_de(m) != hasta || std::abs(p.b[o]) != tipo || promocion_de(m) != promote) continue;
        // Castling has to be written as such; a king move like "Kg1" does not select it.
        if (es_enroque(p, m)) continue;
        if ((columna != 0 && letra_columna(o) != columna) || (fila != 0 && digito_fila(o) != fila)) continue;
        hallada = m;
        ++cuantas;
    }
    // A text that fits two legal moves is refused rather than settled by picking one.
    return cuantas == 1 ? hallada : sin_jugada;
}

bool material_insuficiente(const posicion& p) {
    int menores = 0, alfiles_claros = 0, alfiles_oscuros = 0;
    for (int q = 0; q < casillas; ++q) {
        const int tipo = std::abs(p.b[q]);
        // A single pawn, rook or queen of either side settles it: mate is still possible.
        if (tipo == peon || tipo == torre || tipo == dama) return false;
        if (tipo == caballo) ++menores;
        if (tipo == alfil) {
            ++menores;
            // h1 (square 0) is light: a square is light when its rank and column have the same parity.
            (q / ancho_fila + q % ancho_fila) % 2 == 0 ? ++alfiles_claros : ++alfiles_oscuros;
        }
    }
    const bool solo_alfiles = alfiles_claros + alfiles_oscuros == menores;
    // Counts both sides together. Bare kings or one minor piece are a draw, and so are any number
    // of bishops all on one square colour. Two knights, or a knight against a bishop, make menores
    // 2 with solo_alfiles false, so the game goes on.
    return menores <= 1 || (solo_alfiles && (alfiles_claros == 0 || alfiles_oscuros == 0));
}

historia historia_desde(const posicion& inicio) {
    historia h{inicio, {}};
    std::lock_guard cerrojo(cerrojo_reglas);
    // The starting position counts as its first occurrence, so two returns to it make three.
    ++h.vistas[fen_sin_cerrojo(inicio, false)];
    return h;
}

// Moves of a game have to go through this overload: the one for a bare posicion changes the board
// without counting the position in vistas.
void juega(historia& h, int move) {
    std::lock_guard cerrojo(cerrojo_reglas);
    juega_sin_cerrojo(h.actual, move);
    ++h.vistas[fen_sin_cerrojo(h.actual, false)];
}

final_reglas final_de(const historia& h) {
    // The order decides when several endings apply: a mate given on the move that completes the
    // fifty-move count is still a mate. These calls lock for themselves, so the lock is taken
    // further down, just around the key.
    if (jugadas_legales(h.actual).empty())
        return en_jaque(h.actual) ? final_reglas::mate : final_reglas::ahogado;
    if (material_insuficiente(h.actual)) return final_reglas::material;
    if (h.actual.b[contador_50] >= tope_cincuenta) return final_reglas::cincuenta;
    std::string clave;
    {
        std::lock_guard cerrojo(cerrojo_reglas);
        clave = fen_sin_cerrojo(h.actual, false);
    }
    const auto vista = h.vistas.find(clave);
    // The current position is already in the count, added by juega or historia_desde, so 3 means
    // its third occurrence.
    if (vista != h.vistas.end() && vista->second >= 3) return final_reglas::repeticion;
    return final_reglas::sigue;
}
