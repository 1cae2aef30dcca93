// The UCI channel: whole lines out to the GUI, and a reader thread that takes lines in and answers
// what must not wait for a running search (stop, quit, ponderhit, isready).
#pragma once

#include <atomic>
#include <cstdint>
#include <sstream>
#include <string>

#include "busqueda_torneo.h"
#include "tiempo_torneo.h"

// Writes one line to standard output and flushes it, from any thread; the program ends when the GUI is gone.
void envia(const std::string& linea);

// What the command reader tells the search of the go running now: stop at once, and whether it is still
// pondering (its time limits then wait for ponderhit, which also moves its start to that moment).
using senales_de_go = control_torneo;
extern senales_de_go senales;

// Starts the reader thread; at the end of input it queues quit.
void arranca_lector();

// Next queued command line; false once the queue is empty and the input is over.
bool siguiente_orden(std::string& linea);

// The words of a line from its first command word on (orden empty when the line has none).
std::istringstream desde_la_orden(const std::string& linea, std::string& orden);

// Marks the start of the next go (in arrival order) and returns its number; hasta_stop when it may only
// end by stop (infinite, or no limit); ponder when it starts pondering. A stop that already arrived for
// it is applied at once.
int empieza_go(bool hasta_stop, bool ponder, std::int64_t inicio_ms);

// Waits until go numero may answer: a stop for it arrived, or it neither searches until stop nor ponders
// any more (ponderhit), or the input ended.
void espera_permiso_de_responder(int numero, bool hasta_stop);

// Marks the running go as answered.
void termina_go();
