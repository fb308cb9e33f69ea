/*
 * Replaces the shown measurement values with their logarithm on either axis or with a smoothed
 * derivative. Each run starts again from the raw copies, so transforms never compound.
 * TransformValues checks the request first: strictly rising x for the derivative, positive values
 * for a logarithm. It restores the data, then transforms column 1 and every extra column that is
 * on. A refusal shows a message, falls back to transform 0 and sets OperationFailed. TransformData
 * and ApplyDiffLn follow this with an autoscale when something changed or was refused. ApplyDiffLn
 * also switches the axis and grid type for a logarithmic axis.
 */
#include "graph/TransformData.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/IntegerText.h"
#include "graph/Scaling.h"
#include "platform/VectorState.h"

namespace velora::graph {

namespace {

// An x step of 1e-6 or less counts as flat, so the derivative is refused there.
constexpr double kFlatStep = 1e-6;

void Refuse(core::AppState& state, const QString& text, bool& refused) {
    // Set before the dialog, so the caller sees the refusal whatever the dialog does.
    refused = true;
    core::MessageDialog(state, text, core::KindInformation, core::BtnOK);
}

// The points whose values have no logarithm: "nr:" and up to five point numbers, each followed
// by ", ", and what the values are (the user looks for a negative value where there is a 0).
struct NonPositive {
    QString List;  // empty when every value is positive
    bool Zero = false;
    bool Negative = false;

