// Speed of fourinrow: the machine's first move at depths 8, 10 and 12 and a middle-game position, each as a
// whole turn from a fresh run's state; a whole self-play game; the load of a large table file.
// Usage: fourinrow_bench [repetitions]        the turns (best of the repetitions; default 3)
//        fourinrow_bench partida <depth>      a self-play game with no table file, turn by turn
//        fourinrow_bench carga <keys> [consecutivas]   loading a file of that many random (or consecutive)
//                                             keys, and then a depth-6 self-play game over it
//        fourinrow_bench comparada <depth>    the same self-play game with the machine's turn and with
//                                             the plain reference, row for row, and their times
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "archivo.h"
#include "busqueda.h"
#include "claves.h"
#include "partida.h"
#include "referencia.h"
#include "turno.h"
#include "valoraciones.h"

namespace {

struct caso {
    std::string nombre;
    std::vector<int> jugadas;  // columns 1 to 7 played from the empty board, the 0s first
    int profundidad;           // the depth entered
};

struct medida {
    std::uint64_t nodos = 0;  // all iterations of the turn
    double ms = 0;
    std::uint64_t nodos_ultima = 0;  // the deepest iteration alone
    double ms_ultima = 0;
    int valor = 0;
    int columna = 0;
};

// The state of a run's first game with no table file: first key table, empty cache, centre moves.
void estado_inicial(int profundidad) {
    rnd_seed = 1;
    inicia_hash();
    vacia_valoraciones(valoraciones);
    mejorjugada.assign(profundidad, columna_central);
    recomendacion.assign(profundidad, columna_central);
}

// One machine turn as the game driver runs it, timed iteration by iteration.
medida mide(const caso& c) {
    tablero t;
    poneracero(t);
    bool lado = true;
    for (int columna : c.jugadas) {
        meter(t, columna - 1, lado);
        lado = !lado;
    }
    const int profundidad = profundidad_del_turno(c.profundidad, nosepuede(t));
    estado_inicial(profundidad);
    medida m;
    m.columna = 1 + turno_de_maquina(t, lado, profundidad, [&](const iteracion& i) {
                    m.valor = i.valor;
                    m.nodos += i.nodos;
                    m.ms += i.ms;
                    m.nodos_ultima = i.nodos;
                    m.ms_ultima = i.ms;
                });
    return m;
}

int mide_turnos(int repeticiones) {
    const std::vector<caso> casos = {
        {"primera jugada, profundidad 8", {}, 8},
        {"primera jugada, profundidad 10", {}, 10},
        {"primera jugada, profundidad 12", {}, 12},
        {"medio juego, profundidad 15", {4, 4, 4, 4, 3, 5, 3, 3}, 15},
    };
    std::cout << "caso\tcolumna\tvalor\tnodos\tms\tnodos/ms\t| ultima iteracion: nodos\tms\tnodos/ms\n"
              << std::fixed << std::setprecision(1);
    for (const caso& c : casos) {
        medida mejor;
        for (int i = 0; i < repeticiones; ++i) {
            const medida m = mide(c);
            if (i == 0 || m.ms < mejor.ms) mejor = m;
        }
        std::cout << c.nombre << "\t" << mejor.columna << "\t" << mejor.valor << "\t" << mejor.nodos << "\t"
                  << mejor.ms << "\t" << mejor.nodos / mejor.ms << "\t| " << mejor.nodos_ultima << "\t"
                  << mejor.ms_ultima << "\t" << mejor.nodos_ultima / mejor.ms_ultima << std::endl;
    }
    return 0;
}

// Peak resident memory of this process so far, in MiB.
double pico_mib() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024;
}

