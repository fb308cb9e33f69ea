/*
 * Runs the line-fit tools on the application state. ToolInterval picks the marked rectangle's
 * points or the plotted ones. PrepareRegression and PrepareRegressionOnOff store that interval in
 * AnalysisFirst/AnalysisLast. RunRegression later clamps the interval and fits through
 * ComputeRegression (FitLine, then BackTranslate), then writes the stored line, the memo lines,
 * the status message, the optional copy into the model and the far points. ComputeRegression only
 * reads the state, while RunRegression ends with a redraw and SwitchPoints with an autoscale.
 * SwitchPoints changes PointOn, the array InputOf hands to every fit.
 */
#include "graph/RegressionCommands.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "expr/ModelText.h"
#include "graph/Readout.h"
#include "graph/Scaling.h"

namespace velora::graph {

namespace {

// Builds the fit's input from the store arrays' data pointers and sizes: the shared XData, the
// active graph's YData and PointOn. Last is capped at PointCount, so last 500 with 320 points
// gives 320.
LineFitInput InputOf(const core::AppState& state, std::uint32_t first, std::uint32_t last,
                     int type) {
    const auto& s = state.Store;
    const auto& y = s.YData[s.ActiveGraph];
    LineFitInput in;
    in.X = {s.XData.data(), s.XData.size()};
    in.Y = {y.data(), y.size()};
    in.PointOn = {s.PointOn.data(), s.PointOn.size()};
    in.First = first;
    in.Last = std::min<std::uint32_t>(last, s.PointCount);
    in.Type = type;
    return in;
}

// Derivative mode: the constant of 0.5·a·t² + b·t + c from the untransformed points.
double ParabolaConstant(const core::AppState& state, std::uint32_t first, std::uint32_t last,
                        double a, double b) {
    const auto& s = state.Store;
    const auto& y = s.YRaw[s.ActiveGraph];
    double sum = 0.0;
    std::uint32_t n = 0;
    // The loop starts at 1 at the least, as the points are numbered from 1 (ClampToPoints and
    // ComputeAutoscale both start there). Each residual y − (b·x + 0.5·a·x²) is taken on
    // XRaw/YRaw, the untransformed values, and the constant is their mean.
    for (std::uint32_t i = std::max<std::uint32_t>(first, 1); i <= last; ++i, ++n) {
        const double x = s.XRaw[i];
        sum += y[i] - (b * x + 0.5 * a * x * x);
    }
    // An empty interval (first > last) gives 0 rather than a division by zero.
    return n == 0 ? 0.0 : sum / n;
}

void SetModelParameter(core::AppState& state, int k, const QString& text) {
    // Writes parameter k both into the model's parameter list and into the formula panel's line k,
    // keeping the two in step. Text that ReadNumber cannot read keeps its text but gets the value
    // 0.
    auto& p = state.Model.ModelParams[k];
    p.Text = text;
    p.Value = expr::ReadNumber(text).value_or(0.0);
    state.Formulas.Line[k].Text = p.Text;
    state.Formulas.Line[k].Value = p.Value;
}

// MarkOutliers: the far points are drawn green by the analysis overlay; the pointer goes to the
// farthest point. Returns it (0 for none).
std::uint32_t FindFarPoints(core::AppState& state, std::uint32_t first, std::uint32_t last) {
    auto& a = state.Analysis;
    // The outliers are measured against the stored RegressionA/RegressionB, so RunRegression
    // stores the new line before it calls this.
    Outliers o =
        FindOutliers(InputOf(state, first, last, a.RegressionType), a.RegressionA, a.RegressionB);
    a.OutlierPoints = std::move(o.Points);
    return o.Largest;
}

}  // namespace

PointInterval ToolInterval(core::AppState& state) {
    // With a marked rectangle, its point range is recomputed first so First/Last match the
    // rectangle in the current frame.
    if (state.Marked.RectMarked) {
        state.Mouse().RecomputeRectangleInterval();
        return {state.Marked.First, state.Marked.Last};
    }
    return {state.Graphics.PlotFirst, state.Graphics.PlotLast};
}

bool PrepareRegression(core::AppState& state) {
    const PointInterval r = ToolInterval(state);
    state.Analysis.AnalysisFirst = r.First;
    state.Analysis.AnalysisLast = r.Last;
    // First >= Last means at most one point, e.g. 7..7. The interval is stored even then.
    if (r.First >= r.Last) {
        core::MessageDialog(state, QStringLiteral("Lineær regression ikke mulig"),
                            core::KindInformation, core::BtnOK);
        return false;
    }
    return true;
}

std::uint32_t ClampToPoints(const core::AppState& state, long long index) {
    // n is at least 1 so the clamp's bounds stay ordered with no points. With PointCount 0 every
    // index becomes 1; with 50 points, −3 gives 1 and 80 gives 50.
    const long long n = std::max<long long>(state.Store.PointCount, 1);
    return static_cast<std::uint32_t>(std::clamp<long long>(index, 1, n));
}

RegressionOutcome ComputeRegression(const core::AppState& state, std::uint32_t first,
                                    std::uint32_t last, int type) {
    RegressionOutcome out;
    out.Fit = FitLine(InputOf(state, first, last, type));
    // A failed fit returns with empty Text and C = 0; RunRegression tells the cases apart by
    // Fit.Status.
    if (!out.Fit.Fitted())
        return out;
    const std::uint16_t t = state.Store.AxisTransform;
    // Only derivative mode needs the parabola's constant; last is capped at PointCount here as
    // well.
    if (t == core::TransformDerivative)
        out.C = ParabolaConstant(state, first, std::min(last, state.Store.PointCount), out.Fit.A,
                                 out.Fit.B);
    out.Text = BackTranslate(
        {out.Fit.A, out.Fit.B, out.Fit.Da, out.Fit.Db, t, out.C, state.Config.DecimalSeparator});
    return out;
}

void RunRegression(core::AppState& state, bool copyToModel) {
    auto& a = state.Analysis;
    auto& s = state.Store;
    // The stored interval is clamped to 1..PointCount before it is used as indices into XData.
    const std::uint32_t first = ClampToPoints(state, a.AnalysisFirst);
    const std::uint32_t last = ClampToPoints(state, a.AnalysisLast);
    const RegressionOutcome r = ComputeRegression(state, first, last, a.RegressionType);
    // Only too few points gets a message. Other failed fits return silently and leave the previous
    // line and outliers as they were.
    if (r.Fit.Status == LineFitStatus::TooFewPoints) {
        core::MessageDialog(
            state, QStringLiteral("Lineær regression ikke mulig,\n\rda der er for få data"),
            core::KindInformation, core::BtnOK);
        return;
    }
    if (!r.Fit.Fitted())
        return;
    a.RegressionA = r.Fit.A;
    a.RegressionB = r.Fit.B;
    a.RegressionMeanX = r.Fit.MeanX;
    a.RegressionMeanY = r.Fit.MeanY;
    a.RegressionLastPoint = last;
    const core::StoredRegression line{r.Fit.A,     r.Fit.B, first, last, a.RegressionColour,
                                      a.SecantLine};
    // The count saturates at 65535 instead of wrapping round to 0.
    a.RegressionCount = static_cast<std::uint16_t>(std::min(a.RegressionCount + 1, 0xFFFF));
    QString header;
    // The first StoredLineLimit regressions fill the stored list at index count−1 and get a
    // numbered memo header. Beyond that only the latest line is kept, and the header stays empty.
    if (a.RegressionCount <= core::StoredLineLimit) {
        a.StoredRegressions[a.RegressionCount - 1u] = line;
        header = RegressionHeader(a.RegressionCount, first, last, s.XData[first], s.XData[last],
                                  s.AxisTransform, state.Config.DecimalSeparator);
    } else {
        a.LatestRegression = line;
        a.LatestRegressionShown = true;
    }
    // In derivative mode a3 is set from the constant whether or not the fit is copied into the
    // model.
    if (s.AxisTransform == core::TransformDerivative)
        SetModelParameter(state, 3, r.Text.Parameters[2]);
    if (r.Text.Produced) {
        // The model formula becomes the template, so its a1 and a2 name the parameters set on the
        // next two lines.
        if (copyToModel) {
            state.Model.ModelFormula = r.Text.Template;
            SetModelParameter(state, 1, r.Text.Parameters[0]);
            SetModelParameter(state, 2, r.Text.Parameters[1]);
        }
        const QString formula = QStringLiteral("f(t)=") + r.Text.Formula;
        state.Memo().Append(header + formula);
        if (!r.Text.Interpretation.isEmpty())
            state.Memo().Append(QStringLiteral("    ") + r.Text.Interpretation);
        state.Status().ShowMessage(formula);
    }
    a.OutlierPoints.clear();
    // Old outliers were cleared just above; the search runs only on a fit of four points or more,
    // else farthest stays 0.
    const std::uint32_t farthest = r.Fit.N >= 4 ? FindFarPoints(state, first, last) : 0;
    state.Graph().Redraw();
    a.LineSinceRedraw = true;  // for the readout cursor's values on the line
    // The pointer goes onto the farthest point and the count panel shows its number.
    if (farthest != 0) {
        PlacePointer(state, s.XData[farthest], s.YData[s.ActiveGraph][farthest]);
        core::SetPointCountText(state, farthest);
    }
}

bool PrepareRegressionOnOff(core::AppState& state) {
    auto& s = state.Store;
    // No points: refused without a message. Extra columns shown: refused with one.
    if (s.PointCount == 0)
        return false;
    if (s.ExtraColumnsOn() > 0) {
        core::MessageDialog(state, QStringLiteral("Kan ikke vælges,\n\rnår flere grafer vises"),
                            core::KindInformation, core::BtnOK);
        return false;
    }
    const PointInterval r = ToolInterval(state);
    state.Analysis.AnalysisFirst = r.First;
    state.Analysis.AnalysisLast = r.Last;
    return true;
}

void SwitchPoints(core::AppState& state, std::uint32_t start, std::uint32_t stop, bool on) {
    auto& s = state.Store;
    start = ClampToPoints(state, start);
    stop = ClampToPoints(state, stop);
    // After clamping, a reversed range changes nothing and keeps the marking.
    if (stop < start)
        return;
    s.PointOn.Fill(start, stop, on ? 1 : 0);
    // The rectangle is erased and unmarked, so the autoscale below uses RangeFirst..RangeLast
    // instead of narrowing to the marked points.
    if (state.Marked.RectMarked)
        state.Mouse().EraseMouseRectangle();
    state.Marked.RectMarked = false;
    Autoscale(state, {s.RangeFirst, s.RangeLast, s.GraphStyle, ScaleBothAxes});
}

}  // namespace velora::graph
