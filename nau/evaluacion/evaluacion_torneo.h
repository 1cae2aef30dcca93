// The tournament search's evaluation: every term with a middlegame and an endgame value, blended by the
// material left, over bitboards; material and piece tables kept incrementally in a summary that make
// follows, and pawn structure remembered in a per-thread cache keyed by the pawns themselves.
#pragma once

#include <array>
#include <cstdint>

#include "pesos_torneo.h"
#include "tablero.h"

// A middlegame and an endgame value packed in one int (endgame in the upper half), so that one addition
// sums both.
using puntos = std::int32_t;

constexpr puntos hace_puntos(int mg, int eg) {
    return static_cast<puntos>(static_cast<std::uint32_t>(eg) << 16) + mg;
}
constexpr int mg_de(puntos p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(p)));
}
constexpr int eg_de(puntos p) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>((static_cast<std::uint32_t>(p) + 0x8000u) >> 16));
}

// Phase: each knight and bishop counts 1, each rook 2, each queen 4; 24 (or more) is the full middlegame.
constexpr int fase_total = 24;
// Scale factor of an ordinary position, in 64ths; drawish endings get less.
constexpr int escala_normal = 64;

// What the evaluation reads of a placement, in a form a move changes only on the squares it touches.
struct resumen_torneo {
    std::array<std::uint64_t, 13> de_codigo;  // squares by piece code + 6 (entry 6, empty, unused)
    std::array<std::uint64_t, 2> de_color;    // squares of Black's pieces (0) and of White's (1)
    puntos tablas;                            // material and piece tables, White's view
    int fase;                                 // phase material of both sides, uncapped
    bool operator==(const resumen_torneo&) const = default;
};

// The summary of board's squares 0 to 63.
resumen_torneo resumen_torneo_de(const tablero& board);

// Updates r for piece code codigo (non-zero) arriving on square s, or leaving it.
void pon_pieza_torneo(resumen_torneo& r, int s, int codigo);
void quita_pieza_torneo(resumen_torneo& r, int s, int codigo);

// What makemove_con hands its follower, applied to a summary: make keeps it current move by move.
struct sigue_resumen_torneo {
    resumen_torneo& r;
    void quita(int s, int codigo) { quita_pieza_torneo(r, s, codigo); }
    void pon(int s, int codigo) { pon_pieza_torneo(r, s, codigo); }
    void turno(std::int8_t) {}
};

// One remembered pawn structure: both sides' pawns, their score (White's view) and the passed pawns.
struct entrada_peones {
    std::uint64_t blancos, negros;
    std::uint64_t pasados;
    puntos valor;
};

// A well-mixed 64-bit hash of both sides' pawns, whose high bits index the tables kept by pawn structure.
constexpr std::uint64_t hash_de_peones(std::uint64_t blancos, std::uint64_t negros) {
    return blancos * 0x9E3779B97F4A7C15ULL ^ (negros + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
}

// Pawn structures already scored, for one thread; an entry is trusted only when both pawn sets match,
// and a zeroed entry is the right answer for a board without pawns.
struct cache_peones {
    static constexpr int bits = 13;
    std::array<entrada_peones, 1 << bits> entradas{};
};

// Score of board for the side to move, in centipawns; r must be board's summary. The cache may be null.
int evaluacion_torneo(const tablero& board, const resumen_torneo& r, cache_peones* cache);

// evaluacion_torneo of board with its summary counted afresh and no cache.
int evaluacion_torneo(const tablero& board);

// How often each weight counts in a position, White's less Black's, with the phase and the scale: the
// evaluation from White's view is ((mg . coef) * fase + (eg . coef) * (24 - fase)) * escala / (24 * 64),
// and the score for the side to move is that negated when Black moves.
struct traza_torneo {
    std::array<std::int16_t, num_pesos> coef;
    int fase;    // 0 to 24
    int escala;  // 0 to 64
    bool blancas_mueven;
};

// The trace of board's evaluation.
traza_torneo traza_evaluacion_torneo(const tablero& board);

// The evaluation that a trace gives with weights w, for the side to move; equals evaluacion_torneo when
// w are the weights it plays with.
int evaluacion_de_traza(const traza_torneo& t, const pesos_torneo& w);
