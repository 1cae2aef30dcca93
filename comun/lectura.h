// Console input: every read flushes what was printed first and reports the end of input. A line or
// word is kept up to largo_maximo_de_lectura characters and the rest skipped as it is read, so endless
// input needs no memory.
#pragma once

#include <cstddef>
#include <string>

// Longest line or word kept: longer than any command or answer can mean.
constexpr std::size_t largo_maximo_de_lectura = 4096;

// Exit status of a program whose standard output can no longer be written.
constexpr int estado_sin_salida = 1;

// Flushes standard output; when it cannot be written the program ends with status estado_sin_salida.
void vacia_salida();

// Flushes standard output, then reads one whole line of standard input into linea, without its newline
// nor a carriage return before it; false at end of input.
bool lee_linea(std::string& linea);

// Flushes standard output, then reads the next whitespace-delimited word of standard input, across
// lines; false at end of input.
bool lee_palabra(std::string& palabra);

// Flushes standard output, then drops what is left of the current input line, its newline included.
void descarta_resto_de_linea();
