#pragma once
// The titration model's settings and the equivalence points found last. They live for the run
// of the program and are never written to a file, so a new model window shows the last choice.
// Plain data; velora::graph computes with it.

#include <array>
#include <cstdint>

namespace velora::core {

// TitrandKind: what is titrated (0 while nothing is chosen yet).
enum TitrandKindCode : std::uint16_t {
    TitrandNone = 0,
    TitrandOneAcid = 1,
    TitrandTwoAcids = 2,
    TitrandOneBase = 3,
    TitrandTwoBases = 4,
};

inline constexpr int PkCount = 4;            // pK values per substance, index 1..4
inline constexpr double PkOff = 15.0;        // a pK value of this or more is not in use
inline constexpr int EquivalenceLimit = 10;  // points kept by the equivalence search

using PkValues = std::array<double, PkCount + 1>;  // index 1..4

struct TitrationSettings {
    bool ModelOnData = false;  // the model is computed at the volumes of a measured curve
    bool ShowPk = false;       // the pK and equivalence-volume lines are drawn
    std::uint16_t TitrandKind = TitrandNone;
    PkValues PKsAcid1{0.0, 5.0, 20.0, 20.0, 20.0};
    PkValues PKsAcid2{0.0, 20.0, 20.0, 20.0, 20.0};
    PkValues PKbBase1{0.0, 20.0, 20.0, 20.0, 20.0};
    PkValues PKbBase2{0.0, 20.0, 20.0, 20.0, 20.0};
    double BaseVolume = 100.0;  // mL: the base sample, or "Xmaks." when acids are titrated
    double AcidVolume = 100.0;  // mL: the acid sample, or "Xmaks." when bases are titrated
    double BaseConc = 0.1;      // mol/L: the first base, or the titrant base
    double Base2Conc = 0.1;
    double AcidConc = 0.1;  // mol/L: the first acid, or the titrant acid
    double Acid2Conc = 0.1;
    double TitrantPKb = -1.7;
    double TitrantPKs = -7.0;
    double PKw = 14.0;               // from the temperature before every computation
    std::uint16_t Temperature = 25;  // °C, 10..30
    bool IonicStrength = false;      // "Benyt  ionstyrker" (one acid only)
    double FineAcid1 = 1.0;          // 1, or 10 while the page's "fin" box is ticked
    double FineAcid2 = 1.0;
    double FineBase1 = 1.0;
    double FineBase2 = 1.0;
    std::array<double, EquivalenceLimit + 1> EqVolume{};  // index 1..10
    std::array<double, EquivalenceLimit + 1> EqPH{};
    std::uint16_t EqCount = 0;     // points found and shown; 0: none shown
    std::int32_t EqDirection = 1;  // +1 for a rising measured curve, -1 for a falling one
    // -1, or how many pKs values of the first acid come from its uncharged form on (the "*" of
    // the acid list).
    std::int32_t NeutralCount = -1;
};

}  // namespace velora::core
