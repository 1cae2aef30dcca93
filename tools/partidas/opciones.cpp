// The runner's command line: engines as key=value words, the match's and the suite's options.
#include "opciones.h"

#include <sstream>

// The declaration in opciones.h gives this const external linkage, which a const at namespace
// scope lacks by default. The text is written by hand, so an option or default changed in
// lee_orden, or in the structures it fills, has to be changed here too.
const char* const ayuda = R"(Uso:
  partidas --engine MOTOR --engine MOTOR [opciones]      juega un encuentro entre dos motores
  partidas epd --engine MOTOR --file SUITE.epd [--ms N]  pone una suite EPD a un motor

MOTOR es una lista de palabras clave=valor:
  cmd=PROGRAMA        el programa (se busca en PATH y en /usr/games), sin shell
  arg=ARGUMENTO       un argumento del programa (se puede repetir, en orden)
  proto=uci|xboard    su protocolo (uci por defecto; xboard es la version 2)
  name=NOMBRE         su nombre en los resultados y en el PGN (por defecto, el del programa)
  option.NOMBRE=VALOR una opcion: setoption en UCI, option en XBoard (se puede repetir)
  dir=CARPETA         carpeta de trabajo del motor
  tc=CONTROL          su propio control de tiempo en vez del del encuentro

Opciones del encuentro:
  --tc CONTROL        10+0.1 (segundos + incremento, por defecto 10+0.1), 40/10 o 40/10+0.1
                      (jugadas / segundos, repetido), st=0.5 (segundos por jugada), nodes=N
                      (solo UCI) o depth=N
  --openings FICHERO  aperturas, una por linea: jugadas en coordenadas desde la posicion inicial
                      o una FEN, con "# nombre" opcional; cada una se juega dos veces con los
                      colores cambiados (sin fichero, solo la posicion inicial)
  --games N           numero de partidas (por defecto, dos por apertura; las aperturas se repiten)
  --concurrency N     partidas a la vez (por defecto 1)
  --pgn FICHERO       escribe las partidas en PGN
  --fen-out FICHERO   escribe cada posicion tras la apertura sin jaque como "FEN ; resultado"
                      (1.0, 0.5 o 0.0 para las blancas), de las partidas decididas en el tablero
  --draw-adj P,M,CP   tablas si desde la jugada (ply) P los dos motores dan |puntuacion| <= CP en
                      sus M ultimas jugadas (desactivado por defecto)
  --win-adj M,CP      victoria si los dos motores dan a un bando >= CP en sus M ultimas jugadas
                      (desactivado por defecto)
  --grace MS          cuanto puede bajar un reloj de cero sin perder por tiempo (por defecto 0)
  --margin S          cuanto se espera, pasado su tiempo, a un motor que no contesta antes de
                      darlo por colgado (por defecto 5)
  --hang S            espera maxima por jugada con nodes= o depth= (por defecto 60)
  --init-timeout S    espera maxima a que un motor arranque (por defecto 10)
  --event NOMBRE      la etiqueta Event del PGN
  --stderr            deja ver la salida de error de los motores
  --debug             copia en la salida de error todo lo hablado con los motores

Opciones de epd:
  --file FICHERO      la suite; cada posicion con bm (jugadas buenas) o am (a evitar) en SAN
  --ms N              milisegundos por posicion (go movetime; por defecto 1000)
  --margin, --init-timeout, --stderr, --debug como arriba

Un motor pierde por tiempo si su reloj baja de -grace; por jugada ilegal o ilegible; y por caida
si se cierra, no arranca o no contesta en su tiempo mas --margin. Con st=, el tiempo de cada
jugada no puede pasar de st mas grace. El reloj es el del encuentro, no el que dice el motor.

Ejemplos:
  partidas --engine cmd=build/release/bin/nau_uci name=nau option.QDepth=2 \
           --engine cmd=fairymax proto=xboard name=fairymax \
           --tc 10+0.1 --openings tools/aperturas.txt --games 60 --concurrency 1 \
           --draw-adj 80,8,10 --win-adj 4,600 --pgn /tmp/m.pgn
  partidas --engine cmd=stockfish name=sf1500 option.UCI_LimitStrength=true option.UCI_Elo=1500 \
           --engine cmd=build/release/bin/nau_uci name=nau --tc 40/20 --openings tools/aperturas.txt
  partidas --engine cmd=build/release/bin/nau_uci name=a --engine cmd=build/release/bin/nau_uci name=b \
           --tc nodes=20000 --openings tools/aperturas.txt --fen-out /tmp/posiciones.txt
  partidas epd --engine cmd=stockfish --file /work/shared/epd/bratko-kopec.epd --ms 200
)";

