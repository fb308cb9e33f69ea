#pragma once
// The sound card as a signal source: the measurement tone, the amplitude mode's x scale and the
// sweep's settings. The overtone amplitudes live with the sound view, whose fit fills them too.

#include <cstdint>

namespace velora::sound {

struct ToneState {
    std::int32_t ToneFrequency = 440;  // Hz; in a sweep the frequency of the current step
    bool ToneOn = false;               // "Lav lyd vha. pc"
    bool XInCm = false;                // "Skaler X-aksen i cm"
    double XStartCm = 0.0;
    double XStepCm = 1.0;
    std::uint16_t SweepStart = 70;
    std::uint16_t SweepStop = 1200;
    std::uint16_t SweepStep = 2;
    double SweepStepTime = 0.05;  // seconds per step, 0.05..4
    bool SweepMeasure = false;    // "Mål lyd"
    std::int32_t SweepSteps = 0;
    std::int32_t ToneLength = 0;  // samples of the amplitude mode's tone
};

}  // namespace velora::sound