double segundos_desde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// A self-play game from the board the driver starts with, as it plays it but silent: one line per turn
// with the deepest iteration's rate, then the totals.
void juega_sola(int profundidad, bool por_turno) {
    tablero t;
    poneracero(t);
    bool lado = true;
    std::uint64_t nodos_totales = 0;
    double ms_totales = 0;
    double ritmo_menor = 0;
    double ritmo_mayor = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (int turno = 1; !acabado(t); ++turno) {
        const std::size_t antes = cuantas_valoraciones(valoraciones);
        iteracion ultima{};
        std::uint64_t nodos_del_turno = 0;
        double ms_del_turno = 0;
        const int columna = turno_de_maquina(t, lado, profundidad_del_turno(profundidad, nosepuede(t)),
                                             [&](const iteracion& i) {
                                                 ultima = i;
                                                 nodos_del_turno += i.nodos;
                                                 ms_del_turno += i.ms;
                                             });
        meter(t, columna, lado);
        lado = !lado;
        nodos_totales += nodos_del_turno;
        ms_totales += ms_del_turno;
        // The rate of turns long enough to time well.
        if (ms_del_turno >= 20) {
            const double ritmo = static_cast<double>(nodos_del_turno) / ms_del_turno;
            if (ritmo_menor == 0 || ritmo < ritmo_menor) ritmo_menor = ritmo;
            ritmo_mayor = std::max(ritmo_mayor, ritmo);
        }
        if (por_turno)
            std::cout << "turno " << turno << "\tprofundidad " << ultima.profundidad << "\tnodos "
                      << nodos_del_turno << "\tms " << ms_del_turno << "\tnodos/ms "
                      << (ms_del_turno > 0 ? static_cast<double>(nodos_del_turno) / ms_del_turno : 0)
                      << "\tclaves nuevas " << cuantas_valoraciones(valoraciones) - antes << "\n";
    }
    std::cout << "partida: " << nodos_totales << " nodos en " << ms_totales << " ms de busqueda ("
              << static_cast<double>(nodos_totales) / ms_totales << " nodos/ms; turnos de 20 ms o mas entre "
              << ritmo_menor << " y " << ritmo_mayor << "), " << segundos_desde(inicio) << " s en total\n"
              << "cache: " << cuantas_valoraciones(valoraciones) << " claves en "
              << bytes_de_valoraciones(valoraciones) / (1024.0 * 1024.0) << " MiB; pico del proceso "
              << pico_mib() << " MiB\n";
}

int mide_partida(int profundidad) {
    estado_inicial(profundidad);
    std::cout << std::fixed << std::setprecision(1);
    juega_sola(profundidad, true);
    return 0;
}

