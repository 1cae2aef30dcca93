// Alpha-beta search with quiescence over captures, promotions and checks, with its move order.
#include "busqueda.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <vector>

#ifdef __SSE4_1__
#include <smmintrin.h>
#endif

#include "ataques.h"
#include "claves.h"
#include "evaluacion.h"
#include "generador.h"
#include "geometria.h"
#include "hacer_movimiento.h"

int prof = 4;
int qprof = 2;
std::uint64_t nodos = 0;
std::array<int, max_profundidad + 1> mejormove{};
cache_claves valoraciones;
cache_claves ultima_mejorjugada;
std::atomic<bool> busqueda_detenida{false};
lista_movs jugadas_de_raiz;
std::uint64_t tope_de_nodos = UINT64_MAX;

namespace {

constexpr int casilla_centro = 27;  // e4, the square the quiet moves are drawn towards

// Sort key layout: rank << bits_movimiento | move, so that a larger key is tried first and the move
// number, the last tie-break, is the key's low part. The largest move number, a queen promotion from
// square 63, is 56363, and the largest rank 1 << 15: a key fits 32 bits and is never 0.
constexpr int bits_movimiento = 16;
constexpr std::uint32_t mascara_movimiento = (std::uint32_t{1} << bits_movimiento) - 1;
constexpr int rango_recordada = 1 << 15;  // the remembered best move
constexpr int rango_promocion = 1 << 14;  // promotions, then by move number
static_assert(5 * factor_promocion + 63 * factor_origen + 63 <= mascara_movimiento);

// Rank of a move that is neither remembered nor a promotion: larger dif, then larger captured piece,
// then destination nearer e4 by index. Three fields, most significant first: dif + 8 (2 .. 13), the
// captured piece (0 .. 6) and the nearness 63 - |to - 27| (27 .. 63); the first two come from a
// table by the codes on the two squares.
struct tabla_de_rangos {
    int por_piezas[13][13];  // by mover's code + 6 and captured code + 6
    int cercania[64];        // by destination
};

constexpr tabla_de_rangos calcula_rangos() {
    tabla_de_rangos t{};
    for (int mueve = -rey; mueve <= rey; ++mueve) {
        for (int toma = -rey; toma <= rey; ++toma) {
            const int desde = mueve < 0 ? -mueve : mueve;
            const int hacia = toma < 0 ? -toma : toma;
            t.por_piezas[mueve + rey][toma + rey] = ((hacia - desde + 8) * 8 + hacia) * 64;
        }
    }
    for (int to = 0; to < casillas; ++to)
        t.cercania[to] = 63 - (to > casilla_centro ? to - casilla_centro : casilla_centro - to);
    return t;
}

constexpr tabla_de_rangos rangos = calcula_rangos();

int rango_ordinario(int move, const tablero& board) {
    // Without a promotion part the move is just origin * 100 + destination.
    const int desde = move / factor_origen;
    const int hacia = move - desde * factor_origen;
    return rangos.por_piezas[board[desde] + rey][board[hacia] + rey] + rangos.cercania[hacia];
}

// Remembered move of the current position, sin_jugada when none.
int recordada_del_nodo() {
    const int* guardada = busca(ultima_mejorjugada, position_key);
    return guardada != nullptr ? *guardada : sin_jugada;
}

// Moves in the order of their clave_de_orden keys, handed out one at a time by picking the largest key
// left: a cut-off often comes after a few, and the picks need no branch on the keys. The n keys left come
// first, padded with zeros to whole groups of four; keys are distinct, since each holds its move.
constexpr int por_grupo = 4;
struct orden_de_jugadas {
    alignas(16) std::array<std::uint32_t, max_movs + por_grupo> claves;
    int n = 0;
};

// Computes each move's key once; a single move needs no remembered move to come first.
void prepara_orden(const tablero& board, const lista_movs& moves, orden_de_jugadas& orden) {
    const int recordada = moves.size() > 1 ? recordada_del_nodo() : sin_jugada;
    orden.n = moves.size();
    for (int i = 0; i < orden.n; ++i)
        orden.claves[i] = clave_de_orden(moves[i], board, recordada);
    for (int i = orden.n; i % por_grupo != 0; ++i)
        orden.claves[i] = 0;
}

// Index of the largest key left in orden.
int indice_del_mayor(const orden_de_jugadas& orden) {
    const std::uint32_t* claves = orden.claves.data();
#ifdef __SSE4_1__
    __m128i mayor = _mm_setzero_si128();
    for (int i = 0; i < orden.n; i += por_grupo)
        mayor = _mm_max_epu32(mayor, _mm_load_si128(reinterpret_cast<const __m128i*>(claves + i)));
    mayor = _mm_max_epu32(mayor, _mm_shuffle_epi32(mayor, _MM_SHUFFLE(1, 0, 3, 2)));
    mayor = _mm_max_epu32(mayor, _mm_shuffle_epi32(mayor, _MM_SHUFFLE(2, 3, 0, 1)));
    for (int i = 0;; i += por_grupo) {
        const __m128i iguales =
            _mm_cmpeq_epi32(mayor, _mm_load_si128(reinterpret_cast<const __m128i*>(claves + i)));
        const int marcas = _mm_movemask_ps(_mm_castsi128_ps(iguales));
        if (marcas != 0) return i + std::countr_zero(static_cast<unsigned>(marcas));
    }
#else
    int donde = 0;
    for (int i = 1; i < orden.n; ++i)
        donde = claves[i] > claves[donde] ? i : donde;
    return donde;
#endif
}

// The next move in order, while n > 0; the last key left takes the place of the one handed out, so
// later picks scan fewer groups.
int siguiente(orden_de_jugadas& orden) {
    const int i = indice_del_mayor(orden);
    const std::uint32_t clave = orden.claves[i];
    --orden.n;
    orden.claves[i] = orden.claves[orden.n];
    orden.claves[orden.n] = 0;
    return static_cast<int>(clave & mascara_movimiento);
}

// Value of a side to move without legal moves: 0 for stalemate, else mated with restantes plies left.
int valor_sin_movimientos(const info_legal& info, int restantes) {
    return info.en_jaque ? -valor_mate - restantes : 0;
}

// Key of the position after move, exact unless mueve_otra_pieza: castling's rook and the pawn taken
// en passant are left out, which at worst makes a prefetch load a bucket for nothing.
std::uint64_t clave_aproximada_tras(int move, const tablero& board) {
    const int promote = promocion_de(move);
    const int desde = origen_de(move);
    const int hacia = destino_de(move);
    const int pieza = board[desde];
    const int llega = promote != 0 ? (pieza > 0 ? promote : -promote) : pieza;
    std::uint64_t clave = position_key;
    sigue_clave sigue{clave};
    sigue.quita(desde, pieza);
    if (board[hacia] != 0) sigue.quita(hacia, board[hacia]);
    sigue.pon(hacia, llega);
    sigue.turno(static_cast<std::int8_t>(1 - board[turno]));
    return clave;
}

// Starts loading the leaf-cache bucket that the depth-0 child reached by move reads first, so that it
// arrives while the sibling before it is searched; returns clave_aproximada_tras(move, board).
std::uint64_t anticipa_hoja(int move, const tablero& board) {
    const std::uint64_t clave = clave_aproximada_tras(move, board);
    anticipa(valoraciones, clave);
    return clave;
}

// The marked leaf value of the depth-0 child that move leads to, read under clave, its
// clave_aproximada_tras, without playing the move; nullptr when the child must be searched: a move
// that also moves another piece (the key is not the child's), a fifty-move draw, an abandoned search,
// or no marked value stored.
const int* valor_marcado_tras(int move, std::uint64_t clave, const tablero& board) {
    const entrada_hallada guardado = busca_entrada(valoraciones, clave);
    if (!guardado.marca) return nullptr;
    const int pieza = board[origen_de(move)];
    if (mueve_otra_pieza(move, pieza, board)) return nullptr;
    if (contador_50_tras(pieza, board[destino_de(move)], board[contador_50]) >= tope_cincuenta)
        return nullptr;
    if (busqueda_detenida.load(std::memory_order_relaxed)) return nullptr;
    return guardado.valor;
}

// The evaluation's summary of the board being searched, kept by juega and the restores after each move.
resumen_tablero resumen;

// In builds with the consistency checks, after every move played or taken back: a board the rules can
// play, its kept key and summary equal to a recount.
void comprueba_nodo([[maybe_unused]] const tablero& board) {
    assert(tablero_bien_formado(board));
    assert(position_key == calcula_key(board));
    assert(resumen == resumen_de(board));
}

// True when move, of piece onto a square holding tomada, changes the columns the pawns stand on,
// which is all the pawn-structure score reads: a pawn taken, or a pawn that captures or promotes (a pawn
// advancing stays on its column).
bool cambia_columnas_de_peones(int move, int pieza, int tomada) {
    if (std::abs(tomada) == peon) return true;
    return std::abs(pieza) == peon &&
           (promocion_de(move) != 0 || origen_de(move) % 8 != destino_de(move) % 8);
}

// What juega hands to makemove_con: every piece that leaves or arrives goes into the key and the summary.
struct sigue_clave_y_resumen {
    sigue_clave clave{position_key};
    void quita(int s, int codigo) {
        clave.quita(s, codigo);
        quita_pieza(resumen, s, codigo);
    }
    void pon(int s, int codigo) {
        clave.pon(s, codigo);
        pon_pieza(resumen, s, codigo);
    }
    void turno(std::int8_t nuevo) { clave.turno(nuevo); }
};

// makemove with key update that also brings resumen up to date, castling's rook and the pawn taken en
// passant included; the pawn structure is counted again only when the pawns' columns change.
void juega(int move, tablero& board) {
    const int pieza = board[origen_de(move)];
    const int tomada = board[destino_de(move)];
    sigue_clave_y_resumen sigue;
    makemove_con(move, board, sigue);
    if (cambia_columnas_de_peones(move, pieza, tomada)) recuenta_peones(resumen);
    comprueba_nodo(board);
}

// What a node restores after each of its moves: the board, its key and the summary.
struct estado_del_nodo {
    tablero board;
    std::uint64_t clave;
    resumen_tablero resumen;
};

estado_del_nodo estado_de(const tablero& board) {
    return {board, position_key, resumen};
}

// Takes back the move played from antes: copying the node's state back is unmakemove's exact
// result, for less work than undoing the move piece by piece.
void deshace(tablero& board, const estado_del_nodo& antes) {
    board = antes.board;
    position_key = antes.clave;
    resumen = antes.resumen;
    comprueba_nodo(board);
}

// Static value of the searched board for the side to move, from the kept summary.
int evaluacion_del_nodo([[maybe_unused]] const tablero& board, bool lado) {
    const int x = evaluacion_de_resumen(resumen, lado);
    assert(x == evaluacion_estatica(board, lado));
    return x;
}

// evaluacion_del_nodo with the bounds already worked out for the searched board.
int evaluacion_del_nodo([[maybe_unused]] const tablero& board, const cotas_evaluacion& cotas, bool lado) {
    const int x = evaluacion_con_cotas(resumen, cotas, lado);
    assert(x == evaluacion_estatica(board, lado));
    return x;
}

// calcula_info for the side to move on the searched board, its piece masks taken from the summary.
void info_del_nodo(tablero& board, info_legal& info) {
    const bool lado = board[turno] != 0;
    calcula_info(board, lado, piezas_del_resumen(resumen, lado), info);
}

int quiescencia(tablero& board, int alpha, int beta, int profundidad);

// qsearch from its step 2 on, for a node already counted; info describes the side to move's king on
// board, and con_jugada says that side is known to have a legal move. The legal-move test waits until
// its answer can change the result, since a tactical move found is a legal move.
int qsearch_de_nodo(tablero& board, int alpha, int beta, int profundidad, const info_legal& info,
                    bool con_jugada) {
    const bool lado = board[turno] != 0;
    const auto sin_jugadas = [&] { return !con_jugada && !hay_jugada_legal(board, info); };
    // 1. Last level: the static value, outside the window or not.
    if (profundidad == 0) {
        if (sin_jugadas()) return valor_sin_movimientos(info, profundidad);
        return evaluacion_del_nodo(board, lado);
    }
    // 2. The static value only allows a cut-off; it never raises alpha. Bounds that need no mobility
    // count often settle the cut-off test, and the value is then counted only if no move follows.
    const cotas_evaluacion cotas = cotas_de_resumen(resumen, lado);
    const bool contada = cotas.menor < beta && cotas.mayor >= beta;
    const int x = contada ? evaluacion_del_nodo(board, cotas, lado) : cotas.menor;
    if (x >= beta) return sin_jugadas() ? valor_sin_movimientos(info, profundidad) : beta;
    // 3. Captures, promotions and checks; none of them leaves the static value. The remembered move's
    // bucket loads while they are generated.
    anticipa(ultima_mejorjugada, position_key);
    lista_movs moves = jugadas_tacticas(board, lado, info);
    if (moves.empty()) {
        if (sin_jugadas()) return valor_sin_movimientos(info, profundidad);
        return contada ? x : evaluacion_del_nodo(board, cotas, lado);
    }
    orden_de_jugadas orden;
    prepara_orden(board, moves, orden);
    const estado_del_nodo antes = estado_de(board);
    // 4. Fail-hard loop; here the cut-off move is remembered too.
    while (orden.n > 0) {
        const int move = siguiente(orden);
        juega(move, board);
        const int score = -quiescencia(board, -beta, -alpha, profundidad - 1);
        deshace(board, antes);
        if (score > alpha) {
            alpha = score;
            guarda(ultima_mejorjugada, position_key, move);
            if (score >= beta) return beta;
        }
    }
    return alpha;
}

// qsearch on the kept summary.
int quiescencia(tablero& board, int alpha, int beta, int profundidad) {
    ++nodos;
    info_legal info;
    info_del_nodo(board, info);
    return qsearch_de_nodo(board, alpha, beta, profundidad, info, false);
}

// A depth-0 node of search (fifty-move rule already tested): terminal value, remembered leaf value,
// or the quiescence value, which is remembered whatever window produced it. A value is stored marked
// when its position had a legal move that is neither castling nor en passant: such a move depends on
// the placement alone, which the key covers, so a marked value needs no legal-move test.
int hoja(tablero& board, int alpha, int beta) {
    const entrada_hallada guardado = busca_entrada(valoraciones, position_key);
    if (guardado.valor != nullptr && guardado.marca) return *guardado.valor;
    info_legal info;
    info_del_nodo(board, info);
    const jugada_hallada hallada = busca_jugada_legal(board, info);
    if (hallada == jugada_hallada::ninguna) return valor_sin_movimientos(info, 0);
    if (guardado.valor != nullptr) return *guardado.valor;
    ++nodos;  // the qsearch call
    const int x = qsearch_de_nodo(board, alpha, beta, qprof, info, true);
    guarda(valoraciones, position_key, x, hallada == jugada_hallada::ordinaria);
    return x;
}

int busqueda(tablero& board, int alpha, int beta, int profundidad);

// Step 5 of a search node for one move's score: true on a cut-off, which the caller answers with beta
// and does not record; a raise of alpha is remembered.
inline bool corta(int score, int move, int profundidad, int& alpha, int beta) {
    if (score <= alpha) return false;
    if (score >= beta) return true;
    mejormove[profundidad] = move;
    alpha = score;
    guarda(ultima_mejorjugada, position_key, move);
    return false;
}

// The move loop of a search node one ply above the leaves, its moves ordered in orden and antes its
// state: the next move's leaf bucket loads while this move is searched, and a marked leaf value is taken
// without playing the move. Same contract as busqueda at depth 1.
int busca_sobre_hojas(tablero& board, int alpha, int beta, orden_de_jugadas& orden,
                      const estado_del_nodo& antes) {
    int proxima = siguiente(orden);
    std::uint64_t clave_proxima = anticipa_hoja(proxima, board);
    for (bool quedan = true; quedan;) {
        const int move = proxima;
        const std::uint64_t clave_hija = clave_proxima;
        quedan = orden.n > 0;
        if (quedan) {
            proxima = siguiente(orden);
            clave_proxima = anticipa_hoja(proxima, board);
        }
        int score;
        if (const int* marcado = valor_marcado_tras(move, clave_hija, board)) {
            score = -*marcado;  // what the child's hoja would return first
        } else {
            juega(move, board);
            score = -busqueda(board, -beta, -alpha, 0);
            deshace(board, antes);
        }
        if (corta(score, move, 1, alpha, beta)) return beta;
    }
    return alpha;
}

// search on the kept summary.
int busqueda(tablero& board, int alpha, int beta, int profundidad) {
    // 0. An abandoned search unwinds without looking at anything; a spent node budget abandons it.
    if (nodos >= tope_de_nodos) busqueda_detenida.store(true, std::memory_order_relaxed);
    if (busqueda_detenida.load(std::memory_order_relaxed)) return valor_abandonada;
    // 1. Fifty-move draw, even over a mate.
    if (board[contador_50] >= tope_cincuenta) return 0;
    // 2. Leaves go to the leaf cache and the quiescence search.
    if (profundidad == 0) return hoja(board, alpha, beta);
    // 3. Legal moves; none means mate or stalemate.
    anticipa(ultima_mejorjugada, position_key);
    const bool lado = board[turno] != 0;
    lista_movs moves = jugadas_legales(board, lado);
    if (moves.empty()) return jaque(board, lado) ? -valor_mate - profundidad : 0;
    ++nodos;
    // 4. Remembered move, promotions, captures by value, then nearness to the centre.
    orden_de_jugadas orden;
    prepara_orden(board, moves, orden);
    const estado_del_nodo antes = estado_de(board);
    // 5. Fail-hard loop: a cut-off returns beta unrecorded; a raise is remembered. The nodes above the
    // leaves have a loop of their own.
    if (profundidad == 1) return busca_sobre_hojas(board, alpha, beta, orden, antes);
    while (orden.n > 0) {
        const int move = siguiente(orden);
        juega(move, board);
        const int score = -busqueda(board, -beta, -alpha, profundidad - 1);
        deshace(board, antes);
        if (corta(score, move, profundidad, alpha, beta)) return beta;
    }
    return alpha;
}

}  // namespace

