// Tunes the tournament evaluation's weights to labelled positions and writes nau/evaluacion/pesos_torneo.cpp.
//
// texel_ajuste DATOS... [--salida FILE] [--epocas N] [--paso X] [--hilos N] [--k X] [--regulariza X]
//                       [--suaviza X] [--valida] [--prueba FILE]... [--congela TERM[:i]]... [--momento]
//                       [--mezcla X]
// Each line of the data is "FEN ; result" with the game's result from White's view (1, 0.5, 0), or
// "FEN ; result ; score" with a search's score of it too (centipawns, White's view): the search that played
// from it in texel_datos, or texel_etiquetas's.
// Every position's trace is computed once; the logistic constant K that best fits the current weights is
// found first (unless --k gives it), then all weights are fitted by Adam on the mean squared error between
// the result and 1 / (1 + 10^(-K * eval / 400)), with the exact gradient read from the traces, plus two small
// penalties that keep weights the data seldom sees sensible: --regulariza times the squared distance of
// each weight from its starting value, and --suaviza times the squared step between neighbouring entries
// of the tables indexed by a count (mobility, king danger). With --valida every tenth block of a thousand
// positions is kept out of the fit and its error reported, to choose those settings; --prueba takes the
// held-out positions from a file of their own instead (games the fit never saw, when the weights being
// refitted were fitted on the other files, or to hold out whole games). --congela keeps a
// term's weights (a name of secciones_pesos, such as tabla, or name:i for one entry, such as material:0
// for the pawn, which holds the unit) as they are, for data too small to fit them all. --momento uses
// gradient descent with momentum instead of Adam (--paso is then the learning rate). --mezcla X fits the
// positions that carry a score to (1 - X) * result + X * 1 / (1 + 10^(-K * score / 400)) instead of the
// result alone: the score says who stands better now, the result also what happened later in the game;
// the held-out error of --valida and --prueba stays that of the results.
#include <algorithm>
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
#include <utility>
#include <vector>

#include "evaluacion_torneo.h"
#include "fen.h"
#include "pesos_torneo.h"

