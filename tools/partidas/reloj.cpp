// Time controls: reading them, and charging thinking time to the clocks.
#include "reloj.h"

#include <cmath>
#include <sstream>

namespace {

// A whole, non-negative decimal number filling texto.
bool lee_decimal(const std::string& texto, double& x) {
    // The filter bars signs, exponents and spaces but lets "1.2.3" through; extraction then stops
    // at the second point, and the eof test refuses it.
    if (texto.empty() || texto.find_first_not_of("0123456789.") != std::string::npos) return false;
    std::istringstream in(texto);
    in >> x;
    return !in.fail() && in.eof() && std::isfinite(x);
}

bool lee_entero(const std::string& texto, long long& n) {
    // Twelve digits fit a long long, so stoll cannot throw.
    if (texto.empty() || texto.size() > 12 || texto.find_first_not_of("0123456789") != std::string::npos)
        return false;
    n = std::stoll(texto);
    return true;
}

std::string numero(double x) {
    std::ostringstream out;
    out << x;
    return out.str();
}

}  // namespace

// Everything is read into nuevo and copied at the end, so c is unchanged on failure.
bool lee_control(const std::string& texto, control_tiempo& c) {
    control_tiempo nuevo;
    long long n = 0;
    if (texto.rfind("st=", 0) == 0) {
        nuevo.clase = control_tiempo::tipo::fijo;
        if (!lee_decimal(texto.substr(3), nuevo.por_jugada) || nuevo.por_jugada <= 0) return false;
    } else if (texto.rfind("nodes=", 0) == 0 || texto.rfind("depth=", 0) == 0) {
        const bool nodos = texto[0] == 'n';
        nuevo.clase = nodos ? control_tiempo::tipo::nodos : control_tiempo::tipo::profundidad;
        if (!lee_entero(texto.substr(texto.find('=') + 1), n) || n <= 0) return false;
        nuevo.limite = n;
    } else {
        // "40/10+0.1" is cut from both ends: 40 goes to movimientos, 0.1 to incremento, and the
        // "10" left is the base. The increment may be 0, the base may not.
        std::string resto = texto;
        const auto barra = resto.find('/');
        if (barra != std::string::npos) {
            if (!lee_entero(resto.substr(0, barra), n) || n <= 0 || n > 1000) return false;
            nuevo.movimientos = static_cast<int>(n);
            resto = resto.substr(barra + 1);
        }
        const auto mas = resto.find('+');
        if (mas != std::string::npos) {
            if (!lee_decimal(resto.substr(mas + 1), nuevo.incremento)) return false;
            resto = resto.substr(0, mas);
        }
        if (!lee_decimal(resto, nuevo.base) || nuevo.base <= 0) return false;
    }
    c = nuevo;
    return true;
}

std::string texto_control(const control_tiempo& c) {
    switch (c.clase) {
        case control_tiempo::tipo::fijo:
            return "st=" + numero(c.por_jugada);
        case control_tiempo::tipo::nodos:
            return "nodes=" + std::to_string(c.limite);
        case control_tiempo::tipo::profundidad:
            return "depth=" + std::to_string(c.limite);
        case control_tiempo::tipo::reloj:
            break;
    }
    std::string texto = c.movimientos > 0 ? std::to_string(c.movimientos) + "/" : "";
    texto += numero(c.base);
    if (c.incremento > 0) texto += "+" + numero(c.incremento);
    return texto;
}

// Only a clock control starts with time, in milliseconds: base 10 gives 10000.
reloj_lado reloj_inicial(const control_tiempo& c) {
    return {c.clase == control_tiempo::tipo::reloj ? c.base * 1000 : 0, 0};
}

// descuenta resets the count when a period is completed, so with 40 moves per period this runs
// from 40 down to 1.
int movs_hasta_control(const reloj_lado& r, const control_tiempo& c) {
    return c.movimientos > 0 ? c.movimientos - r.movs_en_periodo : 0;
}

// Only a clock control changes r; a fixed time is judged move by move, and nodes or depth cannot
// lose on time.
bool descuenta(reloj_lado& r, const control_tiempo& c, double gastado_ms, double gracia_ms) {
    switch (c.clase) {
        case control_tiempo::tipo::fijo:
            return gastado_ms <= c.por_jugada * 1000 + gracia_ms;
        case control_tiempo::tipo::nodos:
        case control_tiempo::tipo::profundidad:
            return true;
        case control_tiempo::tipo::reloj:
            break;
    }
    r.restante_ms -= gastado_ms;
    // Tested before the increment, which therefore cannot rescue a late move. With 50 ms left, 80
    // spent and 50 of grace, the clock stands at -30 and play goes on; an increment of 0.1 s then
    // makes it 70.
    if (r.restante_ms < -gracia_ms) return false;
    r.restante_ms += c.incremento * 1000;
    // The move that completes the period adds the base to whatever time is left and starts the
    // count again.
    if (c.movimientos > 0 && ++r.movs_en_periodo == c.movimientos) {
        r.movs_en_periodo = 0;
        r.restante_ms += c.base * 1000;
    }
    return true;
}

// A clock can be below zero here when the grace covered an overrun that the increment did not make
// up.
double tiempo_disponible_ms(const reloj_lado& r, const control_tiempo& c) {
    switch (c.clase) {
        case control_tiempo::tipo::fijo:
            return c.por_jugada * 1000;
        case control_tiempo::tipo::reloj:
            return r.restante_ms;
        default:
            return 0;
    }
}
