// The weights of the tournament evaluation: every term's middlegame and endgame value, in one flat array
// whose named indexes say where each term starts, so that the tuner can treat them all alike.
#pragma once

#include <array>

// A weight's middlegame and endgame values, in centipawns.
struct par {
    int mg, eg;
    bool operator==(const par&) const = default;
};

// Kinds of piece as the weights index them: pawn 0 to king 5 (the piece type less one).
constexpr int tipos_de_pieza = 6;

// The largest mobility count of each kind: a knight reaches 8 squares, a bishop 13, a rook 14, a queen 27.
constexpr int movilidad_max_caballo = 8;
constexpr int movilidad_max_alfil = 13;
constexpr int movilidad_max_torre = 14;
constexpr int movilidad_max_dama = 27;

// Entries of the king-danger table: the attack units on the squares around a king, capped at the last.
constexpr int entradas_peligro_rey = 48;

// Entries of the king shield and storm tables: by the rank distance from the king's rank to the nearest
// pawn on the file (0 for no pawn ahead on that file, then 1 to 6).
constexpr int entradas_escudo = 7;

// Greatest own or enemy king distance counted for a passed pawn's stop square.
constexpr int distancia_max_pasado = 5;

// Where each term's weights start in pesos_torneo::v; terms by rank have 8 entries (relative rank 0 to 7),
// terms by piece kind have tipos_de_pieza.
enum indice_peso : int {
    p_material = 0,                                       // by kind (the king's stays 0)
    p_tabla = p_material + tipos_de_pieza,                // [kind][square], White's view
    p_movilidad_caballo = p_tabla + tipos_de_pieza * 64,  // by safe squares reached
    p_movilidad_alfil = p_movilidad_caballo + movilidad_max_caballo + 1,
    p_movilidad_torre = p_movilidad_alfil + movilidad_max_alfil + 1,
    p_movilidad_dama = p_movilidad_torre + movilidad_max_torre + 1,
    p_peon_doblado = p_movilidad_dama + movilidad_max_dama + 1,
    p_peon_aislado,
    p_peon_retrasado,
    p_peon_falange,                                   // by rank: an own pawn beside it
    p_peon_apoyado = p_peon_falange + 8,              // by rank: defended by an own pawn
    p_pasado = p_peon_apoyado + 8,                    // by rank
    p_pasado_rey_propio = p_pasado + 8,               // by rank, times the own king's distance
    p_pasado_rey_rival = p_pasado_rey_propio + 8,     // by rank, times the enemy king's distance
    p_pasado_libre = p_pasado_rey_rival + 8,          // by rank: nothing stands on its path
    p_pasado_avance_seguro = p_pasado_libre + 8,      // by rank: its stop square is free and safe
    p_pasado_imparable = p_pasado_avance_seguro + 8,  // the enemy king cannot catch it
    p_escudo = p_pasado_imparable + 1,                // by distance to the own pawn on a file
    p_tormenta = p_escudo + entradas_escudo,          // by distance to the enemy pawn on a file
    p_peligro_rey = p_tormenta + entradas_escudo,     // by attack units around the king
    p_pareja_alfiles = p_peligro_rey + entradas_peligro_rey,
    p_torre_abierta,      // no pawn on the rook's file
    p_torre_semiabierta,  // only enemy pawns on it
    p_torre_septima,      // on the enemy's second rank
    p_puesto_caballo,     // on a pawn-defended square no enemy pawn can attack
    p_puesto_alfil,
    p_amenaza_peon,                                      // by kind of the piece a pawn attacks
    p_amenaza_menor = p_amenaza_peon + tipos_de_pieza,   // by kind of the piece a knight or bishop attacks
    p_amenaza_torre = p_amenaza_menor + tipos_de_pieza,  // by kind of the piece a rook attacks
    p_colgada = p_amenaza_torre + tipos_de_pieza,        // an enemy piece attacked and not defended
    p_tempo,                                             // the side to move's bonus
    p_enroque,                                           // each castling right the side still holds
    p_palanca,                                           // by rank: a pawn that attacks an enemy pawn
    p_alfil_peones = p_palanca + 8,                      // per bishop, each own pawn on squares of its colour
    p_menor_tras_peon,                                   // a knight or bishop with a pawn just ahead of it
    p_torre_atrapada,  // a rook hemmed in on the back rank by a king that may not castle
    p_rey_peones,      // the king's distance to its nearest own pawn
    p_amenaza_empuje,  // an enemy piece a safe pawn push would attack
    num_pesos
};

// Every weight of the tournament evaluation.
struct pesos_torneo {
    std::array<par, num_pesos> v;
};

// One term's place in the weights, for the tuner's listing: its name, first index and number of entries.
struct seccion_pesos {
    const char* nombre;
    int inicio, largo;
};

// The terms in index order, covering every weight once.
inline constexpr seccion_pesos secciones_pesos[] = {
    {"material", p_material, tipos_de_pieza},
    {"tabla", p_tabla, tipos_de_pieza * 64},
    {"movilidad_caballo", p_movilidad_caballo, movilidad_max_caballo + 1},
    {"movilidad_alfil", p_movilidad_alfil, movilidad_max_alfil + 1},
    {"movilidad_torre", p_movilidad_torre, movilidad_max_torre + 1},
    {"movilidad_dama", p_movilidad_dama, movilidad_max_dama + 1},
    {"peon_doblado", p_peon_doblado, 1},
    {"peon_aislado", p_peon_aislado, 1},
    {"peon_retrasado", p_peon_retrasado, 1},
    {"peon_falange", p_peon_falange, 8},
    {"peon_apoyado", p_peon_apoyado, 8},
    {"pasado", p_pasado, 8},
    {"pasado_rey_propio", p_pasado_rey_propio, 8},
    {"pasado_rey_rival", p_pasado_rey_rival, 8},
    {"pasado_libre", p_pasado_libre, 8},
    {"pasado_avance_seguro", p_pasado_avance_seguro, 8},
    {"pasado_imparable", p_pasado_imparable, 1},
    {"escudo", p_escudo, entradas_escudo},
    {"tormenta", p_tormenta, entradas_escudo},
    {"peligro_rey", p_peligro_rey, entradas_peligro_rey},
    {"pareja_alfiles", p_pareja_alfiles, 1},
    {"torre_abierta", p_torre_abierta, 1},
    {"torre_semiabierta", p_torre_semiabierta, 1},
    {"torre_septima", p_torre_septima, 1},
    {"puesto_caballo", p_puesto_caballo, 1},
    {"puesto_alfil", p_puesto_alfil, 1},
    {"amenaza_peon", p_amenaza_peon, tipos_de_pieza},
    {"amenaza_menor", p_amenaza_menor, tipos_de_pieza},
    {"amenaza_torre", p_amenaza_torre, tipos_de_pieza},
    {"colgada", p_colgada, 1},
    {"tempo", p_tempo, 1},
    {"enroque", p_enroque, 1},
    {"palanca", p_palanca, 8},
    {"alfil_peones", p_alfil_peones, 1},
    {"menor_tras_peon", p_menor_tras_peon, 1},
    {"torre_atrapada", p_torre_atrapada, 1},
    {"rey_peones", p_rey_peones, 1},
    {"amenaza_empuje", p_amenaza_empuje, 1},
};

// The weights the tournament evaluation plays with (written by the tuner).
extern const pesos_torneo pesos_torneo_actuales;
