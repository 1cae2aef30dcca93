// The options of nau_uci: one table of names, kinds, defaults and ranges, read by uci and setoption.
#include "opciones_uci.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "busqueda.h"
#include "busqueda_torneo.h"
#include "canal_uci.h"
#include "fuerza_uci.h"

ajustes_uci ajustes;

namespace {

// The UCI kinds of option this engine uses.
enum class tipo { spin, check, button };

// One option: how uci shows it and what setoption does with a value already checked against its range.
struct opcion {
    const char* nombre;
    tipo clase;
    int defecto, minimo, maximo;  // spin: the range; check: 0 or 1; button: unused
    std::function<void(int)> aplica;
};

const std::vector<opcion>& opciones() {
    static const std::vector<opcion> tabla = {
        {"Hash", tipo::spin, 16, 1, 4096,
         [](int v) {
             ajustes.hash_mb = v;
             fija_tabla_mb(v);
         }},
        {"Threads", tipo::spin, 1, 1, 64,
         [](int v) {
             ajustes.hilos = v;
             fija_hilos(v);
         }},
        {"Clear Hash", tipo::button, 0, 0, 0, [](int) { vacia_tabla(); }},
        {"Ponder", tipo::check, 0, 0, 1, [](int v) { ajustes.ponder = v != 0; }},
        {"MultiPV", tipo::spin, 1, 1, 64, [](int v) { ajustes.multipv = v; }},
        {"UCI_LimitStrength", tipo::check, 0, 0, 1, [](int v) { ajustes.limita_fuerza = v != 0; }},
        {"UCI_Elo", tipo::spin, elo_minimo, elo_minimo, elo_maximo, [](int v) { ajustes.elo = v; }},
        {"Skill Level", tipo::spin, nivel_maximo, 0, nivel_maximo, [](int v) { ajustes.nivel = v; }},
        {"Move Overhead", tipo::spin, 30, 0, 5000, [](int v) { ajustes.margen_ms = v; }},
        {"ConsoleSearch", tipo::check, 0, 0, 1, [](int v) { ajustes.busqueda_consola = v != 0; }},
        {"QDepth", tipo::spin, 2, 0, 8, [](int v) { qprof = v; }},
    };
    return tabla;
}

// Lower-case copy of texto.
std::string minusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return texto;
}

// The option line of o as uci sends it.
std::string linea_de(const opcion& o) {
    const std::string cabeza = "option name " + std::string(o.nombre) + " type ";
    switch (o.clase) {
        case tipo::spin:
            return cabeza + "spin default " + std::to_string(o.defecto) + " min " + std::to_string(o.minimo) +
                   " max " + std::to_string(o.maximo);
        case tipo::check:
            return cabeza + "check default " + (o.defecto != 0 ? "true" : "false");
        case tipo::button:
            break;
    }
    return cabeza + "button";
}

// The number a spin value names, or -1 when it is not a number of at most 9 digits.
int numero_de(const std::string& valor) {
    const bool numero =
        !valor.empty() && valor.size() <= 9 && valor.find_first_not_of("0123456789") == std::string::npos;
    return numero ? std::stoi(valor) : -1;
}

// The value of valor for option o, or -1 with the refusal sent.
int valor_para(const opcion& o, const std::string& valor) {
    if (o.clase == tipo::button) return 0;
    if (o.clase == tipo::check) {
        const std::string v = minusculas(valor);
        if (v == "true" || v == "false") return v == "true" ? 1 : 0;
        envia("info string " + std::string(o.nombre) + " must be true or false");
        return -1;
    }
    const int n = numero_de(valor);
    if (n < o.minimo || n > o.maximo) {
        envia("info string " + std::string(o.nombre) + " must be a number from " + std::to_string(o.minimo) +
              " to " + std::to_string(o.maximo));
        return -1;
    }
    return n;
}

}  // namespace

void ajustes_por_defecto() {
    for (const opcion& o : opciones())
        if (o.clase != tipo::button) o.aplica(o.defecto);
}

void anuncia_opciones() {
    for (const opcion& o : opciones())
        envia(linea_de(o));
}

void orden_setoption(std::istringstream& resto) {
    std::string palabra, nombre, valor;
    std::string* destino = nullptr;
    while (resto >> palabra) {
        if (palabra == "name") {
            destino = &nombre;
        } else if (palabra == "value") {
            destino = &valor;
        } else if (destino != nullptr) {
            *destino += (destino->empty() ? "" : " ") + palabra;
        }
    }
    const auto& tabla = opciones();
    const auto o = std::find_if(tabla.begin(), tabla.end(),
                                [&](const opcion& x) { return minusculas(x.nombre) == minusculas(nombre); });
    if (o == tabla.end()) {
        envia("info string unknown option " + nombre);
        return;
    }
    const int v = valor_para(*o, valor);
    if (v >= 0) o->aplica(v);
}
