// The squares of one side's pieces and of the other side's pieces by kind: what the legality information,
// the attacked-square test and the evaluation's summary share.
#pragma once

#include <cstdint>

namespace geometria {

// The squares of one side's pieces and of the other side's pieces by kind, as bit masks.
struct piezas_lado {
    std::uint64_t ocupadas;            // every occupied square
    std::uint64_t propias;             // the side's own pieces
    std::uint64_t peones;              // the side's own pawns
    std::uint64_t peones_rivales;      // the other side's pawns
    std::uint64_t caballos_rivales;    // its knights
    std::uint64_t diagonales_rivales;  // its bishops and queens
    std::uint64_t rectas_rivales;      // its rooks and queens
    std::uint64_t rey_rival;           // its king
};

}  // namespace geometria
