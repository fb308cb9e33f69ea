// Feeds arbitrary point values (any bits: NaN, infinities, repeated and falling x) from a data
// file to the analysis tools: the line fit, the outliers, the integral, the mean, the stepwise
// searches and the derivative. They must never read outside the points or crash, and what they
// report must lie inside the interval they were given. The first byte picks the options.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graph/Integral.h"
#include "graph/LineFit.h"
#include "graph/StepSearch.h"
#include "graph/TransformData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora::graph;
    if (size < 1 + 2 * sizeof(double))
        return 0;
    const std::uint8_t pick = data[0];
    const std::size_t n = std::min<std::size_t>((size - 1) / (2 * sizeof(double)), 200);
    std::vector<double> x(n + 2, 0.0), y(n + 2, 0.0), d(n + 2, 0.0), xd(n + 2, 0.0);
    std::vector<std::uint8_t> on(n + 2, 1);
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(&x[i + 1], data + 1 + 2 * i * sizeof(double), sizeof(double));
        std::memcpy(&y[i + 1], data + 1 + (2 * i + 1) * sizeof(double), sizeof(double));
        on[i + 1] = static_cast<std::uint8_t>((i + pick) % 5 != 0);
    }
    const auto last = static_cast<std::uint32_t>(n);
    const std::uint32_t first = 1 + pick % std::max<std::uint32_t>(last, 1);

    const LineFitInput fit{x, y, on, first, last, pick % 3};
    const LineFit f = FitLine(fit);
    const Outliers o = FindOutliers(fit, f.A, f.B);
    for (const std::uint32_t i : o.Points) {
        if (i < first || i > last)
            std::abort();
    }

    IntegralInput in;
    in.X = x;
    in.Y = y;
    in.PlotFirst = first;
    in.PlotLast = last;
    in.From = x[first];
    in.To = x[last];
    in.Method = static_cast<std::uint16_t>(1 + pick % 3);
    in.Model = [](double t) { return ModelValue{t < 1e300, t, QString()}; };
    const IntegralResult r = Integrate(in);
    if (r.Computed && (r.First < first || r.Last > last || r.First > r.Last + 1))
        std::abort();
    (void)WeightedMeanX(x, y, first, last);

    SearchData s;
    s.X = x;
    s.Y = y;
    s.First = first;
    s.Last = last;
    s.RectMarked = (pick & 0x40) != 0;
    s.RefineParabola = (pick & 0x80) != 0;
    std::uint32_t cursor = 0;
    for (int k = 0; k < 4; ++k) {
        const auto start = StartOfSearch(s, cursor);
        if (!start)
            break;
        const ZeroFound z = FindZero(s, start->Index);
        const ExtremumFound e = FindExtremum(
            s, start->Index, (pick & 0x20) ? ExtremumKind::Maximum : ExtremumKind::Minimum);
        if (z.Index < first || z.Index > last || e.Index < first || e.Index > last)
            std::abort();
        cursor = z.NextCursor;
    }

    if (LastFlatStep(x, last) == 0)
        Differentiate(x, y, last, 1 + pick % 20, d, xd);
    return 0;
}
