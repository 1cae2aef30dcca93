// Console input: every read flushes what was printed first and reports the end of input. A line or
// word is kept up to a few KB and the rest skipped as it is read, so endless input needs no memory.
#pragma once

#include <string>

// Flushes standard output; when it cannot be written the program ends with status 1.
void vacia_salida();

// Flushes standard output, then reads one whole line into linea, without a final carriage return;
// false at end of input.
bool lee_linea(std::string& linea);

// Flushes standard output, then reads the next whitespace-delimited word, across lines; false at end of
// input.
bool lee_palabra(std::string& palabra);

// Flushes standard output, then drops what is left of the current input line, its newline included.
void descarta_resto_de_linea();