namespace {

using reloj = std::chrono::steady_clock;

// One position as the tuner keeps it: its result, phase, scale and where its non-zero coefficients are.
struct posicion_ajuste {
    float resultado;
    float puntos;  // the search's score, White's view; NaN when the line has none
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

// The score of a data line's third field (after the result), or NaN when there is none or it does not read.
float lee_puntos(const std::string& linea, std::size_t corte) {
    const auto segundo = linea.find(';', corte + 1);
    if (segundo == std::string::npos) return std::nanf("");
    const char* texto = linea.c_str() + segundo + 1;
    char* fin = nullptr;
    const long v = std::strtol(texto, &fin, 10);
    return fin == texto ? std::nanf("") : static_cast<float>(v);
}

// Reads every "FEN ; result [; score]" line of the file into d; lines that do not read are counted in malas.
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
        posicion_ajuste p{static_cast<float>(resultado),
                          lee_puntos(linea, corte),
                          static_cast<std::uint8_t>(t.fase),
                          static_cast<std::uint8_t>(t.escala),
                          static_cast<std::uint32_t>(d.indices.size()),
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

// Moves every tenth block of a thousand positions of d into prueba: whole games, mostly, so that the
// held-out error sees games the fit has not.
void separa(datos& d, datos& prueba) {
    datos resto;
    for (std::size_t i = 0; i < d.posiciones.size(); ++i) {
        datos& destino = i / 1000 % 10 == 9 ? prueba : resto;
        posicion_ajuste p = d.posiciones[i];
        const std::uint32_t inicio = p.inicio;
        p.inicio = static_cast<std::uint32_t>(destino.indices.size());
        destino.indices.insert(destino.indices.end(), d.indices.begin() + inicio,
                               d.indices.begin() + inicio + p.largo);
        destino.coefs.insert(destino.coefs.end(), d.coefs.begin() + inicio,
                             d.coefs.begin() + inicio + p.largo);
        destino.posiciones.push_back(p);
    }
    d = std::move(resto);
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

// Blends into the label of every position of d that carries a score the score's expectation with constant k:
// a share mezcla of it, the rest the game's result.
void mezcla_puntos(datos& d, double k, double mezcla) {
    for (posicion_ajuste& p : d.posiciones) {
        if (std::isnan(p.puntos)) continue;
        p.resultado = static_cast<float>((1 - mezcla) * p.resultado + mezcla * sigmoide(k, p.puntos));
    }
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

// Reads every file of ficheros into d; false, once said, when one cannot be read.
bool lee_ficheros(const std::vector<std::string>& ficheros, datos& d, long& malas) {
    for (const std::string& f : ficheros) {
        if (!lee_datos(f, d, malas)) {
            std::cerr << "cannot read " << f << "\n";
            return false;
        }
    }
    return true;
}

int uso() {
    std::cerr << "use: texel_ajuste DATOS... [--salida FILE] [--epocas N] [--paso X] [--hilos N] [--k X] "
                 "[--regulariza X] [--suaviza X] [--valida] [--prueba FILE]... [--congela TERM[:i]]... "
                 "[--momento] [--mezcla X]\n";
    return 2;
}

// Pairs of neighbouring entries of the tables indexed by a count.
std::vector<std::pair<int, int>> vecinos_contados() {
    std::vector<std::pair<int, int>> v;
    const seccion_pesos contadas[] = {
        {"", p_movilidad_caballo, movilidad_max_caballo + 1},
        {"", p_movilidad_alfil, movilidad_max_alfil + 1},
        {"", p_movilidad_torre, movilidad_max_torre + 1},
        {"", p_movilidad_dama, movilidad_max_dama + 1},
        {"", p_peligro_rey, entradas_peligro_rey},
    };
    for (const seccion_pesos& s : contadas) {
        for (int i = s.inicio; i + 1 < s.inicio + s.largo; ++i) {
            v.push_back({i, i + 1});
            v.push_back({num_pesos + i, num_pesos + i + 1});
        }
    }
    return v;
}

// The penalties' share of the loss and, added into g, of its gradient.
double penalizacion(const vector_pesos& v, const vector_pesos& v0, double regulariza, double suaviza,
                    const std::vector<std::pair<int, int>>& vecinos, vector_pesos* g) {
    double p = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double d = v[i] - v0[i];
        p += regulariza * d * d;
        if (g != nullptr) (*g)[i] += 2 * regulariza * d;
    }
    for (const auto& [a, b] : vecinos) {
        const double d = v[b] - v[a];
        p += suaviza * d * d;
        if (g != nullptr) (*g)[b] += 2 * suaviza * d, (*g)[a] -= 2 * suaviza * d;
    }
    return p;
}

double segundos_desde(reloj::time_point t) {
    return std::chrono::duration<double>(reloj::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> ficheros, de_prueba;
    std::string salida = "nau/evaluacion/pesos_torneo.cpp";
    int epocas = 300, hilos = 1;
    double paso = 1.0, k = 0, regulariza = 1e-9, suaviza = 1e-8, mezcla = 0;
    bool valida = false, momento = false;
    std::vector<seccion_pesos> congeladas;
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
        } else if (a == "--regulariza" && hay_valor) {
            regulariza = std::atof(argv[++i]);
        } else if (a == "--suaviza" && hay_valor) {
            suaviza = std::atof(argv[++i]);
        } else if (a == "--mezcla" && hay_valor) {
            mezcla = std::atof(argv[++i]);
        } else if (a == "--momento") {
            momento = true;
        } else if (a == "--valida") {
            valida = true;
        } else if (a == "--prueba" && hay_valor) {
            de_prueba.push_back(argv[++i]);
        } else if (a == "--congela" && hay_valor) {
            // A term's name, or name:i for its entry i alone.
            const std::string texto = argv[++i];
            const auto dos_puntos = texto.find(':');
            const std::string nombre = texto.substr(0, dos_puntos);
            const auto s = std::find_if(std::begin(secciones_pesos), std::end(secciones_pesos),
                                        [&](const seccion_pesos& x) { return nombre == x.nombre; });
            if (s == std::end(secciones_pesos)) return uso();
            seccion_pesos c = *s;
            if (dos_puntos != std::string::npos) {
                const int entrada = std::atoi(texto.c_str() + dos_puntos + 1);
                if (entrada < 0 || entrada >= c.largo) return uso();
                c.inicio += entrada;
                c.largo = 1;
            }
            congeladas.push_back(c);
        } else if (a.rfind("--", 0) == 0) {
            return uso();
        } else {
            ficheros.push_back(a);
        }
    }
    if (ficheros.empty() || epocas < 0 || paso <= 0 || regulariza < 0 || suaviza < 0 || mezcla < 0 ||
        mezcla > 1)
        return uso();

    // 1. The traces of every position.
    const auto inicio = reloj::now();
    datos d;
    long malas = 0;
    if (!lee_ficheros(ficheros, d, malas)) return 1;
    if (d.posiciones.empty()) {
        std::cerr << "no positions\n";
        return 1;
    }
    std::printf("%zu positions (%ld lines skipped), %zu coefficients, read in %.1f s\n", d.posiciones.size(),
                malas, d.indices.size(), segundos_desde(inicio));
    datos prueba;
    if (!lee_ficheros(de_prueba, prueba, malas)) return 1;
    if (valida && de_prueba.empty()) separa(d, prueba);
    const bool con_prueba = valida || !de_prueba.empty();
    auto informe = [&](const vector_pesos& v) {
        std::string t = "error " + std::to_string(error(d, v, k, hilos));
        if (con_prueba) t += ", held-out error " + std::to_string(error(prueba, v, k, hilos));
        return t;
    };

    // 2. The logistic constant.
    const vector_pesos v0 = a_vector(pesos_torneo_actuales);
    vector_pesos v = v0;
    if (k <= 0) k = busca_k(d, v, hilos);
    std::printf("K %.4f, %s\n", k, informe(v).c_str());
    if (mezcla > 0) {
        mezcla_puntos(d, k, mezcla);
        std::printf("scores blended in at %.2f: %s\n", mezcla, informe(v).c_str());
    }
    std::fflush(stdout);

    // 3. Adam (or gradient descent with momentum) over every weight, the whole data each step.
    const double beta1 = 0.9, beta2 = 0.999, epsilon = 1e-8;
    vector_pesos g(v.size()), m(v.size(), 0), s(v.size(), 0);
    const auto vecinos = vecinos_contados();
    const auto inicio_ajuste = reloj::now();
    for (int e = 1; e <= epocas; ++e) {
        gradiente(d, v, k, hilos, g);
        penalizacion(v, v0, regulariza, suaviza, vecinos, &g);
        for (const seccion_pesos& c : congeladas) {
            for (int i = c.inicio; i < c.inicio + c.largo; ++i)
                g[i] = g[num_pesos + i] = 0;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            m[i] = beta1 * m[i] + (1 - beta1) * g[i];
            if (momento) {
                v[i] -= paso * m[i];
                continue;
            }
            s[i] = beta2 * s[i] + (1 - beta2) * g[i] * g[i];
            const double mh = m[i] / (1 - std::pow(beta1, e)), sh = s[i] / (1 - std::pow(beta2, e));
            v[i] -= paso * mh / (std::sqrt(sh) + epsilon);
        }
        if (e % 25 == 0 || e == epocas) {
            std::printf("epoch %d: %s, penalty %.6f (%.0f s)\n", e, informe(v).c_str(),
                        penalizacion(v, v0, regulariza, suaviza, vecinos, nullptr),
                        segundos_desde(inicio_ajuste));
            std::fflush(stdout);
        }
    }

    // 4. The weights, rounded, into the source file.
    const pesos_torneo w = a_pesos(v);
    std::printf("rounded weights: %s\n", informe(a_vector(w)).c_str());
    std::ofstream f(salida);
    f << fuente_de(w);
    if (!f) {
        std::cerr << "cannot write " << salida << "\n";
        return 1;
    }
    std::printf("wrote %s\n", salida.c_str());
    return 0;
}