    QString Cause() const {
        if (Zero && Negative)
            return QStringLiteral("Negative data og 0");
        return Zero ? QStringLiteral("Data lig med 0") : QStringLiteral("Negative data");
    }
};

// Scans points 1..n and flags zero or negative values across all of them, but lists only the first
// five. Example: points 3 and 8 at or below 0 give "nr:" followed by "3, 8, ". NaN fails both
// tests, so it is counted as negative.
NonPositive NonPositivePoints(const core::PointArray& v, std::uint32_t n) {
    NonPositive r;
    int count = 0;
    for (std::uint32_t i = 1; i <= n; ++i) {
        if (v[i] > 0.0)
            continue;
        (v[i] == 0.0 ? r.Zero : r.Negative) = true;
        if (count < 5) {
            r.List += core::IntegerText(i) + QStringLiteral(", ");
            ++count;
        }
    }
    if (count > 0)
        r.List.prepend(QStringLiteral("nr:"));
    return r;
}

// The columns the transform works on: column 1 and every extra column that is on.
template <typename F>
void ForEachColumn(core::MeasurementStore& s, F&& f) {
    for (int k = 1; k <= core::ColumnCount; ++k) {
        // Extra columns take part only when ColumnOn holds exactly 1.
        if (k == 1 || s.ColumnOn[k] == 1)
            f(k);
    }
}

// Copies indices 0..n of the raw values, and the whole model grid, back to the shown arrays.
// Without this, a new transform would apply on top of the last one.
void Restore(core::MeasurementStore& s, std::uint32_t n) {
    std::copy_n(s.XRaw.data(), n + 1, s.XData.data());
    std::copy_n(s.ModelT.data(), s.ModelTShown.size(), s.ModelTShown.data());
    ForEachColumn(s, [&](int k) { std::copy_n(s.YRaw[k].data(), n + 1, s.YData[k].data()); });
}

// The checks before a logarithm; the message of the first that fails, else empty.
QString LogarithmProblem(core::MeasurementStore& s, std::uint16_t t, std::uint32_t n) {
    if (core::XTransformOf(t) != core::TransformNone) {
        if (s.ModelSmooth != 0) {
            // With smoothing on, the raw model grid must also be positive, or its logarithm would
            // break the shown curve.
            for (std::uint32_t i = 1; i <= s.ModelGridCount; ++i) {
                if (!(s.ModelT[i] > 0.0))
                    return QStringLiteral(
                        "Negative udglatningsværdier på 1.aksen\n\rSlet "
                        "eventuelt funktion");
            }
        }
        const NonPositive bad = NonPositivePoints(s.XData, n);
        if (!bad.List.isEmpty())
            return bad.Cause() + QStringLiteral(" på 1.aksen\r\n") + bad.List;
    }
    if (core::YTransformOf(t) != core::TransformNone) {
        // Every graph that is shown is transformed; the one that holds the value is named
        // when there are more than one.
        QString problem;
        // Only the first failing column is reported, and its number is named only when extra
        // columns are shown.
        const bool several = s.ExtraColumnsOn() > 0;
        ForEachColumn(s, [&](int k) {
            const NonPositive bad = NonPositivePoints(s.YData[k], n);
            if (!problem.isEmpty() || bad.List.isEmpty())
                return;
            problem = bad.Cause() + QStringLiteral(" på 2.aksen");
            if (several)
                problem += QStringLiteral(" i graf ") + core::IntegerText(k);
            problem += QStringLiteral("\r\n") + bad.List;
        });
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

void Logarithm(core::PointArray& v, std::uint32_t first, std::uint32_t last, unsigned kind) {
    for (std::uint32_t i = first; i <= last; ++i)
        v[i] = kind == core::TransformLn ? std::log(v[i]) : std::log10(v[i]);
}

}  // namespace

// Returns i-1 for the last step that is not above kFlatStep. x = 1, 2, 2, 3 gives 2. Falling steps
// and NaN also count as flat, since the negated test catches them.
std::uint32_t LastFlatStep(std::span<const double> x, std::uint32_t n) {
    std::uint32_t flat = 0;
    for (std::uint32_t i = 2; i <= n && i < x.size(); ++i) {
        if (!(x[i] - x[i - 1] > kFlatStep))
            flat = i - 1;
    }
    return flat;
}

void Differentiate(std::span<const double> x, std::span<const double> y, std::uint32_t n, int width,
                   std::span<double> d, std::span<double> xd) {
    // Writes nothing when there are fewer than two points or an array cannot hold index n.
    if (n < 2 || n >= x.size() || n >= y.size() || n >= d.size() || n >= xd.size())
        return;
    // Both ends use one-sided quotients; inner points use the quotient across their two
    // neighbours.
    d[1] = (y[2] - y[1]) / (x[2] - x[1]);
    xd[1] = (x[1] + x[2]) / 2.0;
    for (std::uint32_t i = 2; i + 1 <= n; ++i) {
        d[i] = (y[i + 1] - y[i - 1]) / (x[i + 1] - x[i - 1]);
        xd[i] = (x[i - 1] + x[i + 1]) / 2.0;
    }
    d[n] = (y[n] - y[n - 1]) / (x[n] - x[n - 1]);
    xd[n] = (x[n - 1] + x[n]) / 2.0;
    // The running mean of the quotients over the spans 1..w.
    for (std::uint32_t w = 2; w <= static_cast<std::uint32_t>(width); ++w) {
        // i starts at w+1 and stops at n-w, so i-w and i+w stay within 1..n. With width 3 at i =
        // 5, the first pass gives d = (q1 + q2)/2 and the second (2·d + q3)/3, the mean of the
        // three spans. Points near the ends keep fewer spans.
        for (std::uint32_t i = w + 1; i + w <= n; ++i)
            d[i] = ((w - 1) * d[i] + (y[i + w] - y[i - w]) / (x[i + w] - x[i - w])) / w;
    }
}

TransformOutcome TransformValues(core::AppState& state, std::uint16_t t, std::uint16_t width) {
    platform::ClearUpperVectorState();
    TransformOutcome outcome;
    auto& s = state.Store;
    const std::uint16_t t0 = s.AxisTransform;
    const std::uint16_t w0 = state.Analysis.SmoothingWidth;
    // Width is forced into 1..20 before it is compared with the stored width.
    width = std::clamp<std::uint16_t>(width, 1, 20);
    // With too few points, the message returns an outcome that is neither refused nor changed, and
    // the data are left as they were.
    if (s.RangeLast <= 1) {
        core::MessageDialog(state, QStringLiteral("slut <1"), core::KindInformation, core::BtnOK);
        return outcome;
    }
    t = std::min<std::uint16_t>(t, core::TransformDerivative);
    s.OperationFailed = 0;
    state.Marked.RectMarked = false;
    bool& refused = outcome.Refused;
    // n is capped so that every loop over points stays within the fixed arrays.
    const std::uint32_t n = std::min<std::uint32_t>(s.PointCount, core::LastPointIndex);

    // The steps are tested every time: a flag left from other data must not let a zero step
    // through to a division.
    const std::uint32_t flat = LastFlatStep({s.XRaw.data(), s.XRaw.size()}, n);
    state.Analysis.DifferentiationPossible = flat == 0;
    if (flat != 0 && t == core::TransformDerivative) {
        Refuse(state,
               QStringLiteral("differentiation ikke mulig\r\nfx ved måling: ") +
                   core::IntegerText(flat),
               refused);
        // After a refusal, transform 0 is carried on, so the data are shown raw.
        t = 0;
    }

    // Restoring after the derivative check means a refused transform still leaves the raw values
    // shown.
    Restore(s, n);
    if (t != 0 && !core::DerivativeOn(t)) {
        const QString problem = LogarithmProblem(s, t, n);
        if (!problem.isEmpty()) {
            Refuse(state, problem, refused);
            t = 0;
        }
    }

    // Switching the derivative on or off, or changing its width, turns every point back on.
    if (core::DerivativeOn(t) != core::DerivativeOn(t0) || (width != w0 && core::DerivativeOn(t)))
        s.PointOn.Fill(0, core::LastPointIndex, 1);
    if (core::DerivativeOn(t) && n >= 2) {
        const std::span<const double> xr(s.XRaw.data(), s.XRaw.size());
        // Each column writes the same abscissae into XData, so x ends up as the midpoints the
        // quotients belong to.
        ForEachColumn(s, [&](int k) {
            Differentiate(xr, {s.YRaw[k].data(), s.YRaw[k].size()}, n, width,
                          {s.YData[k].data(), s.YData[k].size()}, {s.XData.data(), s.XData.size()});
        });
    }

    const unsigned yKind = core::YTransformOf(t);
    if (yKind == core::TransformLn || yKind == core::TransformLogAxis)
        ForEachColumn(s, [&](int k) { Logarithm(s.YData[k], 1, n, yKind); });
    const unsigned xKind = core::XTransformOf(t);
    if (xKind == core::TransformLn || xKind == core::TransformLogAxis) {
        Logarithm(s.XData, 1, n, xKind);
        // The shown model grid gets the same logarithm, so the model curve matches the transformed
        // first axis.
        if (s.ModelSmooth != 0 && s.ModelGridCount > 0)
            Logarithm(s.ModelTShown, 1, s.ModelGridCount, xKind);
    }

    // Stores the transform actually applied, which is 0 after a refusal.
    s.AxisTransform = t;
    state.Analysis.SmoothingWidth = width;
    core::RebuildAxisLabels(state);
    outcome.Changed = t != t0 || width != w0;
    if (refused)
        s.OperationFailed = 1;
    return outcome;
}

namespace {

// After the values: the frame follows a transform that changed or was refused.
void ScaleAfterTransform(core::AppState& state, const TransformOutcome& outcome) {
    if (outcome.Changed || outcome.Refused) {
        auto& s = state.Store;
        // Autoscales both axes over RangeFirst..RangeLast; OperationFailed is then set again so it
        // holds 1 after the autoscale.
        Autoscale(state, {s.RangeFirst, s.RangeLast, s.GraphStyle, ScaleBothAxes});
        if (outcome.Refused)
            s.OperationFailed = 1;
    }
}

}  // namespace

void TransformData(core::AppState& state, std::uint16_t t, std::uint16_t width) {
    ScaleAfterTransform(state, TransformValues(state, t, width));
}

std::uint16_t TransformCode(int firstAxis, int secondAxis, bool derivative) {
    if (derivative)
        return core::TransformDerivative;
    // First axis plus four times the second axis, each clamped to 0..2: ln on the first axis and
    // logarithmic on the second give 1 + 8 = 9.
    return static_cast<std::uint16_t>(std::clamp(firstAxis, 0, 2) +
                                      4 * std::clamp(secondAxis, 0, 2));
}

void ApplyDiffLn(core::AppState& state, std::uint16_t t, std::uint16_t width) {
    auto& g = state.Graphics;
    const std::uint16_t axisType = g.AxisType;
    const std::uint16_t gridType = g.GridType;
    // Axis and grid switch even when the early return below follows.
    if (core::HasLogAxis(t)) {
        g.AxisType = core::AxisBox;
        g.GridType = core::GridNone;
    }
    // An unchanged transform and width skip both the transform and the autoscale.
    if (t == state.Store.AxisTransform && width == state.Analysis.SmoothingWidth)
        return;
    const TransformOutcome outcome = TransformValues(state, t, width);
    // A refused logarithm leaves the data as they were, and so the axes and the grid.
    if (outcome.Refused && !core::HasLogAxis(state.Store.AxisTransform)) {
        g.AxisType = axisType;
        g.GridType = gridType;
    }
    ScaleAfterTransform(state, outcome);
}

}  // namespace velora::graph
