// Matches between two engines: playing each game, deciding its end, and the match's summary.
#include "encuentro.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

// Plays a match as independent games spread over threads. juega_encuentro hands out game numbers,
// juega_partida starts two engines and loops over rules, adjudication, request, clock and legality
// until one of them ends the game, and the result goes back under a lock to the score, the PGN and
// the position file. Two numberings run through the code: side (0 White, 1 Black) and engine (0 or
// 1 in the configuration), and they differ whenever the second engine has White. Stored scores are
// from White's point of view.
constexpr int columnas_pgn = 79;

// An engine's own control wins over the match's. The reference points into c, so c must outlive
// its use.
const control_tiempo& control_de(const config_encuentro& c, int motor_indice) {
    const auto& propio = c.motores[motor_indice].control;
    return propio ? *propio : c.control;
}

// The longest wait for a move: the time the engine has, plus the margin (a fixed wait without a clock).
reloj_real::time_point plazo_de(const config_encuentro& c, const control_tiempo& ct, const reloj_lado& r) {
    // A node or depth limit gives no time to wait for, so colgado_s alone bounds the wait.
    // Otherwise 2500 ms left and a margin of 1 s give 3.5 s; time below zero counts as zero.
    const double segundos =
        ct.clase == control_tiempo::tipo::nodos || ct.clase == control_tiempo::tipo::profundidad
            ? c.colgado_s
            : std::max(0.0, tiempo_disponible_ms(r, ct)) / 1000 + c.margen_s;
    return reloj_real::now() + std::chrono::milliseconds(static_cast<long long>(segundos * 1000));
}

// The last n entries of v are all scores that pasa accepts.
template <typename F>
bool ultimas_cumplen(const std::vector<std::optional<int>>& v, int n, F pasa) {
    // Without the test on n, a count of zero would pass with no score examined and adjudicate at
    // once. The size test also keeps the unsigned start index below from wrapping.
    if (n <= 0 || static_cast<int>(v.size()) < n) return false;
    for (auto i = v.size() - static_cast<std::size_t>(n); i < v.size(); ++i) {
        // A move that came without a score breaks the run.
        if (!v[i] || !pasa(*v[i])) return false;
    }
    return true;
}

// The game is lost by the engine that is `perdedor` (0 White, 1 Black).
void pierde(resultado_partida& r, int lado, falta f, int motor_indice, const std::string& motivo) {
    r.resultado = lado == 0 ? "0-1" : "1-0";
    r.por = f;
    // A loss without a fault, such as resigning, keeps -1 here, so the match's fault table does
    // not count it.
    r.culpable = f == falta::ninguna ? -1 : motor_indice;
    r.motivo = motivo;
}

std::string motivo_reglas(final_reglas f, bool mueven_blancas) {
    switch (f) {
        // The side to move is the one mated, so the mate belongs to the other.
        case final_reglas::mate:
            return mueven_blancas ? "mate de las negras" : "mate de las blancas";
        case final_reglas::ahogado:
            return "ahogado";
        case final_reglas::repeticion:
            return "triple repeticion";
        case final_reglas::cincuenta:
            return "regla de los 50 movimientos";
        case final_reglas::material:
            return "material insuficiente";
        case final_reglas::sigue:
            break;
    }
    return "";
}

// A PGN tag value with its quotes and backslashes escaped.
std::string etiqueta(const std::string& nombre, const std::string& valor) {
    std::string v;
    for (const char ch : valor) {
        if (ch == '"' || ch == '\\') v += '\\';
        // The cast keeps bytes above 127, as in UTF-8 accents, from looking negative where char is
        // signed and turning into spaces. Control characters do become spaces, so a tag stays on
        // one line.
        v += static_cast<unsigned char>(ch) < ' ' ? ' ' : ch;
    }
    return "[" + nombre + " \"" + v + "\"]\n";
}

std::string fecha_de_hoy() {
    const std::time_t t = std::time(nullptr);
    // localtime_r fills this local variable instead of a buffer shared between threads.
    std::tm tm{};
    localtime_r(&t, &tm);
    std::ostringstream out;
    out << std::put_time(&tm, "%Y.%m.%d");
    return out.str();
}