namespace {

// Accepts only digits and points, which shuts out signs, exponents and spaces, so the result can't
// be negative.
bool numero(const std::string& texto, double& x) {
    if (texto.empty() || texto.find_first_not_of("0123456789.") != std::string::npos) return false;
    std::istringstream in(texto);
    in >> x;
    // The whole text must be used up: "1.2.3" reads 1.2, stops at the second point short of the
    // end and is refused.
    return !in.fail() && in.eof();
}

// Nine digits at most keep std::stoi within a 32-bit int, 999999999 being the largest value. n is
// overwritten even when the number is then refused for being under minimo.
bool entero(const std::string& texto, int& n, int minimo) {
    if (texto.empty() || texto.size() > 9 || texto.find_first_not_of("0123456789") != std::string::npos)
        return false;
    n = std::stoi(texto);
    return n >= minimo;
}

// Integers separated by commas, as many as n holds.
bool enteros(const std::string& texto, std::vector<int*> n) {
    // With three destinations "80,8,10" fills them in order, "80,8" fails for want of a third
    // part, and "80,8,10,5" fails because a part is left over. Destinations are written as parts
    // are read, so a failure can leave the first ones changed.
    std::istringstream in(texto);
    std::string parte;
    for (int* destino : n) {
        if (!std::getline(in, parte, ',') || !entero(parte, *destino, 0)) return false;
    }
    return !std::getline(in, parte, ',');
}

// Fills one engine's settings from its words. A repeated key replaces the earlier value, except
// arg and option., which add to their lists in the order given. On false, m may be partly filled.
bool lee_motor(const std::vector<std::string>& palabras, config_motor& m, std::string& error) {
    std::vector<std::string> args;
    std::string cmd;
    for (const auto& p : palabras) {
        // Only the first "=" separates, so a value may contain more of them: arg=--hash=64 gives
        // the key arg and the value --hash=64.
        const auto igual = p.find('=');
        if (igual == std::string::npos) {
            error = "se esperaba clave=valor en --engine: " + p;
            return false;
        }
        const std::string clave = p.substr(0, igual), valor = p.substr(igual + 1);
        if (clave == "cmd") {
            cmd = valor;
        } else if (clave == "arg") {
            args.push_back(valor);
        } else if (clave == "proto" && (valor == "uci" || valor == "xboard")) {
            // The protocol's value is tested in the condition itself, so an unknown one such as
            // proto=abc falls through to the unknown key error.
            m.proto = valor == "uci" ? protocolo::uci : protocolo::xboard;
        } else if (clave == "name") {
            m.nombre = valor;
        } else if (clave == "dir") {
            m.dir = valor;
        } else if (clave == "tc") {
            control_tiempo c;
            if (!lee_control(valor, c)) {
                error = "control de tiempo desconocido: " + valor;
                return false;
            }
            // Set only once the text has been read whole. While it stays empty, the engine plays
            // under the match's control, as the last loop of lee_orden shows.
            m.control = c;
        } else if (clave.rfind("option.", 0) == 0 && clave.size() > 7) {
            // The prefix "option." is 7 characters long, so option.QDepth=2 stores QDepth and 2.
            // The length test above refuses an option without a name.
            m.opciones.emplace_back(clave.substr(7), valor);
        } else {
            error = "clave desconocida en --engine: " + p;
            return false;
        }
    }
    if (cmd.empty()) {
        error = "falta cmd= en --engine";
        return false;
    }
    // The program must come first in argv, yet cmd= may be written after arg=, so the arguments
    // are gathered apart and joined here.
    m.argv = {cmd};
    m.argv.insert(m.argv.end(), args.begin(), args.end());
    // Keeps what follows the last slash: build/release/bin/nau_uci gives nau_uci. Without a slash,
    // npos + 1 wraps to 0 and the whole command is the name.
    if (m.nombre.empty()) m.nombre = cmd.substr(cmd.find_last_of('/') + 1);
    // Only the engine's own control can be checked here, since the match's --tc may come later on
    // the command line; lee_orden checks the one in force at the end.
    const bool sin_nodos =
        m.proto == protocolo::xboard && m.control && m.control->clase == control_tiempo::tipo::nodos;
    if (sin_nodos) {
        error = "nodes= solo vale para motores UCI";
        return false;
    }
    return true;
}

}  // namespace

