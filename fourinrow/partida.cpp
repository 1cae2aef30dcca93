// The console dialogue: side and depth questions, the turns of both sides, the end of a game.
#include "partida.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <string>

#include "archivo.h"
#include "claves.h"
#include "evaluacion.h"
#include "lectura.h"
#include "numeros.h"
#include "turno.h"

bool maquina_es_1 = false;

namespace {

// Extra depth of a turn by the number of full columns: one, two, three or more.
constexpr int extra_una_llena = 2;
constexpr int extra_dos_llenas = 4;
constexpr int extra_tres_llenas = 10;
constexpr int ancho_de_la_raya = 69;

// Asks for the depth until a positive number is entered; empty at end of input.
std::optional<int> pide_profundidad() {
    std::cout << "Que profundidad desea?\n";
    std::string palabra;
    while (lee_palabra(palabra)) {
        if (const std::optional<int> profundidad = profundidad_de_palabra(palabra)) return profundidad;
        std::cout << "Meteme un numero positivo, no tiene sentido una profundidad negativa :S\n";
    }
    return std::nullopt;
}

// The human's move: true when a piece was dropped, false when the column was refused; empty at end of
// input.
std::optional<bool> mueve_humano(tablero& t, bool lado) {
    std::cout << "Donde quieres situar?\n";
    std::string palabra;
    if (!lee_palabra(palabra)) return std::nullopt;
    const std::optional<int> columna = columna_de_palabra(palabra);
    return columna && meter(t, *columna - 1, lado);
}

// Plays one game to its end; false when input ended first.
bool juega_partida() {
    tablero t;
    poneracero(t);
    bool lado = true;
    bool maquina_contra_si_misma = false;
    inicia_hash();
    carga_hash();

    std::cout
        << "Que jugador quieres ser? (0 o 1) \nteclea 2 si quieres que la maquina juegue contra ella misma\n";
    std::string palabra;
    if (!lee_palabra(palabra)) return false;
    if (palabra[0] == '0') {
        maquina_es_1 = true;
    } else if (palabra[0] == '1') {
        maquina_es_1 = false;
    } else {
        maquina_contra_si_misma = true;
    }

    const std::optional<int> entrada = pide_profundidad();
    if (!entrada) return false;

    while (!acabado(t)) {
        const int profundidad_turno = profundidad_del_turno(*entrada, nosepuede(t));
        const bool mueve_maquina = maquina_contra_si_misma || maquina_es_1 != lado;
        bool movida = true;
        if (mueve_maquina) {
            meter(t, piensa(t, lado, profundidad_turno), lado);
        } else {
            const std::optional<bool> hecha = mueve_humano(t, lado);
            if (!hecha) return false;
            movida = *hecha;
        }
        if (movida) lado = !lado;
        muestra_jugada(t);
    }

    std::cout << "Espera mientras se guarda el hash\n";
    guarda_hash();
    return true;
}

}  // namespace

void muestra_jugada(const tablero& t) {
    mostrartablero(t);
    if (estalleno(t)) {
        std::cout << "FULL\n";
        mostrartablero(t);
    }
    if (vortalin(t)) {
        std::cout << "VORTALIN\n";
        mostrartablero(t);
        std::cout << (evaluate(t, false) > 0 ? "Ha ganado los 1's\n" : "Ha ganado los 0's\n");
    }
}

std::optional<int> columna_de_palabra(const std::string& palabra) {
    const std::optional<long long> numero = entero_entre(palabra, 1, columnas);
    if (!numero) return std::nullopt;
    return static_cast<int>(*numero);
}

std::optional<int> profundidad_de_palabra(const std::string& palabra) {
    // A number too large to read is taken as the largest depth, like any other above it.
    const std::optional<long long> numero = entero_entre(palabra, 1, std::numeric_limits<long long>::max());
    if (!numero) return std::nullopt;
    return static_cast<int>(std::min<long long>(*numero, profundidad_maxima));
}

int profundidad_del_turno(int entrada, int llenas) {
    if (llenas >= 3) return entrada + extra_tres_llenas;
    if (llenas == 2) return entrada + extra_dos_llenas;
    if (llenas == 1) return entrada + extra_una_llena;
    return entrada;
}

int piensa(tablero& t, bool lado, int profundidad_turno) {
    std::cout << "Profundidad \t Puntuacion \t Nodos \t Tiempo(ms) \t"
              << "nodos por ms"
              << "\n"
              << std::string(ancho_de_la_raya, '-') << "\n";
    return turno_de_maquina(t, lado, profundidad_turno, [](const iteracion& i) {
        std::cout << i.profundidad << "\t\t" << i.valor << "\t\t" << i.nodos << "\t\t" << i.ms << "\t\t";
        if (i.ms > 0) {
            std::cout << static_cast<double>(i.nodos) / i.ms << "\n";
        } else {
            std::cout << "Poco tiempo\n";
        }
        vacia_salida();
    });
}

int juega() {
    do {
        if (!juega_partida()) return 0;
        std::cout << "Quieres jugar otra partida?(S/N)\n";
        std::string palabra;
        if (!lee_palabra(palabra)) return 0;
        if (palabra[0] == 'N' || palabra[0] == 'n') return 0;
    } while (true);
}