std::string texto_reloj(const config_encuentro& c) {
    const control_tiempo& ct = c.control;
    if (ct.clase != control_tiempo::tipo::reloj) return "-";
    std::ostringstream out;
    // 40 moves, base 60 and increment 1 give "40/60+1"; parts that are zero are left out.
    if (ct.movimientos > 0) out << ct.movimientos << "/";
    out << ct.base;
    if (ct.incremento > 0) out << "+" << ct.incremento;
    return out.str();
}

}  // namespace

// Gives a result, or an empty string to play on. Both engines must agree over their own latest
// moves: with victoria_cp 600 and victoria_movs 2, White's 650 and 700 with Black's 610 and 640
// give "1-0", but a single 590 among them does not.
std::string adjudica(const adjudicacion& a, const puntuaciones& p, int plies) {
    if (a.victoria) {
        const auto blancas_ganan = [&](int s) { return s >= a.victoria_cp; };
        const auto negras_ganan = [&](int s) { return s <= -a.victoria_cp; };
        if (ultimas_cumplen(p.blancas, a.victoria_movs, blancas_ganan) &&
            ultimas_cumplen(p.negras, a.victoria_movs, blancas_ganan))
            return "1-0";
        if (ultimas_cumplen(p.blancas, a.victoria_movs, negras_ganan) &&
            ultimas_cumplen(p.negras, a.victoria_movs, negras_ganan))
            return "0-1";
    }
    // plies counts only the moves the engines made, not those of the opening, so a long opening
    // does not bring the draw rule forward.
    if (a.tablas && plies >= a.tablas_desde) {
        const auto igualada = [&](int s) { return std::abs(s) <= a.tablas_cp; };
        if (ultimas_cumplen(p.blancas, a.tablas_movs, igualada) &&
            ultimas_cumplen(p.negras, a.tablas_movs, igualada))
            return "1/2-1/2";
    }
    return "";
}

