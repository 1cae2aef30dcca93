// The UCI front end of the engine: the dialogue with a chess GUI on standard input and output.
#pragma once

// The engine's name and version, as uci and --version give them.
constexpr const char* nombre_del_motor = "NAU";
constexpr const char* version_del_motor = "1.0.0";

// Sets up the engine: keys, the initial position, every option at its default.
void prepara_motor();

// Sets up the engine, then answers UCI commands until quit or the end of input. A reader thread takes
// the lines in, so that stop, quit, ponderhit and isready are answered while a search runs.
void dialogo_uci();