// Walks the arguments once, with i shared by the loop, the engine words and the valor lambda, then
// checks what depends on several options together. On false, o may hold part of the settings.
bool lee_orden(const std::vector<std::string>& args, orden& o, std::string& error) {
    std::size_t i = 0;
    if (!args.empty() && args[0] == "epd") {
        o.que = orden::modo::epd;
        ++i;
    }
    int motores = 0;
    config_encuentro& c = o.encuentro;
    // Moves i on to the value, so the loop's own increment then goes to the next option. The value
    // is taken as it comes, even if it starts with "--".
    const auto valor = [&](std::string& v) {
        if (i + 1 >= args.size()) {
            error = "falta el valor de " + args[i];
            return false;
        }
        v = args[++i];
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Help wins at once: later arguments aren't read and the final checks on engines are
        // skipped.
        if (a == "--help" || a == "-h") {
            o.que = orden::modo::ayuda;
            return true;
        }
        if (a == "--engine") {
            std::vector<std::string> palabras;
            // An engine's words run up to the next argument starting with "--". A program argument
            // such as arg=--fast is still taken, because the word itself starts with arg=.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                palabras.push_back(args[++i]);
            // Must come before the call below, which uses motores as an index into the two
            // engines' settings.
            if (motores == 2) {
                error = "sobra un --engine";
                return false;
            }
            if (!lee_motor(palabras, c.motores[motores++], error)) return false;
        } else if (a == "--debug") {
            c.ajustes.depurar = true;
        } else if (a == "--stderr") {
            c.ajustes.ver_errores = true;
        } else if (!valor(v)) {
            // Reached by every option not handled above, and it takes the value as a side effect
            // of the test. An option without a value therefore has to be tested before this point,
            // or it would swallow the next argument.
            return false;
        } else if (a == "--tc") {
            if (!lee_control(v, c.control)) {
                error = "control de tiempo desconocido: " + v;
                return false;
            }
        } else if (a == "--openings") {
            o.aperturas = v;
        } else if (a == "--games") {
            // The comma expression sets the message and then yields false, so one statement does
            // both.
            if (!entero(v, c.partidas, 1)) return error = "--games necesita un numero positivo", false;
        } else if (a == "--concurrency") {
            if (!entero(v, c.concurrencia, 1))
                return error = "--concurrency necesita un numero positivo", false;
        } else if (a == "--pgn") {
            c.pgn = v;
        } else if (a == "--fen-out") {
            c.fen_salida = v;
        } else if (a == "--draw-adj") {
            // The pointers follow the order the user writes: 80,8,10 means from ply 80, over 8
            // moves, within 10 centipawns. The ply and the score may be 0, but the number of moves
            // may not.
            c.adj.tablas = enteros(v, {&c.adj.tablas_desde, &c.adj.tablas_movs, &c.adj.tablas_cp});
            if (!c.adj.tablas || c.adj.tablas_movs < 1) return error = "--draw-adj espera PLY,MOVS,CP", false;
        } else if (a == "--win-adj") {
            c.adj.victoria = enteros(v, {&c.adj.victoria_movs, &c.adj.victoria_cp});
            if (!c.adj.victoria || c.adj.victoria_movs < 1) return error = "--win-adj espera MOVS,CP", false;
        } else if (a == "--grace") {
            if (!numero(v, c.gracia_ms)) return error = "--grace necesita milisegundos", false;
        } else if (a == "--margin") {
            if (!numero(v, c.margen_s)) return error = "--margin necesita segundos", false;
        } else if (a == "--hang") {
            if (!numero(v, c.colgado_s)) return error = "--hang necesita segundos", false;
        } else if (a == "--init-timeout") {
            if (!numero(v, c.ajustes.arranque_s)) return error = "--init-timeout necesita segundos", false;
        } else if (a == "--event") {
            c.evento = v;
        } else if (a == "--file") {
            o.epd = v;
        } else if (a == "--ms") {
            // Unlike the other times, zero is refused here, since each position needs some time to
            // search.
            if (!numero(v, o.epd_ms) || o.epd_ms <= 0) return error = "--ms necesita milisegundos", false;
        } else {
            error = "opcion desconocida: " + a;
            return false;
        }
    }
    // The suite takes exactly one engine and the match exactly two, so the mode is settled before
    // engines are counted. In this mode the match's options are read but not checked against each
    // other.
    if (o.que == orden::modo::epd) {
        if (motores != 1 || o.epd.empty()) return error = "epd necesita un --engine y --file", false;
        return true;
    }
    if (motores != 2) return error = "hacen falta dos --engine", false;
    for (const auto& m : c.motores) {
        // An engine's own control hides the match's, so an XBoard engine with its own tc= is
        // accepted even when the match uses nodes=.
        const control_tiempo& ct = m.control ? *m.control : c.control;
        if (m.proto == protocolo::xboard && ct.clase == control_tiempo::tipo::nodos)
            return error = "nodes= solo vale para motores UCI (" + m.nombre + ")", false;
    }
    return true;
}