// blancas is the engine that has White, 0 or 1. Every way out returns a filled result, engine
// failures included, so the caller needs no separate error path.
resultado_partida juega_partida(const config_encuentro& c, int numero, int indice_apertura, int blancas) {
    const apertura& ap = c.aperturas[static_cast<std::size_t>(indice_apertura)];
    resultado_partida r;
    r.numero = numero;
    r.apertura = indice_apertura;
    r.blancas = blancas;
    r.inicio = ap.inicio;

    // 1. The position after the opening, its moves in SAN for the record.
    historia h = historia_desde(ap.inicio);
    // Grows with the game and is what the engines are sent: the opening's moves followed by their
    // own, all counted from ap.inicio.
    std::vector<std::string> jugadas = ap.jugadas;
    for (const auto& j : ap.jugadas) {
        const int move = jugada_de_coordenadas(h.actual, j);
        // SAN depends on the position before the move, so it must be written before juega advances
        // h.
        r.san.push_back(san_de(h.actual, move));
        juega(h, move);
    }

    // 2. Both engines started and told of the game; the first that cannot be loses it.
    motor motores[2];
    int indice_de_lado[2] = {blancas, 1 - blancas};  // engine of White, of Black
    for (int lado = 0; lado < 2; ++lado) {
        motor& m = motores[lado];
        const int i = indice_de_lado[lado];
        m.cfg = c.motores[i];
        m.ajustes = c.ajustes;
        std::string error;
        // nueva_partida runs only if arranca succeeded, and error holds the message of whichever
        // failed.
        if (!arranca(m, error) || !nueva_partida(m, ap.inicio, control_de(c, i), error)) {
            pierde(r, lado, falta::caida, i, m.cfg.nombre + " no arranca: " + error);
            for (auto& otro : motores)
                cierra(otro);
            return r;
        }
    }

    // 3. Moves until the rules, a fault or adjudication end the game.
    reloj_lado reloj[2] = {reloj_inicial(control_de(c, indice_de_lado[0])),
                           reloj_inicial(control_de(c, indice_de_lado[1]))};
    puntuaciones pts;
    const auto anota_fen = [&] {
        // Positions in check are left out of the recorded list.
        if (!en_jaque(h.actual)) r.fens.push_back(fen_de(h.actual));
    };
    anota_fen();
    for (;;) {
        // The rules come before adjudication, so a mate on the board is reported as mate even when
        // the scores would also end the game.
        const final_reglas f = final_de(h);
        if (f != final_reglas::sigue) {
            r.resultado = f == final_reglas::mate ? (mueven_blancas(h.actual) ? "0-1" : "1-0") : "1/2-1/2";
            r.motivo = motivo_reglas(f, mueven_blancas(h.actual));
            break;
        }
        const std::string adjudicado = adjudica(c.adj, pts, r.plies_jugados);
        if (!adjudicado.empty()) {
            r.resultado = adjudicado;
            r.motivo =
                adjudicado == "1/2-1/2" ? "tablas por adjudicacion" : "adjudicada por las puntuaciones";
            break;
        }
        const int lado = mueven_blancas(h.actual) ? 0 : 1;
        const int i = indice_de_lado[lado];
        const control_tiempo& ct = control_de(c, i);
        // The mover's clock goes first, then the opponent's with the opponent's own control, since
        // the two may differ.
        const relojes rs{reloj[lado], reloj[1 - lado], &control_de(c, indice_de_lado[1 - lado])};
        const respuesta res = pide_jugada(motores[lado], jugadas, rs, plazo_de(c, ct, reloj[lado]));
        const std::string& quien = motores[lado].cfg.nombre;
        if (res.que == respuesta::estado::fin) {
            pierde(r, lado, falta::caida, i, quien + " se ha caido");
            break;
        }
        if (res.que == respuesta::estado::plazo) {
            pierde(r, lado, falta::caida, i, quien + " no contesta");
            break;
        }
        if (res.que == respuesta::estado::fallo) {
            pierde(r, lado, falta::caida, i, quien + " no sigue la partida: " + res.detalle);
            break;
        }
        if (res.que == respuesta::estado::abandona) {
            // Resigning loses the game but is no fault, so its positions may still be exported.
            pierde(r, lado, falta::ninguna, i, quien + " abandona");
            break;
        }
        // Read before descuenta charges the move, as the excess is measured against the time the
        // engine had: 1000 ms left and a reply after 1250 ms give 250 ms over.
        const double disponible_ms = tiempo_disponible_ms(reloj[lado], ct);
        // The clock is settled before the move is read, so a late move loses on time even if it is
        // also illegal.
        if (!descuenta(reloj[lado], ct, res.ms, c.gracia_ms)) {
            const long long exceso = std::llround(res.ms - disponible_ms);
            pierde(r, lado, falta::tiempo, i,
                   quien + " pierde por tiempo (" + std::to_string(exceso) + " ms de mas)");
            break;
        }
        int move = jugada_de_coordenadas(h.actual, res.jugada);
        // XBoard engines may answer in SAN.
        if (move == sin_jugada && motores[lado].cfg.proto == protocolo::xboard)
            move = jugada_de_san(h.actual, res.jugada);
        if (move == sin_jugada) {
            pierde(r, lado, falta::ilegal, i, quien + " juega una jugada ilegal: " + res.jugada);
            break;
        }
        std::optional<int> s = res.puntuacion;
        // Engines score from their own side; Black's 150 is stored as -150 so that adjudica can
        // compare both lists with the same limits. A missing score is still stored, to break a
        // run.
        if (s && lado == 1) s = -*s;
        (lado == 0 ? pts.blancas : pts.negras).push_back(s);
        r.san.push_back(san_de(h.actual, move));
        // Written back from the parsed move, so the list stays in coordinates even when the engine
        // answered in SAN.
        jugadas.push_back(coordenadas_de(move));
        juega(h, move);
        ++r.plies_jugados;
        anota_fen();
    }

    // 4. The engines hear the result and go.
    for (auto& m : motores) {
        acaba_partida(m, r.resultado, r.motivo);
        cierra(m);
    }
    return r;
}

