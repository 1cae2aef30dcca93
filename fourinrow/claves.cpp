// Key generator and table, full key computation, and loading and saving the file of lost positions.
#include "claves.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "valoraciones.h"

const char* const archivo_hash = "hash.txt";
long rnd_seed = 1;
long zorbist[planos][columnas][filas];
long position_key = 0;

namespace {

// Park-Miller minimal standard generator, computed by Schrage's decomposition to stay within 32 bits.
constexpr long multiplicador = 16807;
constexpr long modulo = 2147483647;
constexpr long cociente = modulo / multiplicador;  // 127773
constexpr long resto = modulo % multiplicador;     // 2836

// Keys are position keys only when they fit the range every key of a board lies in.
constexpr long long clave_maxima = 2147483647;

// True when the file at ruta exists and its last byte is not a newline.
bool falta_salto_final(const std::string& ruta) {
    std::ifstream archivo(ruta, std::ios::binary | std::ios::ate);
    if (!archivo) return false;
    const std::streamoff largo = archivo.tellg();
    if (largo <= 0) return false;
    archivo.seekg(largo - 1);
    char ultimo = '\n';
    return archivo.get(ultimo) && ultimo != '\n';
}

// Appends the keys to the file with a single write, each on a line of its own, first ending a line
// cut short; false when the file cannot be opened or written.
bool anade_claves(const std::string& ruta, const std::vector<long>& nuevas) {
    std::string texto;
    if (!nuevas.empty() && falta_salto_final(ruta)) texto += '\n';
    for (long clave : nuevas)
        texto += std::to_string(clave) + '\n';
    std::FILE* archivo = std::fopen(ruta.c_str(), "a");
    if (archivo == nullptr) return false;
    // Unbuffered, so the whole text goes out in one write and never interleaves with another program's.
    std::setvbuf(archivo, nullptr, _IONBF, 0);
    const bool escrito = std::fwrite(texto.data(), 1, texto.size(), archivo) == texto.size();
    return std::fclose(archivo) == 0 && escrito;
}

}  // namespace

long rnd() {
    const long hi = rnd_seed / cociente;
    const long lo = rnd_seed % cociente;
    rnd_seed = multiplicador * lo - resto * hi;
    if (rnd_seed < 0) rnd_seed += modulo;
    return rnd_seed;
}

void inicia_hash() {
    for (auto& plano : zorbist)
        for (auto& columna : plano)
            for (long& entrada : columna)
                entrada = rnd();
}

long calcula_key(const tablero& t) {
    long clave = 1;
    for (int c = 0; c < columnas; ++c) {
        for (int r = 0; r < filas; ++r) {
            const int plano = t[c][r] == vacia ? plano_vacia : t[c][r] == cero ? plano_cero : plano_uno;
            clave ^= zorbist[plano][c][r];
        }
    }
    return clave;
}

std::vector<long long> lee_claves(const std::string& ruta) {
    std::vector<long long> claves;
    std::ifstream archivo(ruta);
    long long clave = 0;
    while (archivo >> clave)
        claves.push_back(clave);
    std::sort(claves.begin(), claves.end());
    claves.erase(std::unique(claves.begin(), claves.end()), claves.end());
    return claves;
}

void carga_hash_de(const std::string& ruta) {
    vacia_valoraciones(valoraciones);
    // A key outside the range of board keys can never be met by the search, so it is not kept.
    for (long long clave : lee_claves(ruta))
        if (clave >= 0 && clave <= clave_maxima)
            pon_valor(valoraciones, static_cast<long>(clave), valor_del_archivo);
}

void guarda_hash_en(const std::string& ruta) {
    std::cout << "Operacion 1/2\n";
    const std::vector<long long> del_archivo = lee_claves(ruta);
    std::vector<long> nuevas;
    recorre_valoraciones(valoraciones, [&](long clave, int valor) {
        if (valor < umbral_de_perdida && !std::binary_search(del_archivo.begin(), del_archivo.end(), clave))
            nuevas.push_back(clave);
    });
    std::sort(nuevas.begin(), nuevas.end());
    std::cout << "Operacion 2/2\n";
    const bool guardado = anade_claves(ruta, nuevas);
    if (!guardado) std::cout << "No se ha podido guardar el hash en " << ruta << "\n";
    std::cout << "El hash tiene " << del_archivo.size() + (guardado ? nuevas.size() : 0) << "\n";
}

void carga_hash() {
    carga_hash_de(archivo_hash);
}

void guarda_hash() {
    guarda_hash_en(archivo_hash);
}
