// nau_uci: the nau chess engine speaking the Universal Chess Interface on standard input and output.
#include <cstdio>
#include <cstring>

#include "diagnostico_uci.h"
#include "protocolo.h"

namespace {

// The option names here are written by hand, apart from the table in opciones_uci.cpp, so a change
// there has to be repeated here.
constexpr const char* ayuda =
    "Usage: nau_uci [bench | --help | --version]\n"
    "\n"
    "NAU chess engine for chess GUIs and tournament managers. Without arguments it speaks the\n"
    "Universal Chess Interface on standard input and output: load it in a GUI as a UCI engine\n"
    "(XBoard through Polyglot: xboard -fcp nau_uci -fUCI).\n"
    "\n"
    "  bench      search the fixed bench positions and print the node total and the speed\n"
    "  --help     print this help\n"
    "  --version  print the version\n"
    "\n"
    "Options (setoption name <id> value <x>): Hash, Threads, Clear Hash, Ponder, MultiPV,\n"
    "UCI_LimitStrength, UCI_Elo, Skill Level, Move Overhead, ConsoleSearch, QDepth.\n"
    "Extra commands: bench, d (board and FEN), eval, go perft N.\n";

}  // namespace

// Only the first argument is read. The help, version and bench runs exit with 0, an unknown word
// with 2 and its message on stderr.
int main(int argc, char** argv) {
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            std::fputs(ayuda, stdout);
            return 0;
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            std::printf("%s %s\n", nombre_del_motor, version_del_motor);
            return 0;
        }
        if (std::strcmp(argv[1], "bench") == 0) {
            // The bench run doesn't pass through dialogo_uci, which does this setup for the
            // dialogue, so keys, position and option defaults are put in place here first.
            prepara_motor();
            orden_bench();
            return 0;
        }
        std::fprintf(stderr, "nau_uci: unknown argument %s (try --help)\n", argv[1]);
        return 2;
    }
    // This call prepares the engine itself and ends the process with std::_Exit(0), so cleanup
    // placed after it would not run.
    dialogo_uci();
    return 0;
}