std::string pgn_de(const config_encuentro& c, const resultado_partida& r) {
    const std::string blancas = c.motores[r.blancas].nombre, negras = c.motores[1 - r.blancas].nombre;
    std::string pgn = etiqueta("Event", c.evento) + etiqueta("Site", "?") + etiqueta("Date", fecha_de_hoy()) +
                      etiqueta("Round", std::to_string(r.numero)) + etiqueta("White", blancas) +
                      etiqueta("Black", negras) + etiqueta("Result", r.resultado);
    // A game from another position needs these tags, or a reader would replay its moves from the
    // usual start.
    if (!(r.inicio.b == inicial)) pgn += etiqueta("SetUp", "1") + etiqueta("FEN", fen_de(r.inicio));
    pgn += etiqueta("TimeControl", texto_reloj(c));
    // Includes the opening's moves, unlike plies_jugados.
    pgn += etiqueta("PlyCount", std::to_string(r.san.size()));
    pgn += etiqueta("Opening", c.aperturas[static_cast<std::size_t>(r.apertura)].nombre);
    pgn += "\n";

    std::vector<std::string> fichas;
    int numero = r.inicio.jugada_completa;
    bool blancas_mueven = mueven_blancas(r.inicio);
    // When Black moves first at move 12 the text starts "12... Re8 13. Kf1"; the number rises only
    // after a Black move.
    if (!blancas_mueven && !r.san.empty()) fichas.push_back(std::to_string(numero) + "...");
    for (const auto& san : r.san) {
        if (blancas_mueven) fichas.push_back(std::to_string(numero) + ".");
        fichas.push_back(san);
        if (!blancas_mueven) ++numero;
        blancas_mueven = !blancas_mueven;
    }
    std::string comentario = "{" + r.motivo + "}";
    // A PGN brace comment ends at its first closing brace, so those inside the reason become ")";
    // comparing addresses spares the final one.
    for (char& ch : comentario)
        if (ch == '}' && &ch != &comentario.back()) ch = ')';
    fichas.push_back(comentario);
    fichas.push_back(r.resultado);

    std::string linea;
    for (const auto& f : fichas) {
        // The 1 is the joining space: a line of 75 takes a token of 3 and reaches 79, while one of
        // 4 starts a new line. Tokens are not split, so a long comment may exceed the width.
        if (!linea.empty() && linea.size() + 1 + f.size() > columnas_pgn) {
            pgn += linea + "\n";
            linea.clear();
        }
        linea += (linea.empty() ? "" : " ") + f;
    }
    return pgn + linea + "\n\n";
}

