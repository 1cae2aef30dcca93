// Decimal integers read from the words typed at the programs' questions.
#include "numeros.h"

#include <limits>

namespace {

// What a decimal number in a text is made of, and how much of the text it took.
struct lectura_de_numero {
    bool hay_cifras = false;
    bool negativo = false;
    unsigned long long magnitud = 0;  // the type's largest value once the number no longer fits
    std::size_t largo = 0;            // characters taken, sign included
};

constexpr unsigned long long natural_maximo = std::numeric_limits<unsigned long long>::max();

bool es_cifra(char c) {
    return c >= '0' && c <= '9';
}

// Reads the sign (when con_signo) and the run of digits at the start of texto.
lectura_de_numero lee_numero(std::string_view texto, bool con_signo) {
    lectura_de_numero n;
    if (con_signo && !texto.empty() && (texto.front() == '+' || texto.front() == '-')) {
        n.negativo = texto.front() == '-';
        n.largo = 1;
    }
    for (; n.largo < texto.size() && es_cifra(texto[n.largo]); ++n.largo) {
        const unsigned cifra = static_cast<unsigned>(texto[n.largo] - '0');
        n.hay_cifras = true;
        n.magnitud = n.magnitud > (natural_maximo - cifra) / 10 ? natural_maximo : n.magnitud * 10 + cifra;
    }
    return n;
}

// The number as a long long, the range's end on its side when it does not fit.
long long con_signo_acotado(const lectura_de_numero& n) {
    constexpr unsigned long long maximo = std::numeric_limits<long long>::max();
    if (!n.negativo)
        return n.magnitud > maximo ? std::numeric_limits<long long>::max()
                                   : static_cast<long long>(n.magnitud);
    if (n.magnitud > maximo) return std::numeric_limits<long long>::min();
    return -static_cast<long long>(n.magnitud);
}

}  // namespace

std::optional<long long> entero_de_palabra(std::string_view palabra) {
    const lectura_de_numero n = lee_numero(palabra, true);
    if (!n.hay_cifras || n.largo != palabra.size()) return std::nullopt;
    return con_signo_acotado(n);
}

std::optional<unsigned long long> natural_de_palabra(std::string_view palabra) {
    const lectura_de_numero n = lee_numero(palabra, false);
    if (!n.hay_cifras || n.largo != palabra.size()) return std::nullopt;
    return n.magnitud;
}

std::optional<long long> entero_al_principio(std::string_view texto) {
    const lectura_de_numero n = lee_numero(texto, true);
    if (!n.hay_cifras) return std::nullopt;
    return con_signo_acotado(n);
}

std::optional<long long> entero_entre(std::string_view palabra, long long minimo, long long maximo) {
    const std::optional<long long> numero = entero_de_palabra(palabra);
    if (!numero || *numero < minimo || *numero > maximo) return std::nullopt;
    return numero;
}
