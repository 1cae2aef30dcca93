// Console input: lines and words kept bounded, the end of input, and output flushed before each read.
#include "lectura.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Standard output that reaches entregado only when flushed, as a buffered stream reaches a terminal.
class salida_retenida : public std::streambuf {
public:
    std::string entregado;
    bool falla = false;  // every flush fails, as when nobody reads the output any more

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) pendiente += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pendiente.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override {
        if (falla) return -1;
        entregado += pendiente;
        pendiente.clear();
        return 0;
    }

private:
    std::string pendiente;
};

// Standard input served a few bytes at a time, as from a pipe; notes what had reached the user's screen
// when it was first asked for more.
class entrada_a_trozos : public std::streambuf {
public:
    entrada_a_trozos(std::string texto, const salida_retenida& salida)
        : texto(std::move(texto)), salida(salida) {}
    std::string visto_al_leer;
    bool leida = false;

protected:
    int_type underflow() override {
        if (!leida) visto_al_leer = salida.entregado;
        leida = true;
        if (servidos == texto.size()) return traits_type::eof();
        char* inicio = texto.data() + servidos;
        const std::size_t trozo = std::min<std::size_t>(7, texto.size() - servidos);
        servidos += trozo;
        setg(inicio, inicio, inicio + trozo);
        return traits_type::to_int_type(*inicio);
    }

private:
    std::string texto;
    const salida_retenida& salida;
    std::size_t servidos = 0;
};

// Standard input and output of the test process replaced by the two buffers above while a case runs.
class comun_lectura : public ::testing::Test {
protected:
    void TearDown() override { devuelve(); }

    // Feeds texto as standard input from now on.
    entrada_a_trozos& alimenta(const std::string& texto) {
        devuelve();
        entrada = std::make_unique<entrada_a_trozos>(texto, salida);
        cin_antes = std::cin.rdbuf(entrada.get());
        cout_antes = std::cout.rdbuf(&salida);
        std::cin.clear();
        return *entrada;
    }
    void devuelve() {
        if (cin_antes != nullptr) std::cin.rdbuf(cin_antes);
        if (cout_antes != nullptr) std::cout.rdbuf(cout_antes);
        cin_antes = cout_antes = nullptr;
        std::cin.clear();
        std::cout.clear();
    }

    salida_retenida salida;
    std::unique_ptr<entrada_a_trozos> entrada;
    std::streambuf* cin_antes = nullptr;
    std::streambuf* cout_antes = nullptr;
};

// What each read of a script gives: the text read, or fin at end of input.
const std::string fin = "<fin>";

// Runs the reads of guion on the current input: L a line, P a word, D the rest of a line (gives "").
std::vector<std::string> lee_segun(const std::string& guion) {
    std::vector<std::string> leidos;
    for (const char paso : guion) {
        std::string texto;
        if (paso == 'D') {
            descarta_resto_de_linea();
            leidos.push_back("");
            continue;
        }
        const bool leido = paso == 'L' ? lee_linea(texto) : lee_palabra(texto);
        leidos.push_back(leido ? texto : fin);
    }
    return leidos;
}

struct caso_lectura {
    const char* que;
    std::string entrada;
    std::string guion;
    std::vector<std::string> leidos;
};

TEST_F(comun_lectura, lineas_y_palabras) {
    const std::string largo(largo_maximo_de_lectura, 'a');
    const std::vector<caso_lectura> casos = {
        {"lineas", "hola\n\nadios", "LLLL", {"hola", "", "adios", fin}},
        {"retorno de carro", "pb\r\n\r\nx\r", "LLLL", {"pb", "", "x", fin}},
        {"linea larga", std::string(1000000, 'a') + "\r\nb\n", "LL", {largo, "b"}},
        {"retorno tras el largo maximo", largo + "\r\nb\n", "LL", {largo, "b"}},
        {"retorno dentro del largo maximo", largo.substr(1) + "\r\nb\n", "LL", {largo.substr(1), "b"}},
        {"palabras",
         "  uno\tdos\n\n tres\v cuatro\fcinco",
         "PPPPPP",
         {"uno", "dos", "tres", "cuatro", "cinco", fin}},
        {"palabra larga",
         std::string(1000000, '7') + " 8\n",
         "PP",
         {std::string(largo_maximo_de_lectura, '7'), "8"}},
        {"palabra y resto de linea", "12 5 off\nnew\n", "PDL", {"12", "", "new"}},
        {"palabra y linea", "5 resto\n", "PL", {"5", " resto"}},
        {"solo blancos", "\n\n \t\n", "P", {fin}},
        {"sin entrada", "", "LPL", {fin, fin, fin}},
        {"fin tras una palabra", "s", "PLP", {"s", fin, fin}},
        {"bytes raros", std::string("\0\xff x\n", 5), "PP", {std::string("\0\xff", 2), "x"}},
    };
    for (const caso_lectura& caso : casos) {
        alimenta(caso.entrada);
        EXPECT_EQ(lee_segun(caso.guion), caso.leidos) << caso.que;
    }
}

TEST_F(comun_lectura, lo_impreso_se_ve_antes_de_cada_lectura) {
    for (const std::string guion : {"L", "P", "D"}) {
        entrada_a_trozos& entrada = alimenta("respuesta\n");
        std::cout << "Pregunta? ";
        lee_segun(guion);
        EXPECT_EQ(entrada.visto_al_leer, "Pregunta? ") << guion;
        salida.entregado.clear();
    }
}

TEST_F(comun_lectura, una_linea_sin_fin_no_se_guarda_entera) {
    alimenta(std::string(4000000, 'x') + "\n");
    std::string linea;
    ASSERT_TRUE(lee_linea(linea));
    EXPECT_LE(linea.capacity(), 2 * largo_maximo_de_lectura);
}

TEST_F(comun_lectura, sin_quien_lea_la_salida_acaba_con_estado_1) {
    alimenta("palabra\n");
    salida.falla = true;
    EXPECT_EXIT(vacia_salida(), ::testing::ExitedWithCode(estado_sin_salida), "");
    std::string palabra;
    EXPECT_EXIT(lee_palabra(palabra), ::testing::ExitedWithCode(estado_sin_salida), "");
}

}  // namespace
