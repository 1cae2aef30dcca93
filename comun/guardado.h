// Appending a text to a file as one piece: the file ends up with all of it appended or exactly as it was.
#pragma once

#include <string>
#include <string_view>

// What an append does with a last line of the file that has no newline: a format of one item per line
// ends it first, so that the first new item does not join it; other formats leave it as it is.
enum class linea_cortada { se_deja, se_acaba };

// Appends texto to the file at ruta (created when missing); true when all of it reached the file.
// SIGINT, SIGTERM and SIGHUP wait until the append is over, and a size limit makes it fail instead of
// ending the program (SIGXFSZ). On failure the file is left as it was: cut back to its earlier size, or
// removed when the append created it.
bool anade_entero(const std::string& ruta, std::string_view texto, linea_cortada ultima);
