// Console input: every read flushes what was printed first and reports the end of input.
#pragma once

#include <string>

// Flushes standard output, then reads one whole line into linea, without a final carriage return;
// false at end of input.
bool lee_linea(std::string& linea);

// Flushes standard output, then reads the next whitespace-delimited word, across lines; false at end of
// input.
bool lee_palabra(std::string& palabra);

// Flushes standard output, then drops what is left of the current input line, its newline included.
void descarta_resto_de_linea();