int mide_carga(std::size_t claves, bool consecutivas) {
    namespace fs = std::filesystem;
    const fs::path carpeta = fs::temp_directory_path() / ("fourinrow_bench_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const std::string ruta = (carpeta / "hash.txt").string();
    {
        std::mt19937 azar(1);
        std::ofstream archivo(ruta);
        const std::uint32_t primera = 1000000000;
        for (std::size_t i = 0; i < claves; ++i)
            archivo << (consecutivas ? primera + i : azar() >> 1) << '\n';
    }
    std::cout << std::fixed << std::setprecision(3) << "archivo de " << claves
              << (consecutivas ? " claves consecutivas, " : " claves al azar, ") << fs::file_size(ruta)
              << " bytes; pico antes de cargar " << pico_mib() << " MiB\n";
    estado_inicial(6);
    const auto inicio = std::chrono::steady_clock::now();
    const std::clock_t antes = std::clock();
    carga_hash_de(ruta);
    std::cout << "carga: " << segundos_desde(inicio) << " s, "
              << static_cast<double>(std::clock() - antes) / CLOCKS_PER_SEC << " s de procesador, "
              << cuantas_valoraciones(valoraciones) << " claves en "
              << bytes_de_valoraciones(valoraciones) / (1024.0 * 1024.0) << " MiB; pico " << pico_mib()
              << " MiB\n";
    juega_sola(6, false);
    fs::remove_all(carpeta);
    return 0;
}

// One iteration of a self-play game and the column its turn played.
struct fila {
    int turno;
    int profundidad;
    int valor;
    std::uint64_t nodos;
    int columna;

    bool operator==(const fila&) const = default;
};

// Plays a self-play game from a fresh run's first game with no table file, each turn given by
// turno(board, side, depth, rows), which appends its iterations; gives the rows and the processor seconds.
template <typename F>
double partida_con(int profundidad, std::vector<fila>& filas, F&& turno) {
    rnd_seed = 1;
    inicia_hash();
    const std::clock_t antes = std::clock();
    tablero t;
    poneracero(t);
    bool lado = true;
    for (int n = 1; !acabado(t); ++n) {
        const std::size_t primera = filas.size();
        const int columna = turno(t, lado, profundidad_del_turno(profundidad, nosepuede(t)), filas);
        for (std::size_t i = primera; i < filas.size(); ++i) {
            filas[i].turno = n;
            filas[i].columna = columna;
        }
        meter(t, columna, lado);
        lado = !lado;
    }
    return static_cast<double>(std::clock() - antes) / CLOCKS_PER_SEC;
}

// The self-play game with the machine's turn and again with the plain reference (an ordered map for the
// leaf cache, cell-by-cell evaluation), checking that every row agrees; prints both times and their ratio.
int compara_con_referencia(int profundidad) {
    std::vector<fila> rapidas;
    vacia_valoraciones(valoraciones);
    mejorjugada.clear();
    recomendacion.clear();
    const double segundos_rapida =
        partida_con(profundidad, rapidas, [](tablero& t, bool lado, int d, std::vector<fila>& filas) {
            return turno_de_maquina(t, lado, d, [&](const iteracion& i) {
                filas.push_back(fila{0, i.profundidad, i.valor, i.nodos, 0});
            });
        });
    std::vector<fila> planas;
    ref_valoraciones.clear();
    ref_mejorjugada.clear();
    recomendacion.clear();
    const double segundos_referencia =
        partida_con(profundidad, planas, [](tablero& t, bool lado, int d, std::vector<fila>& filas) {
            std::vector<ref_iteracion> iteraciones;
            const int columna = ref_turno(t, lado, d, iteraciones);
            for (const ref_iteracion& i : iteraciones)
                filas.push_back(fila{0, i.profundidad, i.valor, i.nodos, 0});
            return columna;
        });
    std::size_t distintas = 0;
    for (std::size_t i = 0; i < std::max(rapidas.size(), planas.size()); ++i) {
        if (i < rapidas.size() && i < planas.size() && rapidas[i] == planas[i]) continue;
        if (++distintas > 10) continue;
        std::cout << "fila " << i + 1 << " distinta:";
        for (const std::vector<fila>* filas : {&rapidas, &planas}) {
            if (i >= filas->size()) {
                std::cout << "\t(ninguna)";
                continue;
            }
            const fila& f = (*filas)[i];
            std::cout << "\tturno " << f.turno << " profundidad " << f.profundidad << " valor " << f.valor
                      << " nodos " << f.nodos << " columna " << f.columna + 1;
        }
        std::cout << "\n";
    }
    std::cout << std::fixed << std::setprecision(3) << "partida a profundidad " << profundidad << ": "
              << rapidas.size() << " filas, "
              << (distintas == 0 ? "todas iguales" : std::to_string(distintas) + " distintas") << "\n"
              << "turno de la maquina: " << segundos_rapida << " s de procesador\n"
              << "referencia llana:    " << segundos_referencia << " s de procesador\n"
              << std::setprecision(1) << "razon: " << segundos_referencia / segundos_rapida << "\n";
    return distintas == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    if (modo == "partida") return mide_partida(argc > 2 ? std::max(1, std::atoi(argv[2])) : 10);
    if (modo == "comparada") return compara_con_referencia(argc > 2 ? std::max(1, std::atoi(argv[2])) : 10);
    if (modo == "carga")
        return mide_carga(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 16800000,
                          argc > 3 && std::string(argv[3]) == "consecutivas");
    return mide_turnos(argc > 1 ? std::max(1, std::atoi(argv[1])) : 3);
}