int search(tablero& board, int alpha, int beta, int profundidad) {
    resumen = resumen_de(board);
    return busqueda(board, alpha, beta, profundidad);
}

int qsearch(tablero& board, int alpha, int beta, int profundidad) {
    resumen = resumen_de(board);
    return quiescencia(board, alpha, beta, profundidad);
}

std::uint32_t clave_de_orden(int move, const tablero& board, int recordada) {
    int rango;
    if (move == recordada) {
        rango = rango_recordada;
    } else if (move > factor_promocion) {
        rango = rango_promocion;
    } else {
        rango = rango_ordinario(move, board);
    }
    return (static_cast<std::uint32_t>(rango) << bits_movimiento) | static_cast<std::uint32_t>(move);
}

namespace {

// busca_raiz over jugadas_de_raiz alone: the root counts as a node, its moves go in the order of a
// search node, and each child is searched on its own with the window left.
int busca_raiz_entre(int profundidad) {
    ++nodos;
    const int recordada = recordada_del_nodo();
    std::vector<std::uint32_t> claves;
    for (const int move : jugadas_de_raiz)
        claves.push_back(clave_de_orden(move, principal, recordada));
    std::sort(claves.rbegin(), claves.rend());
    const tablero antes = principal;
    const std::uint64_t clave_antes = position_key;
    int alpha = alfa_raiz;
    for (const std::uint32_t clave : claves) {
        const int move = static_cast<int>(clave & mascara_movimiento);
        makemove(move, principal, true);
        const int score = -search(principal, -beta_raiz, -alpha, profundidad - 1);
        principal = antes;
        position_key = clave_antes;
        if (busqueda_detenida.load(std::memory_order_relaxed)) return valor_abandonada;
        if (score > alpha) {
            alpha = score;
            mejormove[profundidad] = move;
            guarda(ultima_mejorjugada, position_key, move);
        }
    }
    return alpha;
}

}  // namespace

int busca_raiz(int profundidad) {
    position_key = calcula_key(principal);
    nodos = 0;
    if (!jugadas_de_raiz.empty()) return busca_raiz_entre(profundidad);
    return search(principal, alfa_raiz, beta_raiz, profundidad);
}

void vacia_caches_de_profundidad() {
    vacia(valoraciones);
    vacia(evaluaciones);
}
