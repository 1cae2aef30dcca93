// The search's selective techniques, each of which a measuring build may leave out to learn by games what
// it gains: cmake -DNAU_TORNEO_SIN="nula;lmr" defines NAU_TORNEO_SIN_NULA and NAU_TORNEO_SIN_LMR. In a
// normal build every one is on and each test below folds away.
#pragma once

namespace tecnicas {

#ifdef NAU_TORNEO_SIN_ASPIRACION
inline constexpr bool aspiracion = false;  // aspiration windows around the last iteration's score
#else
inline constexpr bool aspiracion = true;
#endif
#ifdef NAU_TORNEO_SIN_NULA
inline constexpr bool nula = false;  // null-move pruning
#else
inline constexpr bool nula = true;
#endif
#ifdef NAU_TORNEO_SIN_RFP
inline constexpr bool rfp = false;  // reverse futility pruning
#else
inline constexpr bool rfp = true;
#endif
#ifdef NAU_TORNEO_SIN_FUTILIDAD
inline constexpr bool futilidad = false;  // futility pruning of quiet moves
#else
inline constexpr bool futilidad = true;
#endif
#ifdef NAU_TORNEO_SIN_LMP
inline constexpr bool lmp = false;  // late-move pruning
#else
inline constexpr bool lmp = true;
#endif
#ifdef NAU_TORNEO_SIN_SEE
inline constexpr bool see = false;  // pruning of moves that lose material by static exchange
#else
inline constexpr bool see = true;
#endif
#ifdef NAU_TORNEO_SIN_LMR
inline constexpr bool lmr = false;  // late-move reductions
#else
inline constexpr bool lmr = true;
#endif
#ifdef NAU_TORNEO_SIN_JAQUE
inline constexpr bool jaque = false;  // check extension
#else
inline constexpr bool jaque = true;
#endif

}  // namespace tecnicas
