#pragma once
// The theoretical pH curve of a titration: the charge balance of one or two acids titrated with a
// base, or one or two bases titrated with an acid, solved for the pH by bisection at every added
// volume. Pure functions of the settings; the commands copy the result into the store.

#include <array>
#include <span>
#include <vector>

#include "core/TitrationSettings.h"

namespace velora::graph {

inline constexpr int DefaultModelPoints = 2198;

// The ion product's exponent at a temperature in °C.
double PKwAt(double celsius);

// True for the titrand kinds in which acids are titrated with a base (also while none is chosen).
bool AcidsTitrated(const core::TitrationSettings& t);

// How many pK values of a substance are in use (below 15).
int PkInUse(const core::PkValues& pk);

// The constants of one computation, taken from the settings.
struct TitrationConstants {
    bool Acids = true;    // acids titrated with a base; else bases with an acid
    bool Second = false;  // a second acid or base takes part
    bool Ionic = false;   // activities from the ionic strength (one acid only)
    std::array<double, core::PkCount + 1> K{};   // first acid Ka, or first base Kb; index 1..4
    std::array<double, core::PkCount + 1> K2{};  // second acid or base
    double Kw = 0.0;
    double Kt = 0.0;  // the titrant base's Kb (acids titrated)
    double Kc = 0.0;  // Kw / Kt
    double Ka = 0.0;  // the titrant acid's Ka (bases titrated)
    int InUse = 0;    // pK values of the first acid in use
    int NeutralCount = -1;
};
TitrationConstants MakeConstants(const core::TitrationSettings& t);

// The acid constants corrected for the activity factor s: K'm = Km * 10^(s * (0.5 - z_m)), with
// z_m = inUse - neutral + 1 - m the charge of step m's acid form (neutral -1 counts as inUse).
std::array<double, core::PkCount + 1> CorrectedConstants(
    const std::array<double, core::PkCount + 1>& k, double s, int inUse, int neutralCount);

// The analytical concentrations at one point of the curve, in mol/L.
struct PointConcentrations {
    double Ca = 0.0, Ca2 = 0.0, Cb = 0.0, Cb2 = 0.0;
};
// At added volume v (mL); nothing when the total volume is not positive.
bool ConcentrationsAt(const core::TitrationSettings& t, double v, PointConcentrations& c);

// Whether the true pH lies above the trial value.
bool TooAcid(const TitrationConstants& k, const PointConcentrations& c, double pH);

// The pH by bisection from 7 with step 3.5 (the cold start).
double SolvePH(const TitrationConstants& k, const PointConcentrations& c);

// The curve at the given volumes (mL); pH has the same size. From the third point on the search
// starts at the extrapolation of the two before when the root lies near it. Points where no
// solution exists (a total volume of 0 or less) get NaN. Kw follows the temperature.
void ComputeCurve(const core::TitrationSettings& t, std::span<const double> volumes,
                  std::span<double> pH);

// n volumes evenly from 0 to xmax.
std::vector<double> ModelVolumes(double xmax, int n);

}  // namespace velora::graph
