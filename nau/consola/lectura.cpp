#include "lectura.h"

#include <cctype>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <limits>

namespace {

using rasgos = std::char_traits<char>;

// Longest line or word kept: longer than any command or answer can mean, short enough that endless
// input needs no memory; the rest is skipped as it is read.
constexpr std::size_t largo_maximo = 4096;

// Exit status when standard output can no longer be written.
constexpr int estado_sin_salida = 1;

// True for the end-of-input mark of the stream buffer.
bool es_fin(rasgos::int_type c) {
    return rasgos::eq_int_type(c, rasgos::eof());
}

}  // namespace

// Nobody follows a game whose output cannot be written, so it ends there.
void vacia_salida() {
    std::cout << std::flush;
    if (!std::cout) std::exit(estado_sin_salida);
}

bool lee_linea(std::string& linea) {
    vacia_salida();
    linea.clear();
    const std::istream::sentry abierta(std::cin, true);
    if (!abierta) return false;
    std::streambuf* entrada = std::cin.rdbuf();
    auto c = entrada->sbumpc();
    if (es_fin(c)) {
        std::cin.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    bool cortada = false;
    for (; !es_fin(c) && c != '\n'; c = entrada->sbumpc()) {
        if (linea.size() < largo_maximo)
            linea += rasgos::to_char_type(c);
        else
            cortada = true;
    }
    if (es_fin(c)) std::cin.setstate(std::ios::eofbit);
    // A line sent with a carriage return before its newline ends where the newline pair starts.
    if (!cortada && !linea.empty() && linea.back() == '\r') linea.pop_back();
    return true;
}

bool lee_palabra(std::string& palabra) {
    vacia_salida();
    if (!(std::cin >> std::setw(largo_maximo) >> palabra)) return false;
    // What is left of a word cut at largo_maximo is skipped, up to the whitespace after it.
    std::streambuf* entrada = std::cin.rdbuf();
    auto c = entrada->sgetc();
    while (!es_fin(c) && !std::isspace(c))
        c = entrada->snextc();
    return true;
}

void descarta_resto_de_linea() {
    vacia_salida();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
