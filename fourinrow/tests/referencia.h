// A plain reference of the evaluation and the search, cell by cell and with an ordered map, against
// which the fast ones are compared node count for node count.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tablero.h"

// The reference's own leaf cache, node counter and best moves per depth.
extern std::map<long, int> ref_valoraciones;
extern std::uint64_t ref_nodos;
extern std::vector<int> ref_mejorjugada;

// Evaluation by visiting every cell and every window that starts on it.
int ref_evaluate(const tablero& t, bool lado);

// negamax playing each move on the board with meter and sacar, sorting the columns with prioridad;
// reads recomendacion and sets profundidadrecursiva like the fast search.
int ref_negamax(tablero& t, bool lado, int profundidad, int alfa, int beta);

// What one iteration of the reference's turn found.
struct ref_iteracion {
    int profundidad;
    int valor;
    std::uint64_t nodos;
};

// The machine's turn done the plain way: ref_negamax at depths 1, 2, ... up to profundidad_turno, each
// iteration's best moves copied into recomendacion, stopping after a forced result; gives the column to
// play and appends every iteration to iteraciones.
int ref_turno(tablero& t, bool lado, int profundidad_turno, std::vector<ref_iteracion>& iteraciones);

// The numbers of a file as a stream reads them, one after another up to the first that fails.
std::vector<long long> ref_numeros(const std::string& ruta);

// The fast cache's contents as an ordered map.
std::map<long, int> valoraciones_ordenadas();

// Board of a game whose columns (0 to 6) were played in turn, the 0s first.
void pon_jugadas(tablero& t, const std::vector<int>& jugadas);
