// Reading and appending the file of lost positions.
#include "archivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <limits>
#include <vector>

#include "guardado.h"
#include "valoraciones.h"

const char* const archivo_hash = "hash.txt";

namespace {

// Keys are position keys only when they fit the range every key of a board lies in.
constexpr long long clave_maxima = 2147483647;
// Bytes read from the file at a time, and numbers handed over at a time.
constexpr std::size_t bytes_por_lectura = std::size_t{1} << 20;
constexpr std::size_t numeros_por_tanda = 4096;
// A key line of the file takes about this many bytes: the first guess of the number of keys it holds.
constexpr long long bytes_por_clave = 10;
// The longest key line the program writes: ten digits and a newline.
constexpr std::size_t largo_maximo_de_linea = 11;
// Slots looked up this many keys ahead while a run of keys is loaded.
constexpr std::size_t distancia_de_anticipo = 16;

// White space as a stream skips it.
bool es_blanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool es_cifra(char c) {
    return c >= '0' && c <= '9';
}

// Any number of this many digits fits in long long.
constexpr ssize_t cifras_sin_desborde = std::numeric_limits<long long>::digits10;

// Where the reading of a number stands between two bytes.
enum class paso { blanco, signo, cifras, fallo };

// A number being read: its sign, its magnitude so far and whether it no longer fits.
struct numero_en_curso {
    bool negativo = false;
    unsigned long long magnitud = 0;
    bool desborda = false;
};

// Adds a digit to the number, noting when it leaves the range of long long.
void suma_cifra(numero_en_curso& n, char c) {
    const unsigned long long tope =
        n.negativo ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                   : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    const unsigned cifra = static_cast<unsigned>(c - '0');
    if (n.desborda || n.magnitud > (tope - cifra) / 10) {
        n.desborda = true;
        return;
    }
    n.magnitud = n.magnitud * 10 + cifra;
}

long long valor_de(const numero_en_curso& n) {
    return n.negativo ? static_cast<long long>(0ULL - n.magnitud) : static_cast<long long>(n.magnitud);
}

// Stores a run of the file's numbers in the leaf cache as lost positions, fetching slots ahead.
void carga_tanda(const long long* numeros, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (i + distancia_de_anticipo < n) {
            const long long siguiente = numeros[i + distancia_de_anticipo];
            if (siguiente >= 0 && siguiente <= clave_maxima)
                anticipa_hueco(valoraciones, mezcla(static_cast<long>(siguiente)));
        }
        // A key outside the range of board keys can never be met by the search, so it is not kept.
        if (numeros[i] >= 0 && numeros[i] <= clave_maxima)
            pon_valor(valoraciones, static_cast<long>(numeros[i]), valor_del_archivo);
    }
}

// Sorts board keys (below 2^31) in ascending order, a radix sort by halves: two passes over the keys.
void ordena_claves(std::vector<std::uint32_t>& claves) {
    constexpr int bits_por_pasada = 16;
    constexpr std::uint32_t cifras = std::uint32_t{1} << bits_por_pasada;
    std::vector<std::uint32_t> aparte(claves.size());
    std::vector<std::size_t> cuenta(cifras + 1);
    for (int desplazamiento = 0; desplazamiento < 32; desplazamiento += bits_por_pasada) {
        std::fill(cuenta.begin(), cuenta.end(), 0);
        for (std::uint32_t k : claves)
            ++cuenta[((k >> desplazamiento) & (cifras - 1)) + 1];
        for (std::uint32_t d = 0; d < cifras; ++d)
            cuenta[d + 1] += cuenta[d];
        for (std::uint32_t k : claves)
            aparte[cuenta[(k >> desplazamiento) & (cifras - 1)]++] = k;
        claves.swap(aparte);
    }
}

}  // namespace

