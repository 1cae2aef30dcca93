// Reading the numbers typed at the programs' questions: what counts as a number, and huge numbers.
#include "numeros.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// A number too large for long long reads as one of these two ends, so they are expected results as
// well as the open ends of ranges further down.
constexpr long long mayor = std::numeric_limits<long long>::max();
constexpr long long menor = std::numeric_limits<long long>::min();

// Both readers get the same text, and the two expectations part only where something follows the
// digits: "12abc" is no whole word but begins with 12.
struct caso_entero {
    // A std::string keeps an embedded null character, so "5\0" has length 2; the digit run covers
    // one character of the two and entero_de_palabra refuses it.
    std::string texto;
    std::optional<long long> palabra;    // entero_de_palabra
    std::optional<long long> principio;  // entero_al_principio
};

TEST(comun_numeros, enteros_de_palabra_y_al_principio) {
    // 18446744073709551616 is 2^64, which would wrap to 0: the magnitude stops at the unsigned
    // maximum instead, and is then cut to mayor. Leading zeros add nothing to the magnitude, so a
    // 32-character 42 still fits.
    const std::vector<caso_entero> casos = {
        {"0", 0, 0},
        {"7", 7, 7},
        {"+4", 4, 4},
        {"-3", -3, -3},
        {"-0", 0, 0},
        {"0004", 4, 4},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, 5},
        {"4x", std::nullopt, 4},
        {"12abc", std::nullopt, 12},
        {"0x10", std::nullopt, 0},
        {"3.5", std::nullopt, 3},
        {"1e5", std::nullopt, 1},
        {"x4", std::nullopt, std::nullopt},
        {"-x", std::nullopt, std::nullopt},
        {std::string("5\0", 2), std::nullopt, 5},
        // The ends of long long and one past them.
        {"9223372036854775807", mayor, mayor},
        {"9223372036854775808", mayor, mayor},
        {"-9223372036854775808", menor, menor},
        {"-9223372036854775809", menor, menor},
        {"99999999999999999999999999999999", mayor, mayor},
        {"-99999999999999999999999999", menor, menor},
        {"18446744073709551616", mayor, mayor},
        {"00000000000000000000000000000042", 42, 42},
        {"99999999999999999999x", std::nullopt, mayor},
    };
    // The expectations do not stop the loop, so one run reports every row that differs, named by
    // its text.
    for (const caso_entero& caso : casos) {
        EXPECT_EQ(entero_de_palabra(caso.texto), caso.palabra) << caso.texto;
        EXPECT_EQ(entero_al_principio(caso.texto), caso.principio) << caso.texto;
    }
}

// No sign is consumed here, so "+5" and even "-0" show no digit at the start and give an empty
// result.
struct caso_natural {
    std::string palabra;
    std::optional<unsigned long long> valor;
};

TEST(comun_numeros, naturales_solo_de_cifras) {
    // The largest value and anything beyond it give this same result, so a caller cannot tell them
    // apart.
    constexpr unsigned long long tope = std::numeric_limits<unsigned long long>::max();
    const std::vector<caso_natural> casos = {
        {"0", 0},
        {"007", 7},
        {"20", 20},
        {"+5", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"", std::nullopt},
        {"5x", std::nullopt},
        {"e4", std::nullopt},
        {"18446744073709551615", tope},
        {"18446744073709551616", tope},
        {"99999999999999999999999999999999", tope},
        {"4294967297", 4294967297ULL},  // one past a 32-bit number does not wrap to 1
    };
    for (const caso_natural& caso : casos)
        EXPECT_EQ(natural_de_palabra(caso.palabra), caso.valor) << caso.palabra;
}

// Both limits belong to the range; valor is empty alike for a malformed word and for a number
// outside it.
struct caso_rango {
    std::string palabra;
    long long minimo;
    long long maximo;
    std::optional<long long> valor;
};

// The comparison comes after the cut to long long: a huge negative becomes menor, below -5, and is
// refused by -5..5 but accepted where minimo is menor.
TEST(comun_numeros, enteros_entre_dos_limites) {
    const std::vector<caso_rango> casos = {
        {"1", 1, 7, 1},
        {"7", 1, 7, 7},
        {"+4", 1, 7, 4},
        {"0", 1, 7, std::nullopt},
        {"8", 1, 7, std::nullopt},
        {"-3", 1, 7, std::nullopt},
        {"4x", 1, 7, std::nullopt},
        {"99999999999999999999999", 1, 7, std::nullopt},
        {"-99999999999999999999999", -5, 5, std::nullopt},
        // A huge number reaches a range that has no upper limit as its largest value.
        {"99999999999999999999999", 1, mayor, mayor},
        {"-99999999999999999999999", menor, 0, menor},
    };
    for (const caso_rango& caso : casos)
        EXPECT_EQ(entero_entre(caso.palabra, caso.minimo, caso.maximo), caso.valor)
            << caso.palabra << " en " << caso.minimo << ".." << caso.maximo;
}

}  // namespace
