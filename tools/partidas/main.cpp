// partidas: plays matches between two chess engines (UCI or XBoard) and puts EPD suites to one.
#include <iostream>

#include "aperturas.h"
#include "epd.h"
#include "opciones.h"
#include "proceso.h"

int main(int argc, char** argv) {
    orden o;
    std::string error;
    if (!lee_orden({argv + 1, argv + argc}, o, error)) {
        std::cerr << "partidas: " << error << "\n(partidas --help lo explica)" << std::endl;
        // Status 2 marks a faulty command line, while openings that fail to load give 1.
        return 2;
    }
    if (o.que == orden::modo::ayuda) {
        std::cout << ayuda;
        return 0;
    }
    // Both modes start engines, so these two calls come before either one; help and bad options
    // return earlier.
    instala_senales();
    anade_juegos_al_path();
    if (o.que == orden::modo::epd)
        return corre_epd(o.encuentro.motores[0], o.encuentro.ajustes, o.epd, o.epd_ms, o.encuentro.margen_s);
    config_encuentro& c = o.encuentro;
    if (o.aperturas.empty()) {
        // Without an openings file the list gets one entry, a default posicion with no moves, so
        // that it is not empty.
        c.aperturas.push_back({"posicion inicial", posicion{}, {}});
    } else if (!carga_aperturas(o.aperturas, c.aperturas, error)) {
        std::cerr << "partidas: " << error << std::endl;
        return 1;
    }
    return juega_encuentro(c);
}
