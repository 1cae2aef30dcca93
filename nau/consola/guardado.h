// Saving text to a file as one piece: the file ends up with all of it appended or exactly as it was.
#pragma once

#include <string>

// Appends texto to the file at ruta (created when missing). SIGINT, SIGTERM and SIGHUP wait until the
// save is over; a write that fails part-way leaves the file as it was. True when it all reached the file.
bool anade_entero(const std::string& ruta, const std::string& texto);
