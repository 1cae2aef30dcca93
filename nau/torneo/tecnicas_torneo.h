// The search's selective techniques, each of which a measuring build may leave out to learn by games what
// it gains: cmake -DNAU_TORNEO_SIN="nula;lmr" compiles the search with NAU_TORNEO_SIN="nula,lmr". In a
// normal build every one is on and each test of them folds away.
#pragma once

#include <string_view>

#ifndef NAU_TORNEO_SIN
#define NAU_TORNEO_SIN ""
#endif

namespace tecnicas {

// Whether the comma-separated list NAU_TORNEO_SIN names the technique nombre.
constexpr bool quitada(std::string_view nombre) {
    std::string_view resto = NAU_TORNEO_SIN;
    while (!resto.empty()) {
        const std::size_t coma = resto.find(',');
        if (resto.substr(0, coma) == nombre) return true;
        resto = coma == std::string_view::npos ? std::string_view{} : resto.substr(coma + 1);
    }
    return false;
}

inline constexpr bool aspiracion = !quitada("aspiracion");  // aspiration windows around the last score
inline constexpr bool nula = !quitada("nula");              // null-move pruning
inline constexpr bool rfp = !quitada("rfp");                // reverse futility pruning
inline constexpr bool futilidad = !quitada("futilidad");    // futility pruning of quiet moves
inline constexpr bool lmp = !quitada("lmp");                // late-move pruning
inline constexpr bool see = !quitada("see");                // pruning of moves losing material by exchange
inline constexpr bool lmr = !quitada("lmr");                // late-move reductions
inline constexpr bool jaque = !quitada("jaque");            // check extension
inline constexpr bool singular = !quitada("singular");      // singular extension of the table's move
inline constexpr bool correccion = !quitada("correccion");  // static evaluation corrected by history

}  // namespace tecnicas
