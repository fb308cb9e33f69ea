// The titration model's chemistry against textbook curves and an independent cubic, the warm
// start against the cold bisection, and the activity correction of the acid constants.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graph/PkUnused.h"
#include "graph/TitrationModel.h"

namespace velora::graph {
namespace {

// Sets up a single acid titrated with 0.1 M base. The volumes are in mL.
core::TitrationSettings Acid(core::PkValues pk, double volume, double conc = 0.1) {
    core::TitrationSettings t;
    t.TitrandKind = core::TitrandOneAcid;
    t.PKsAcid1 = pk;
    t.AcidVolume = volume;
    t.AcidConc = conc;
    t.BaseConc = 0.1;
    return t;
}

// Uses the cold solve, built from the settings' constants, with no warm start.
double PHAt(const core::TitrationSettings& t, double v) {
    PointConcentrations c;
    EXPECT_TRUE(ConcentrationsAt(t, v, c));
    return SolvePH(MakeConstants(t), c);
}

TEST(TitrationModelTest, IonProductFollowsTheTemperature) {
    // pKw at 25 °C is about 14.0264, and it falls as the temperature rises.
    EXPECT_NEAR(PKwAt(25), 14.0264, 5e-5);
    EXPECT_LT(PKwAt(30), PKwAt(10));
}

struct CurveCase {
    const char* Name;
    core::TitrationSettings Settings;
    std::vector<std::pair<double, double>> Points;  // volume, pH
    double Tolerance;
};

TEST(TitrationModelTest, CurvesMatchTheTextbook) {
    core::TitrationSettings ammonia;
    ammonia.TitrandKind = core::TitrandOneBase;
    // Slot 1 holds the pKb of 4.75, so the half-equivalence pH should be about 14 - 4.75 = 9.25.
    ammonia.PKbBase1 = {0, 4.75, kOff, kOff, kOff};
    ammonia.BaseVolume = 25;
    ammonia.BaseConc = 0.1;
    ammonia.AcidConc = 0.1;
    // Acetic acid gives pH = pKa 4.76 at half equivalence. 50 mL of 0.1 M HCl reaches pH 7 at 50
    // mL. For phosphoric acid, 37.5 mL is 1.5 equivalents of 25 mL at 0.1 M, so the pH equals
    // pKa2.
    const CurveCase cases[] = {
        {"acetic acid",
         Acid({0, 4.76, kOff, kOff, kOff}, 25),
         {{0, 2.88}, {12.5, 4.76}, {25, 8.74}},
         0.01},
        {"hydrochloric acid",
         Acid({0, kOff, kOff, kOff, kOff}, 50),
         {{0, 1.00},
          {25, 1.48},
          {49, 3.00},
          {49.9, 4.00},
          {50, 7.00},
          {50.1, 10.00},
          {51, 11.00},
          {75, 12.30},
          {100, 12.52}},
         0.03},
        {"ammonia with HCl", ammonia, {{0, 11.12}, {12.5, 9.25}, {25, 5.27}}, 0.04},
        {"phosphoric acid", Acid({0, 2.15, 7.20, 12.15, kOff}, 25), {{37.5, 7.20}}, 0.02},
    };
    for (const CurveCase& c : cases) {
        for (const auto& [v, pH] : c.Points)
            EXPECT_NEAR(PHAt(c.Settings, v), pH, c.Tolerance) << c.Name << " at " << v << " mL";
    }
}

TEST(TitrationModelTest, FirstAcidWithoutValuesIsStrong) {
    // 0.64 M, the most the concentration bar gives: pH = -log10(0.64).
    const auto t = Acid({0, kOff, kOff, kOff, kOff}, 100, 0.64);
    EXPECT_NEAR(PHAt(t, 0), 0.1938, 2e-4);
}

TEST(TitrationModelTest, FirstBaseWithoutValuesIsStrong) {
    core::TitrationSettings t;
    t.TitrandKind = core::TitrandOneBase;
    t.BaseVolume = 50;
    t.BaseConc = 0.1;
    t.AcidConc = 0.1;
    // With the pKb values left at their defaults, 0.1 M base gives pH = pKw - 1.
    EXPECT_NEAR(PHAt(t, 0), PKwAt(25) - 1.0, 0.01);
}

// [H+] of a weak acid titrated with a base that is fully protonated: the cubic
// H^3 + (Ka + Cb)H^2 + (Cb Ka - Ca Ka - Kw)H - Ka Kw = 0, solved by bisection on log H.
double CubicPH(double ca, double cb, double ka, double kw) {
    const auto f = [&](double h) {
        return h * h * h + (ka + cb) * h * h + (cb * ka - ca * ka - kw) * h - ka * kw;
    };
    double lo = 0.0, hi = 15.0;  // pH; f falls as the pH rises
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (f(std::pow(10.0, -mid)) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST(TitrationModelTest, WeakAcidAgreesWithTheCubicAndWarmStartWithColdStart) {
    auto t = Acid({0, 4.2, kOff, kOff, kOff}, 40, 0.05);
    // A pKb of -20 makes the titrant act as a strong base, which is what the cubic assumes.
    t.TitrantPKb = -20;
    t.BaseConc = 0.08;
    // Equivalence falls at 40 × 0.05 / 0.08 = 25 mL, inside the 60 mL range.
    const std::vector<double> volumes = ModelVolumes(60, DefaultModelPoints);
    std::vector<double> warm(volumes.size());
    // The warm-started curve must stay within 1e-3 of the cubic and within 2e-4 of a cold solve at
    // each point.
    ComputeCurve(t, volumes, warm);
    const double kw = std::pow(10.0, -PKwAt(25));
    double worstCubic = 0, worstCold = 0;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        PointConcentrations c;
        ASSERT_TRUE(ConcentrationsAt(t, volumes[i], c));
        worstCubic =
            std::max(worstCubic, std::abs(warm[i] - CubicPH(c.Ca, c.Cb, std::pow(10.0, -4.2), kw)));
        worstCold = std::max(worstCold, std::abs(warm[i] - SolvePH(MakeConstants(t), c)));
    }
    EXPECT_LT(worstCubic, 1e-3);
    EXPECT_LT(worstCold, 2e-4);
}

TEST(TitrationModelTest, ActivityCorrectionFollowsTheChargeOfEachStep) {
    const double s = 0.24;  // about I = 0.1
    struct Case {
        const char* Name;
        int InUse;
        int Neutral;
        // The cases follow (m - 0.5 - (InUse - Neutral))·s, where a Neutral of -1 counts as InUse.
        // For alanine step 2 this gives (2 - 0.5 - 1)·0.24 = 0.12.
        std::vector<double> Exponents;  // log10(K'm / Km)
    } cases[] = {
        {"acetic acid", 1, -1, {0.5 * s}},
        {"ammonium (Ammoniak/9.24*)", 1, 0, {-0.5 * s}},
        {"phosphoric acid", 3, 3, {0.5 * s, 1.5 * s, 2.5 * s}},
        {"phosphoric acid without a mark", 3, -1, {0.5 * s, 1.5 * s, 2.5 * s}},
        {"alanine (2.35/*9.87)", 2, 1, {-0.5 * s, 0.5 * s}},
    };
    for (const Case& c : cases) {
        // Slots 0 and 4 are zero; only steps 1 to InUse are checked.
        std::array<double, core::PkCount + 1> k{0, 1e-3, 1e-7, 1e-12, 0};
        const auto corrected = CorrectedConstants(k, s, c.InUse, c.Neutral);
        for (std::size_t m = 1; m <= c.Exponents.size(); ++m)
            EXPECT_NEAR(std::log10(corrected[m] / k[m]), c.Exponents[m - 1], 1e-12)
                << c.Name << " step " << m;
    }
}

TEST(TitrationModelTest, IonicStrengthLowersTheHalfEquivalencePH) {
    auto t = Acid({0, 4.76, kOff, kOff, kOff}, 25);
    const double plain = PHAt(t, 12.5);
    t.IonicStrength = true;
    const double corrected = PHAt(t, 12.5);
    // At acetic acid's half equivalence, the correction lowers the pH by between 0.05 and 0.2.
    EXPECT_LT(corrected, plain - 0.05);
    EXPECT_GT(corrected, plain - 0.2);
}

TEST(TitrationModelTest, NoSolutionWithoutVolume) {
    auto t = Acid({0, 4.76, kOff, kOff, kOff}, 25);
    std::vector<double> v{-30, 0, 10}, pH(3);
    ComputeCurve(t, v, pH);
    // A negative volume gives no solution, while 0 mL still gives the pure acid's pH.
    EXPECT_TRUE(std::isnan(pH[0]));
    EXPECT_NEAR(pH[1], 2.88, 0.01);
}

}  // namespace
}  // namespace velora::graph
