// Match statistics: score, Elo difference under the logistic model and its 95% margin.
#include "estadistica.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double confianza = 0.95;
constexpr double z_95 = 1.959964;  // two-sided 95% quantile of the normal distribution

}  // namespace

double elo_de_puntuacion(double puntuacion) {
    return -400.0 * std::log10(1.0 / puntuacion - 1.0) + 0.0;  // + 0.0: an even score is 0, not -0
}

estimacion_elo estima_elo(const marcador& m) {
    const double n = m.ganadas + m.tablas + m.perdidas;
    const double s = (m.ganadas + 0.5 * m.tablas) / n;
    const double varianza =
        (m.ganadas * std::pow(1.0 - s, 2) + m.tablas * std::pow(0.5 - s, 2) + m.perdidas * std::pow(s, 2)) /
        n;
    if (m.tablas == 0 && (m.ganadas == 0 || m.perdidas == 0)) {
        // The score per game at which n straight wins (or losses) happen one time in twenty.
        const double cota = std::pow(1.0 - confianza, 1.0 / n);
        return {s, s > 0.5 ? elo_de_puntuacion(cota) : -elo_de_puntuacion(cota), 0.0, true};
    }
    const double error = std::sqrt(varianza / n);
    // An interval that reaches past an end is cut half a game inside it, so that it stays finite.
    const auto acota = [n](double x) { return std::clamp(x, 0.5 / n, 1.0 - 0.5 / n); };
    const double margen =
        (elo_de_puntuacion(acota(s + z_95 * error)) - elo_de_puntuacion(acota(s - z_95 * error))) / 2.0;
    return {s, elo_de_puntuacion(s), margen, false};
}
