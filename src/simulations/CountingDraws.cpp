// The generator is seeded once at start-up: reseeding before every throw would give the throws
// of a sum, a tick apart, nearly the same seed.

#include "simulations/CountingDraws.h"

namespace velora::simulations {

std::int32_t ThrowDice(core::IRandom& random, std::int32_t diceLeft) {
    std::int32_t removed = 0;
    for (std::int32_t i = 0; i < diceLeft; ++i) {
        if (random.Below(DiceFaces) == DecayFace)
            ++removed;
    }
    return diceLeft - removed;
}

int BinomialCount(core::IRandom& random) {
    int count = 0;
    for (int i = 0; i < CountTrials; ++i) {
        if (random.Below(CountTrialFaces) == CountTrialFaces - 1)
            ++count;
    }
    return count;
}

}  // namespace velora::simulations