void recorre_numeros(const std::string& ruta,
                     const std::function<void(const long long*, std::size_t)>& tanda) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // One byte more for a sentinel after the bytes read, which ends any run of digits.
    std::vector<char> bytes(bytes_por_lectura + 1);
    std::vector<long long> numeros;
    numeros.reserve(numeros_por_tanda);
    paso estado = paso::blanco;
    numero_en_curso n;
    // Hands over a number read, a whole run of them at a time.
    auto entrega = [&](long long numero) {
        numeros.push_back(numero);
        if (numeros.size() == numeros_por_tanda) {
            tanda(numeros.data(), numeros.size());
            numeros.clear();
        }
    };
    // Ends the number being read: kept when it fits, the end of reading when it does not.
    auto acaba_numero = [&] {
        if (n.desborda) {
            estado = paso::fallo;
            return;
        }
        entrega(valor_de(n));
        estado = paso::blanco;
    };
    while (estado != paso::fallo) {
        const ssize_t leidos = ::read(fd, bytes.data(), bytes_por_lectura);
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos <= 0) break;
        bytes[static_cast<std::size_t>(leidos)] = '\0';
        for (ssize_t i = 0; i < leidos && estado != paso::fallo; ++i) {
            const char c = bytes[static_cast<std::size_t>(i)];
            if (estado == paso::cifras) {
                if (es_cifra(c)) {
                    suma_cifra(n, c);
                    continue;
                }
                acaba_numero();
                if (estado == paso::fallo) break;
            }
            if (estado == paso::signo) {
                if (!es_cifra(c)) {
                    estado = paso::fallo;
                    break;
                }
                suma_cifra(n, c);
                estado = paso::cifras;
                continue;
            }
            // Between numbers.
            if (es_blanco(c)) continue;
            n = numero_en_curso{};
            if (c == '+' || c == '-') {
                n.negativo = c == '-';
                estado = paso::signo;
            } else if (es_cifra(c)) {
                // Most numbers are short and lie whole inside the block: read them in one tight run.
                const char* inicio = bytes.data() + i;
                const char* fin = inicio;
                unsigned long long corto = 0;
                for (; es_cifra(*fin); ++fin)
                    corto = corto * 10 + static_cast<unsigned>(*fin - '0');
                if (fin - inicio <= cifras_sin_desborde && fin < bytes.data() + leidos) {
                    entrega(static_cast<long long>(corto));
                    i = fin - bytes.data() - 1;
                    continue;
                }
                // The first digits cannot leave the range: they are added without checking it.
                ssize_t j = i;
                for (; j < leidos && j - i < cifras_sin_desborde &&
                       es_cifra(bytes[static_cast<std::size_t>(j)]);
                     ++j)
                    n.magnitud =
                        n.magnitud * 10 + static_cast<unsigned>(bytes[static_cast<std::size_t>(j)] - '0');
                i = j - 1;
                estado = paso::cifras;
            } else {
                estado = paso::fallo;
            }
        }
    }
    if (estado == paso::cifras) acaba_numero();
    ::close(fd);
    if (!numeros.empty()) tanda(numeros.data(), numeros.size());
}

void carga_hash_de(const std::string& ruta) {
    vacia_valoraciones(valoraciones);
    // Room for the keys the file's size suggests, so that loading seldom moves what it stored.
    struct stat estado {};
    if (::stat(ruta.c_str(), &estado) == 0 && S_ISREG(estado.st_mode) && estado.st_size > 0)
        reserva_valoraciones(valoraciones, static_cast<std::size_t>(estado.st_size / bytes_por_clave));
    recorre_numeros(ruta, carga_tanda);
}

void guarda_hash_en(const std::string& ruta) {
    std::cout << "Operacion 1/2\n";
    // The file's distinct keys: those the cache holds are marked on their slots, the others kept aside.
    std::vector<bool> en_el_archivo(valoraciones.capacidad);
    std::size_t marcadas = 0;
    std::vector<long long> otras;
    recorre_numeros(ruta, [&](const long long* numeros, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const long long k = numeros[i];
            const hueco* c = k >= 0 && k <= clave_maxima
                                 ? busca_hueco(valoraciones, mezcla(static_cast<long>(k)))
                                 : nullptr;
            if (c == nullptr) {
                otras.push_back(k);
                continue;
            }
            const std::size_t indice = static_cast<std::size_t>(c - valoraciones.huecos);
            if (!en_el_archivo[indice]) ++marcadas;
            en_el_archivo[indice] = true;
        }
    });
    std::sort(otras.begin(), otras.end());
    otras.erase(std::unique(otras.begin(), otras.end()), otras.end());
    const std::size_t del_archivo = marcadas + otras.size();

    std::vector<std::uint32_t> nuevas;
    for (std::size_t i = 0; i < valoraciones.capacidad; ++i) {
        const hueco c = valoraciones.huecos[i];
        if (c == hueco_libre || !puede_ser_perdida(c) || (marcadas > 0 && en_el_archivo[i])) continue;
        const long clave = clave_de_mezcla(mezcla_de_hueco(valoraciones, i));
        if (valor_de_hueco(valoraciones, c, clave) < umbral_de_perdida)
            nuevas.push_back(static_cast<std::uint32_t>(clave));
    }
    ordena_claves(nuevas);
    std::cout << "Operacion 2/2\n";

    std::string texto;
    texto.reserve(nuevas.size() * largo_maximo_de_linea);
    char cifras[16];
    for (std::uint32_t clave : nuevas) {
        const char* fin = std::to_chars(cifras, cifras + sizeof cifras, clave).ptr;
        texto.append(cifras, static_cast<std::size_t>(fin - cifras));
        texto += '\n';
    }
    // One key a line: a last line cut short is ended first, so that the first new key does not join it.
    const bool guardado = anade_entero(ruta, texto, linea_cortada::se_acaba);
    if (!guardado) std::cout << "No se ha podido guardar el hash en " << ruta << "\n";
    std::cout << "El hash tiene " << del_archivo + (guardado ? nuevas.size() : 0) << "\n";
}

void carga_hash() {
    carga_hash_de(archivo_hash);
}

void guarda_hash() {
    guarda_hash_en(archivo_hash);
}
