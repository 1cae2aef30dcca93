// Tunes the tournament evaluation's weights to labelled positions and writes nau/evaluacion/pesos_torneo.cpp.
//
// texel_ajuste DATOS... [--salida FILE] [--epocas N] [--paso X] [--hilos N] [--k X]
// Each line of the data is "FEN ; result" with the game's result from White's view (1, 0.5, 0). Every
// position's trace is computed once; the logistic constant K that best fits the current weights is found
// first (unless --k gives it), then all weights are fitted by Adam on the mean squared error between the
// result and 1 / (1 + 10^(-K * eval / 400)), with the exact gradient read from the traces.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "evaluacion_torneo.h"
#include "fen.h"
#include "pesos_torneo.h"

namespace {

using reloj = std::chrono::steady_clock;

// One position as the tuner keeps it: its result, phase, scale and where its non-zero coefficients are.
struct posicion_ajuste {
    float resultado;
    std::uint8_t fase, escala;
    std::uint32_t inicio;
    std::uint16_t largo;
};

struct datos {
    std::vector<posicion_ajuste> posiciones;
    std::vector<std::uint16_t> indices;  // the weights each position counts
    std::vector<std::int16_t> coefs;     // and how often, White's less Black's
};

// The result of a data line's second field, or a negative value when it is not one.
double lee_resultado(std::string t) {
    const auto inicio = t.find_first_not_of(" \t\r\"[");
    if (inicio == std::string::npos) return -1;
    t = t.substr(inicio);
    if (t.rfind("1-0", 0) == 0) return 1;
    if (t.rfind("0-1", 0) == 0) return 0;
    if (t.rfind("1/2", 0) == 0) return 0.5;
    char* fin = nullptr;
    const double r = std::strtod(t.c_str(), &fin);
    if (fin == t.c_str() || r < 0 || r > 1) return -1;
    return r;
}

// Reads every "FEN ; result" line of the file into d; lines that do not read are counted in malas.
bool lee_datos(const std::string& nombre, datos& d, long& malas) {
    std::ifstream f(nombre);
    if (!f) return false;
    std::string linea;
    while (std::getline(f, linea)) {
        const auto corte = linea.find(';');
        tablero b{};
        const double resultado = corte == std::string::npos ? -1 : lee_resultado(linea.substr(corte + 1));
        if (resultado < 0 || !lee_fen(linea.substr(0, corte), b)) {
            ++malas;
            continue;
        }
        const traza_torneo t = traza_evaluacion_torneo(b);
        posicion_ajuste p{static_cast<float>(resultado), static_cast<std::uint8_t>(t.fase),
                          static_cast<std::uint8_t>(t.escala), static_cast<std::uint32_t>(d.indices.size()),
                          0};
        for (int i = 0; i < num_pesos; ++i) {
            if (t.coef[i] == 0) continue;
            d.indices.push_back(static_cast<std::uint16_t>(i));
            d.coefs.push_back(t.coef[i]);
            ++p.largo;
        }
        d.posiciones.push_back(p);
    }
    return true;
}

// Weights as the tuner moves them: middlegame values first, then endgame values.
using vector_pesos = std::vector<double>;

vector_pesos a_vector(const pesos_torneo& w) {
    vector_pesos v(2 * num_pesos);
    for (int i = 0; i < num_pesos; ++i)
        v[i] = w.v[i].mg, v[num_pesos + i] = w.v[i].eg;
    return v;
}

pesos_torneo a_pesos(const vector_pesos& v) {
    pesos_torneo w{};
    for (int i = 0; i < num_pesos; ++i)
        w.v[i] = {static_cast<int>(std::lround(v[i])), static_cast<int>(std::lround(v[num_pesos + i]))};
    return w;
}

constexpr double escala_total = fase_total * escala_normal;

// A position's evaluation from White's view with weights v, and the factors that turn a middlegame and an
// endgame coefficient into its derivative.
double evalua(const datos& d, const posicion_ajuste& p, const vector_pesos& v, double& factor_mg,
              double& factor_eg) {
    double mg = 0, eg = 0;
    for (std::uint32_t j = p.inicio; j < p.inicio + p.largo; ++j) {
        mg += d.coefs[j] * v[d.indices[j]];
        eg += d.coefs[j] * v[num_pesos + d.indices[j]];
    }
    factor_mg = p.fase * p.escala / escala_total;
    factor_eg = (fase_total - p.fase) * p.escala / escala_total;
    return mg * factor_mg + eg * factor_eg;
}

double sigmoide(double k, double e) {
    return 1 / (1 + std::pow(10.0, -k * e / 400));
}

// Runs trabajo(desde, hasta, hilo) over the positions split among hilos threads.
template <typename F>
void reparte(std::size_t n, int hilos, F trabajo) {
    if (hilos <= 1) {
        trabajo(0, n, 0);
        return;
    }
    std::vector<std::thread> t;
    for (int h = 0; h < hilos; ++h)
        t.emplace_back(trabajo, n * h / hilos, n * (h + 1) / hilos, h);
    for (auto& x : t)
        x.join();
}

// Mean squared error of the data with weights v and constant k.
double error(const datos& d, const vector_pesos& v, double k, int hilos) {
    std::vector<double> sumas(hilos, 0);
    reparte(d.posiciones.size(), hilos, [&](std::size_t desde, std::size_t hasta, int h) {
        double s = 0, fm, fe;
        for (std::size_t i = desde; i < hasta; ++i) {
            const posicion_ajuste& p = d.posiciones[i];
            const double r = p.resultado - sigmoide(k, evalua(d, p, v, fm, fe));
            s += r * r;
        }
        sumas[h] = s;
    });
    double s = 0;
    for (double x : sumas)
        s += x;
    return s / d.posiciones.size();
}

// The K that minimises the error with weights v: a golden-section search.
double busca_k(const datos& d, const vector_pesos& v, int hilos) {
    const double oro = (std::sqrt(5.0) - 1) / 2;
    double a = 0.05, b = 4;
    double c = b - oro * (b - a), e = a + oro * (b - a);
    double fc = error(d, v, c, hilos), fe = error(d, v, e, hilos);
    while (b - a > 1e-4) {
        if (fc < fe) {
            b = e, e = c, fe = fc;
            c = b - oro * (b - a), fc = error(d, v, c, hilos);
        } else {
            a = c, c = e, fc = fe;
            e = a + oro * (b - a), fe = error(d, v, e, hilos);
        }
    }
    return (a + b) / 2;
}

// The gradient of the error with weights v into g.
void gradiente(const datos& d, const vector_pesos& v, double k, int hilos, vector_pesos& g) {
    std::vector<vector_pesos> parciales(hilos, vector_pesos(g.size(), 0));
    reparte(d.posiciones.size(), hilos, [&](std::size_t desde, std::size_t hasta, int h) {
        vector_pesos& gh = parciales[h];
        double fm, fe;
        for (std::size_t i = desde; i < hasta; ++i) {
            const posicion_ajuste& p = d.posiciones[i];
            const double s = sigmoide(k, evalua(d, p, v, fm, fe));
            // d/de of (r - s)^2, with ds/de = s (1 - s) ln 10 k / 400.
            const double f = -2 * (p.resultado - s) * s * (1 - s) * std::log(10.0) * k / 400;
            for (std::uint32_t j = p.inicio; j < p.inicio + p.largo; ++j) {
                gh[d.indices[j]] += f * d.coefs[j] * fm;
                gh[num_pesos + d.indices[j]] += f * d.coefs[j] * fe;
            }
        }
    });
    const double n = d.posiciones.size();
    for (std::size_t i = 0; i < g.size(); ++i) {
        g[i] = 0;
        for (const auto& gh : parciales)
            g[i] += gh[i];
        g[i] /= n;
    }
}

// The generated source file holding weights w.
std::string fuente_de(const pesos_torneo& w) {
    std::ostringstream o;
    o << "// Weights of the tournament evaluation; generated by tools/texel/texel_ajuste, do not edit by "
         "hand.\n"
      << "#include \"pesos_torneo.h\"\n\n"
      << "// clang-format off\n"
      << "constinit const pesos_torneo pesos_torneo_actuales = {{{\n";
    for (const seccion_pesos& s : secciones_pesos) {
        o << "    // " << s.nombre << "\n";
        for (int i = 0; i < s.largo; i += 8) {
            o << "   ";
            for (int j = i; j < std::min(i + 8, s.largo); ++j)
                o << " {" << w.v[s.inicio + j].mg << ", " << w.v[s.inicio + j].eg << "},";
            o << "\n";
        }
    }
    o << "}}};\n"
      << "// clang-format on\n";
    return o.str();
}

int uso() {
    std::cerr << "use: texel_ajuste DATOS... [--salida FILE] [--epocas N] [--paso X] [--hilos N] [--k X]\n";
    return 2;
}

double segundos_desde(reloj::time_point t) {
    return std::chrono::duration<double>(reloj::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> ficheros;
    std::string salida = "nau/evaluacion/pesos_torneo.cpp";
    int epocas = 300, hilos = 1;
    double paso = 1.0, k = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hay_valor = i + 1 < argc;
        if (a == "--salida" && hay_valor) {
            salida = argv[++i];
        } else if (a == "--epocas" && hay_valor) {
            epocas = std::atoi(argv[++i]);
        } else if (a == "--paso" && hay_valor) {
            paso = std::atof(argv[++i]);
        } else if (a == "--hilos" && hay_valor) {
            hilos = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--k" && hay_valor) {
            k = std::atof(argv[++i]);
        } else if (a.rfind("--", 0) == 0) {
            return uso();
        } else {
            ficheros.push_back(a);
        }
    }
    if (ficheros.empty() || epocas < 0 || paso <= 0) return uso();

    // 1. The traces of every position.
    const auto inicio = reloj::now();
    datos d;
    long malas = 0;
    for (const std::string& f : ficheros) {
        if (!lee_datos(f, d, malas)) {
            std::cerr << "cannot read " << f << "\n";
            return 1;
        }
    }
    if (d.posiciones.empty()) {
        std::cerr << "no positions\n";
        return 1;
    }
    std::printf("%zu positions (%ld lines skipped), %zu coefficients, read in %.1f s\n", d.posiciones.size(),
                malas, d.indices.size(), segundos_desde(inicio));

    // 2. The logistic constant.
    vector_pesos v = a_vector(pesos_torneo_actuales);
    if (k <= 0) k = busca_k(d, v, hilos);
    std::printf("K %.4f, error %.6f\n", k, error(d, v, k, hilos));
    std::fflush(stdout);

    // 3. Adam over every weight, the whole data each step.
    const double beta1 = 0.9, beta2 = 0.999, epsilon = 1e-8;
    vector_pesos g(v.size()), m(v.size(), 0), s(v.size(), 0);
    const auto inicio_ajuste = reloj::now();
    for (int e = 1; e <= epocas; ++e) {
        gradiente(d, v, k, hilos, g);
        for (std::size_t i = 0; i < v.size(); ++i) {
            m[i] = beta1 * m[i] + (1 - beta1) * g[i];
            s[i] = beta2 * s[i] + (1 - beta2) * g[i] * g[i];
            const double mh = m[i] / (1 - std::pow(beta1, e)), sh = s[i] / (1 - std::pow(beta2, e));
            v[i] -= paso * mh / (std::sqrt(sh) + epsilon);
        }
        if (e % 25 == 0 || e == epocas) {
            std::printf("epoch %d: error %.6f (%.0f s)\n", e, error(d, v, k, hilos),
                        segundos_desde(inicio_ajuste));
            std::fflush(stdout);
        }
    }

    // 4. The weights, rounded, into the source file.
    const pesos_torneo w = a_pesos(v);
    std::printf("final error with rounded weights %.6f\n", error(d, a_vector(w), k, hilos));
    std::ofstream f(salida);
    f << fuente_de(w);
    if (!f) {
        std::cerr << "cannot write " << salida << "\n";
        return 1;
    }
    std::printf("wrote %s\n", salida.c_str());
    return 0;
}
