// The console's start-up and command loop: each line read, its command word carried out, the board drawn.
#include "comandos.h"

#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "busqueda.h"
#include "claves.h"
#include "dibujo.h"
#include "flujo.h"
#include "lectura.h"
#include "numeros.h"
#include "partida.h"
#include "tablero.h"
#include "turno_maquina.h"

namespace {

constexpr int prof_minima = 1;
constexpr int qprof_minima = 0;
constexpr int qprof_maxima = 4;

// Value used when the word after depth, qdepth or analize is missing or not a number: out of every range.
constexpr int numero_invalido = -1;

const char* const ayuda =
    "Escribe los siguientes comandos para interactuar\n"
    "pb \t\t->\t Imprime el tablero (siglas de print board)\n"
    "new \t\t->\t Inicializa el tablero para jugar\n"
    "white \t\t->\t Haz que la mAquina juegue con blancas, si ya jugaba deja de jugar\n"
    "black \t\t->\t Haz que la mAquina juegue con negras, si ya jugaba deja de jugar\n"
    "undo \t\t->\t Deshaz el Ultimo movimiento\n"
    "draw \t\t->\t Haz que la partida acabe en tablas\n"
    "resign \t\t->\t Uno de los dos ha perdido\n"
    "mklog \t\t->\t El programa hara el log de la partida actual\n"
    "depth n \t->\t El programa pensarA a una profundidad de n (n < 6)\n"
    "qdepth n \t->\t La bUsqueda quiesciente (segunda bUsqueda) pensarA a una profundidad de n (n <= 4)\n"
    "analize n \t->\t El programa analizarA la posicion actual a n plies (niveles de profundidad)\n"
    "off \t\t->\t Acaba con el programa\n"
    "\n"
    "Para avanzar una jugada (tanto si es tuya o del rival) entra una linea en blanco\n";

// The decimal number that begins the word after the command word (trailing characters ignored),
// numero_invalido when there is none or it does not fit an int.
int numero_de(std::istringstream& resto) {
    std::string palabra;
    if (!(resto >> palabra)) return numero_invalido;
    const std::optional<long long> n = entero_al_principio(palabra);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return numero_invalido;
    return static_cast<int>(*n);
}

// Switches the engine on or off for white and says which.
void cambia_blancas() {
    maquina_es_blancas = !maquina_es_blancas;
    std::cout << (maquina_es_blancas ? "Ahora NAU juega con blancas\n" : "NAU deja de jugar con blancas\n");
}

// Switches the engine on or off for black and says which.
void cambia_negras() {
    maquina_es_negras = !maquina_es_negras;
    std::cout << (maquina_es_negras ? "Ahora NAU juega con negras\n" : "NAU deja de jugar con negras\n");
}

// Sets prof to the number that follows when it is in range, else refuses it.
void pon_profundidad(std::istringstream& resto) {
    const int n = numero_de(resto);
    if (n >= prof_minima && n <= prof_maxima)
        prof = n;
    else
        std::cout << "Demasiado!! Elija otra profundidad\n";
}

// Sets qprof to the number that follows when it is in range, else refuses it.
void pon_profundidad_quiescente(std::istringstream& resto) {
    const int n = numero_de(resto);
    if (n >= qprof_minima && n <= qprof_maxima)
        qprof = n;
    else
        std::cout << "Demasiado!!! Elija otra profundidad\n";
}

// What a command word does, given the rest of its line.
using orden = void (*)(std::istringstream& resto);

// Every command word but off, with what it does.
const std::map<std::string, orden> ordenes = {
    {"help", [](std::istringstream&) { std::cout << ayuda; }},
    {"pb", [](std::istringstream&) { print_board(principal); }},
    {"new", [](std::istringstream&) { nueva_partida(); }},
    {"white", [](std::istringstream&) { cambia_blancas(); }},
    {"black", [](std::istringstream&) { cambia_negras(); }},
    {"undo", [](std::istringstream&) { deshaz(); }},
    {"draw", [](std::istringstream&) { tablas(); }},
    {"resign", [](std::istringstream&) { abandona(); }},
    {"mklog", [](std::istringstream&) { mklog(); }},
    {"depth", pon_profundidad},
    {"qdepth", pon_profundidad_quiescente},
    {"analize", [](std::istringstream& resto) { analiza(numero_de(resto)); }},
};

// Carries out one command line; false when the program ends there (off, or the input ended while a
// move was awaited).
bool ejecuta(const std::string& linea) {
    std::istringstream resto(linea);
    std::string palabra;
    if (!(resto >> palabra)) return paso();
    if (palabra == "off") {
        std::cout << "ADIOS!!!\n";
        return false;
    }
    const auto hallada = ordenes.find(palabra);
    if (hallada == ordenes.end())
        std::cout << "Comando desconocido, para mAs ayuda escriba \"help\"\n";
    else
        hallada->second(resto);
    return true;
}

}  // namespace

void arranque() {
    inicialize_board(principal);
    inicia_hash();
    position_key = calcula_key(principal);
    print_board(principal);
    std::cout << "Escribe \"help\" para ver los comandos Utiles\n";
}

void bucle_de_comandos() {
    std::string linea;
    while (lee_linea(linea)) {
        if (!ejecuta(linea)) break;
        print_board(principal);
    }
    vacia_salida();
}