int juega_encuentro(const config_encuentro& c) {
    // Without a set number of games each opening is played twice, once with each colour: 10
    // openings give 20 games.
    const int total = c.partidas > 0 ? c.partidas : 2 * static_cast<int>(c.aperturas.size());
    std::ofstream pgn, fens;
    if (!c.pgn.empty()) {
        // Both outputs are opened before the first game, so a bad path ends the match with status
        // 1 before any engine starts. Earlier contents are lost.
        pgn.open(c.pgn, std::ios::trunc);
        if (!pgn) {
            std::cerr << "no se puede escribir " << c.pgn << std::endl;
            return 1;
        }
    }
    if (!c.fen_salida.empty()) {
        fens.open(c.fen_salida, std::ios::trunc);
        if (!fens) {
            std::cerr << "no se puede escribir " << c.fen_salida << std::endl;
            return 1;
        }
    }
    const std::string& primero = c.motores[0].nombre;
    const std::string& segundo = c.motores[1].nombre;
    const std::string control_primero = texto_control(control_de(c, 0)),
                      control_segundo = texto_control(control_de(c, 1));
    std::cout << primero << " contra " << segundo << ": " << total << " partidas, "
              << (control_primero == control_segundo
                      ? control_primero
                      : primero + " " + control_primero + " y " + segundo + " " + control_segundo)
              << ", " << c.aperturas.size() << " aperturas" << std::endl;

    // Taking a number and advancing the counter is one atomic step, so no two threads play the
    // same game.
    std::atomic<int> siguiente{0};
    std::mutex cerrojo;
    marcador m;
    int faltas[2][4] = {};  // by engine and kind of fault
    const auto trabaja = [&] {
        for (int k = siguiente++; k < total; k = siguiente++) {
            // Each opening is played twice, the colours reversed, and the openings repeat when needed.
            const int indice = (k / 2) % static_cast<int>(c.aperturas.size());
            // With three or more openings, k = 4 and k = 5 both use index 2, with engine 0 and
            // then engine 1 as White.
            const resultado_partida r = juega_partida(c, k + 1, indice, k % 2);
            // Taken only after the game, so games run in parallel while the console, score, fault
            // table and files are touched by one thread at a time. Games are recorded as they
            // finish, not by number.
            std::lock_guard guarda(cerrojo);
            const std::string& blancas = c.motores[r.blancas].nombre;
            const std::string& negras = c.motores[1 - r.blancas].nombre;
            std::cout << "Partida " << r.numero << " (apertura " << indice + 1 << ", "
                      << c.aperturas[static_cast<std::size_t>(indice)].nombre << "): " << blancas << " - "
                      << negras << " " << r.resultado << ", " << r.motivo << ", " << r.plies_jugados
                      << " plies" << std::endl;
            const bool primero_blancas = r.blancas == 0;
            if (r.resultado == "1/2-1/2") {
                // The score is kept for the first engine: "0-1" when it had Black compares false
                // with false and counts as a win.
                ++m.tablas;
            } else if ((r.resultado == "1-0") == primero_blancas) {
                ++m.ganadas;
            } else {
                ++m.perdidas;
            }
            if (r.culpable >= 0) ++faltas[r.culpable][static_cast<int>(r.por)];
            // Flushed after each game so that an interrupted match keeps the games already
            // finished.
            if (pgn.is_open()) pgn << pgn_de(c, r) << std::flush;
            // Positions of games decided on the board only: a fault says nothing of the position.
            if (fens.is_open() && r.por == falta::ninguna) {
                const char* valor = r.resultado == "1-0" ? "1.0" : r.resultado == "0-1" ? "0.0" : "0.5";
                for (const auto& f : r.fens)
                    fens << f << " ; " << valor << "\n";
                fens << std::flush;
            }
        }
    };
    std::vector<std::thread> hilos;
    // Starts at 1 because the calling thread works too: a concurrencia of 4 makes three threads
    // here.
    for (int t = 1; t < std::max(1, c.concurrencia); ++t)
        hilos.emplace_back(trabaja);
    trabaja();
    // After the joins no other thread is running, so the totals below are read without the lock.
    for (auto& t : hilos)
        t.join();

    const int n = m.ganadas + m.tablas + m.perdidas;
    std::cout << "\n"
              << primero << " contra " << segundo << ": +" << m.ganadas << " =" << m.tablas << " -"
              << m.perdidas << " de " << n;
    if (n > 0) {
        const estimacion_elo e = estima_elo(m);
        // For a sweep the Elo figure is only a bound, worded by its sign and printed without a
        // margin. The explicit plus sign is switched off again so it does not reach the margin;
        // the zero decimals stay in force for it.
        std::cout << std::fixed << std::setprecision(1) << ", " << 100 * e.puntuacion << "%\n"
                  << "diferencia Elo: " << (e.barrida ? (e.elo > 0 ? "al menos " : "como mucho ") : "")
                  << std::showpos << std::setprecision(0) << e.elo << std::noshowpos;
        if (!e.barrida) std::cout << " +- " << e.margen;
        std::cout << " (95%)";
    }
    std::cout << "\n";
    // Indexed by the numeric value of falta, so the order must follow that enum; entry 0 stands
    // for no fault and is not printed.
    const char* clases[4] = {"", "perdidas por tiempo", "perdidas por jugada ilegal",
                             "perdidas por caida o cuelgue"};
    for (int f = 1; f < 4; ++f)
        std::cout << clases[f] << ": " << primero << " " << faltas[0][f] << ", " << segundo << " "
                  << faltas[1][f] << "\n";
    std::cout << std::flush;
    return 0;
}
