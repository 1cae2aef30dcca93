// The file of lost positions: loading it into the leaf cache and appending the newly found ones.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The file of lost positions, in the current directory.
extern const char* const archivo_hash;

// Replaces the leaf cache with the keys of the table file, each valued as lost.
void carga_hash();

// Appends the newly found lost positions to the table file and prints its size.
void guarda_hash();

// carga_hash on the file at ruta.
void carga_hash_de(const std::string& ruta);

// guarda_hash on the file at ruta.
void guarda_hash_en(const std::string& ruta);

// Hands the decimal numbers of the file over in order, in runs, as a stream reads them one after another
// up to the first that fails (a word that is not a number, a number too large for long long); nothing
// when the file is missing or unreadable.
void recorre_numeros(const std::string& ruta,
                     const std::function<void(const long long*, std::size_t)>& tanda);
