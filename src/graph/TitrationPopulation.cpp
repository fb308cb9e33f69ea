#include "graph/TitrationPopulation.h"

#include <cmath>

#include "graph/TitrationModel.h"

namespace velora::graph {

PopulationResult ComputePopulation(const core::TitrationSettings& t,
                                   std::span<const double> volumes, std::span<const double> pH) {
    PopulationResult r;
    if (pH.empty() || std::abs(pH[0]) <= 1e-6) {
        r.Refusal = QStringLiteral("Beregn først pH-kurve i Model");
        return r;
    }
    if (t.TitrandKind != core::TitrandOneAcid) {
        r.Refusal = QStringLiteral("Der regnes kun på én syre!");
        return r;
    }
    if (!(t.AcidConc > 0.0)) {
        r.Refusal = QStringLiteral("Syrens koncentration er 0");
        return r;
    }
    std::array<double, core::PkCount + 1> k{};
    // A step that is off has no form after it: a tiny constant in its place would hand a share
    // to a form that has no column, and the row would not add up to 100 %.
    k[1] = 1e-20;
    for (int m = 1; m <= core::PkCount; ++m) {
        if (t.PKsAcid1[m] < core::PkOff)
            k[m] = std::pow(10.0, -t.PKsAcid1[m]);
        else if (m > 1)
            k[m] = 0.0;
    }
    const int m = PkInUse(t.PKsAcid1);
    r.SpeciesCount = m + 1;
    const std::size_t n = std::min(volumes.size(), pH.size());
    r.Percent.assign(static_cast<std::size_t>(m + 1), std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        const double ca = t.AcidConc * t.AcidVolume / (t.AcidVolume + volumes[i]);
        const double h = std::pow(10.0, -pH[i]);
        std::array<double, core::PkCount + 1> a{};
        a[1] = ca / (h / k[1] + 1.0 + k[2] / h * (k[3] / h * (k[4] / h + 1.0) + 1.0));
        for (int j = 2; j <= core::PkCount; ++j)
            a[j] = a[j - 1] * k[j] / h;
        a[0] = ca - a[1] - a[2] - a[3] - a[4];
        for (int j = 0; j <= m; ++j)
            r.Percent[static_cast<std::size_t>(j)][i] = a[j] / ca * 100.0;
    }
    return r;
}

}  // namespace velora::graph
