// The UCI front end of the engine: the dialogue with a chess GUI on standard input and output.
#pragma once

// Sets up the engine, then answers UCI commands until quit or the end of input. A reader thread takes
// the lines in, so that stop, quit and isready are answered while a search runs.
void dialogo_uci();
