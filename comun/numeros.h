// The numbers typed at the programs' questions: decimal integers read from a word, refusing anything
// else. A number too large for its type reads as the type's end on its side, outside every range asked
// for, so a huge number is refused, or taken as the largest allowed value, but never wraps around.
#pragma once

#include <optional>
#include <string_view>

// The word as a whole decimal integer: an optional sign, then digits only (at least one); empty for any
// other word. Beyond the range of long long it gives the range's end on the number's side.
std::optional<long long> entero_de_palabra(std::string_view palabra);

// The word as a whole number of digits only (no sign, at least one digit); empty for any other word.
// Beyond the range of unsigned long long it gives that type's largest value.
std::optional<unsigned long long> natural_de_palabra(std::string_view palabra);

// The decimal integer that begins the text: an optional sign and at least one digit, whatever follows
// them ignored; empty when the text does not begin so. Beyond the range of long long it gives the
// range's end on the number's side.
std::optional<long long> entero_al_principio(std::string_view texto);

// The word as a whole decimal integer (as entero_de_palabra) from minimo to maximo; empty for any other
// word and for a number outside that range.
std::optional<long long> entero_entre(std::string_view palabra, long long minimo, long long maximo);
