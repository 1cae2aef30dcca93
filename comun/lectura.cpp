// Bounded reading of lines and words from standard input, each read after flushing standard output.
#include "lectura.h"

#include <cstdlib>
#include <iostream>
#include <limits>

namespace {

using rasgos = std::char_traits<char>;

// True for the end-of-input mark of the stream buffer.
bool es_fin(rasgos::int_type c) {
    return rasgos::eq_int_type(c, rasgos::eof());
}

// White space between words, as a stream in the classic locale skips it.
bool es_blanco(rasgos::int_type c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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
    std::streambuf& entrada = *std::cin.rdbuf();
    auto c = entrada.sbumpc();
    if (es_fin(c)) {
        std::cin.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    bool cortada = false;
    for (; !es_fin(c) && c != '\n'; c = entrada.sbumpc()) {
        if (linea.size() < largo_maximo_de_lectura)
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
    palabra.clear();
    const std::istream::sentry abierta(std::cin, true);
    if (!abierta) return false;
    std::streambuf& entrada = *std::cin.rdbuf();
    auto c = entrada.sgetc();
    while (!es_fin(c) && es_blanco(c))
        c = entrada.snextc();
    if (es_fin(c)) {
        std::cin.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    // The whitespace after the word stays unread, as the rest of its line may still be wanted.
    for (; !es_fin(c) && !es_blanco(c); c = entrada.snextc())
        if (palabra.size() < largo_maximo_de_lectura) palabra += rasgos::to_char_type(c);
    if (es_fin(c)) std::cin.setstate(std::ios::eofbit);
    return true;
}

void descarta_resto_de_linea() {
    vacia_salida();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
