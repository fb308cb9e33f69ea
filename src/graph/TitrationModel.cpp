/*
 * Computes the model pH curve by solving a charge balance at each added volume. MakeConstants
 * turns the settings into equilibrium constants once per curve, ConcentrationsAt dilutes sample
 * and titrant to each point, and TooAcid compares positive with negative charge at a trial pH.
 * Bisect moves the trial up or down on that answer with halving steps, starting cold at pH 7 or,
 * when the two previous points bracket the root, from their extrapolation.
 */
#include "graph/TitrationModel.h"

#include <algorithm>
#include <cmath>

#include "platform/VectorState.h"

namespace velora::graph {

namespace {

using Constants = std::array<double, core::PkCount + 1>;

constexpr double kStrongK1 = 1e19;  // the first substance without a pK value in use: strong
constexpr double kOffK = 1e-20;
// From 7 with a first step of 3.5 the steps add up to just under 7, so a cold search reaches about
// pH 0 to 14; it makes 17 moves, the last of about 5.3e-5.
constexpr double kColdStart = 7.0;
constexpr double kColdStep = 3.5;
// One halving past 1e-4: a search from the extrapolated start then ends within 2e-4 of one from 7.
constexpr double kLastStep = 5e-5;

double KOf(double pk) {
    return std::pow(10.0, -pk);
}

// Charge carried per formula unit, averaged over the forms of a polyprotic substance:
// C * (1 + 2K2/H + 3K2K3/H^2 + 4K2K3K4/H^3) / (H/K1 + 1 + K2/H + K2K3/H^2 + K2K3K4/H^3), with the
// products built step by step so that no power of H overflows.
double Charge(double c, const Constants& k, double h) {
    const double t2 = k[2] / h;
    const double t3 = t2 * k[3] / h;
    const double t4 = t3 * k[4] / h;
    return c * (1.0 + 2.0 * t2 + 3.0 * t3 + 4.0 * t4) / (h / k[1] + 1.0 + t2 + t3 + t4);
}

// True when the positive charge (protonated titrant base and H+) exceeds the negative (OH- and the
// acid's anions), which means the true pH is above the trial; h is the trial H+ concentration.
bool AcidTooAcid(const TitrationConstants& k, const PointConcentrations& c, double h) {
    if (k.Ionic) {
        const double t2 = k.K[2] / h;
        const double t3 = t2 * k.K[3] / h;
        const double t4 = t3 * k.K[4] / h;
        // a1 is the first dissociated form; weighting it by 1, 4, 9 and 16 adds concentration
        // times squared charge over the acid's forms, so sum / 2 is the ionic strength I, and s =
        // sqrt(I) / (1 + sqrt(I)).
        const double a1 = c.Ca / (h / k.K[1] + 1.0 + t2 + t3 + t4);
        const double bh = c.Cb / (k.Kc / h + 1.0);
        const double sum = k.Kw / h + h + bh + a1 * (1.0 + 4.0 * t2 + 9.0 * t3 + 16.0 * t4);
        const double r = std::sqrt(sum / 2.0);
        const double s = r / (r + 1.0);
        const Constants corrected = CorrectedConstants(k.K, s, k.InUse, k.NeutralCount);
        const double kw = k.Kw * std::pow(10.0, 0.509 * s);
        const double kt = k.Kt * std::pow(10.0, -s);
        const double bhCorrected = c.Cb / (kw / (kt * h) + 1.0);
        return bhCorrected + h > kw / h + Charge(c.Ca, corrected, h);
    }
    const double bh = c.Cb / (k.Kc / h + 1.0);
    double q = Charge(c.Ca, k.K, h);
    if (k.Second)
        q += Charge(c.Ca2, k.K2, h);
    return bh + h > k.Kw / h + q;
}

bool BaseTooAcid(const TitrationConstants& k, const PointConcentrations& c, double h) {
    // For bases the same balance runs with OH- in the place of H+: Charge gives the positive
    // charge of the protonated base forms, and the titrant acid's anion joins OH- on the negative
    // side.
    const double oh = k.Kw / h;
    const double anion = c.Ca / (h / k.Ka + 1.0);
    double p = Charge(c.Cb, k.K, oh);
    if (k.Second)
        p += Charge(c.Cb2, k.K2, oh);
    return oh + anion < h + p;
}

double Bisect(const TitrationConstants& k, const PointConcentrations& c, double pH, double step) {
    do {
        pH += TooAcid(k, c, pH) ? step : -step;
        step /= 2.0;
    } while (step >= kLastStep);
    return pH;
}

}  // namespace

double PKwAt(double celsius) {
    // At 25 °C: 2970 / 298 + 4.06 ≈ 14.03.
    return 2970.0 / (celsius + 273.0) + 4.06;
}

bool AcidsTitrated(const core::TitrationSettings& t) {
    return t.TitrandKind != core::TitrandOneBase && t.TitrandKind != core::TitrandTwoBases;
}

int PkInUse(const core::PkValues& pk) {
    int n = 0;
    for (int m = 1; m <= core::PkCount; ++m) {
        if (pk[m] < core::PkOff)
            ++n;
    }
    return n;
}

TitrationConstants MakeConstants(const core::TitrationSettings& t) {
    TitrationConstants k;
    k.Acids = AcidsTitrated(t);
    k.Kw = KOf(PKwAt(t.Temperature));
    if (k.Acids) {
        k.Second = t.TitrandKind == core::TitrandTwoAcids;
        k.Ionic = t.IonicStrength && !k.Second;
        for (int m = 1; m <= core::PkCount; ++m) {
            // An unused first-acid step gets a K of 0, which removes its terms from Charge; an
            // unused second-acid step gets the tiny kOffK instead.
            k.K[m] = t.PKsAcid1[m] < core::PkOff ? KOf(t.PKsAcid1[m]) : 0.0;
            k.K2[m] = t.PKsAcid2[m] < core::PkOff ? KOf(t.PKsAcid2[m]) : kOffK;
        }
        // Only an unused first step, with K 0, lies below kOffK; the value 1e19 makes h/K1 in
        // Charge negligible, so that step counts as fully dissociated.
        if (k.K[1] < kOffK)
            k.K[1] = kStrongK1;
        k.InUse = PkInUse(t.PKsAcid1);
        k.NeutralCount = t.NeutralCount;
        k.Kt = KOf(t.TitrantPKb);
        k.Kc = k.Kw / k.Kt;
    } else {
        k.Second = t.TitrandKind == core::TitrandTwoBases;
        for (int m = 1; m <= core::PkCount; ++m) {
            k.K[m] = t.PKbBase1[m] < core::PkOff ? KOf(t.PKbBase1[m]) : kOffK;
            k.K2[m] = t.PKbBase2[m] < core::PkOff ? KOf(t.PKbBase2[m]) : kOffK;
        }
        // As with the acids: a first base without any value in use is a strong base, not none.
        if (PkInUse(t.PKbBase1) == 0)
            k.K[1] = kStrongK1;
        k.Ka = KOf(t.TitrantPKs);
    }
    return k;
}

Constants CorrectedConstants(const Constants& k, double s, int inUse, int neutralCount) {
    const int neutral = neutralCount >= 0 ? neutralCount : inUse;
    Constants corrected{};
    for (int m = 1; m <= core::PkCount; ++m) {
        const int charge = inUse - neutral + 1 - m;
        corrected[m] = k[m] * std::pow(10.0, s * (0.5 - charge));
    }
    return corrected;
}

bool ConcentrationsAt(const core::TitrationSettings& t, double v, PointConcentrations& c) {
    const bool acids = AcidsTitrated(t);
    const double sample = acids ? t.AcidVolume : t.BaseVolume;
    const double total = sample + v;
    if (!(total > 0.0))
        return false;
    const double first = (acids ? t.AcidConc : t.BaseConc) * sample / total;
    const double second = (acids ? t.Acid2Conc : t.Base2Conc) * sample / total;
    const double titrant = (acids ? t.BaseConc : t.AcidConc) * v / total;
    // The order is Ca, Ca2, Cb, Cb2, so with bases titrated the titrant acid fills Ca. Example: a
    // 10 mL sample with v = 5 mL scales the sample's concentrations by 10/15 and the titrant's by
    // 5/15.
    c = acids ? PointConcentrations{first, second, titrant, 0.0}
              : PointConcentrations{titrant, 0.0, first, second};
    return true;
}

bool TooAcid(const TitrationConstants& k, const PointConcentrations& c, double pH) {
    const double h = std::pow(10.0, -pH);
    return k.Acids ? AcidTooAcid(k, c, h) : BaseTooAcid(k, c, h);
}

double SolvePH(const TitrationConstants& k, const PointConcentrations& c) {
    return Bisect(k, c, kColdStart, kColdStep);
}

void ComputeCurve(const core::TitrationSettings& t, std::span<const double> volumes,
                  std::span<double> pH) {
    platform::ClearUpperVectorState();
    const TitrationConstants k = MakeConstants(t);
    const std::size_t n = std::min(volumes.size(), pH.size());
    for (std::size_t i = 0; i < n; ++i) {
        PointConcentrations c;
        if (!ConcentrationsAt(t, volumes[i], c)) {
            pH[i] = NAN;
            continue;
        }
        if (i >= 2) {
            // The curve is smooth: the root is usually near the straight continuation of the two
            // points before, which saves most of the sixteen halvings.
            const double p = pH[i - 1];
            const double d = pH[i - 1] - pH[i - 2];
            const double near = p + 0.9 * d;
            const double far = p + 1.3 * d;
            // For acids the pH rises with volume, so the root must lie above near and below far;
            // for bases d is negative and near and far swap roles. A NaN among the two previous pH
            // values, or d = 0, fails this test and falls back to the cold start.
            const bool bracketed = k.Acids ? TooAcid(k, c, near) && !TooAcid(k, c, far)
                                           : TooAcid(k, c, far) && !TooAcid(k, c, near);
            if (bracketed) {
                // Starts at the bracket's middle with a fifth of |d| as the step: for d = 0.01 the
                // step begins at 0.002 and the search makes 6 moves instead of 17.
                pH[i] = Bisect(k, c, p + 1.1 * d, 0.2 * std::abs(d));
                continue;
            }
        }
        pH[i] = SolvePH(k, c);
    }
}

std::vector<double> ModelVolumes(double xmax, int n) {
    std::vector<double> v(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = n > 1 ? xmax * i / (n - 1) : 0.0;
    return v;
}

}  // namespace velora::graph
