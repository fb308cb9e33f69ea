#pragma once
// The random draws of the counting simulations: a throw of the remaining dice (a die showing
// the chosen face decays) and one count of the Poisson run (100 trials with p = 0.1).

#include <cstdint>

#include "core/IRandom.h"

namespace velora::simulations {

inline constexpr std::uint32_t DiceFaces = 6;
inline constexpr std::uint32_t DecayFace = 2;
inline constexpr int CountTrials = 100;
inline constexpr std::uint32_t CountTrialFaces = 10;  // a draw of 9 is a success: p = 0.1

// ThrowDice: the dice still in play after one throw of diceLeft dice.
std::int32_t ThrowDice(core::IRandom& random, std::int32_t diceLeft);

// One count of the Poisson run: successes in CountTrials draws.
int BinomialCount(core::IRandom& random);

}  // namespace velora::simulations
