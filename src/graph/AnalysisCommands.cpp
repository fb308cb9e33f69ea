/*
 * Runs the graph's analysis commands on the active graph of AppState: integral, mean value, zero
 * and extremum search, and tangents. Results go to the status bar and the memo. Searches walk the
 * tool interval with Analysis.SearchIndex as a cursor kept between calls, so repeating a command
 * moves on to the next zero or extremum. ResetAnalysisTools clears that cursor, the zero list and
 * the stored lines. For mathematical data on plain axes, ModelEvaluation loads the model formula
 * and parameters into the formula table, so searches, tangents and Simpson evaluate f(t) from the
 * model.
 */
#include "graph/AnalysisCommands.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/Evaluator.h"
#include "expr/ModelFunction.h"
#include "graph/LabelFormat.h"
#include "graph/Readout.h"
#include "graph/RegressionCommands.h"
#include "graph/RegressionText.h"

namespace velora::graph {

namespace {

// f(t) of the model function through the evaluator, for the refinements and Simpson.
class ModelEvaluation {
  public:
    explicit ModelEvaluation(core::AppState& state) : m_evaluator(state.Formulas) {
        state.Formulas.Line[core::ModelLine].Text = state.Model.ModelFormula;
        for (int k = 1; k <= core::ModelParameterCount; ++k)
            state.Formulas.Line[k].Value = state.Model.ModelParams[k].Value;
    }
    expr::EvalResult At(double t) { return m_evaluator.Evaluate(core::ModelLine, t); }
    ModelValueAt Value() {
        // The lambda captures this, so it must not outlive the ModelEvaluation. A failed
        // evaluation becomes nullopt.
        return [this](double t) -> std::optional<double> {
            const expr::EvalResult r = At(t);
            return r.Ok() ? std::optional(r.Value) : std::nullopt;
        };
    }

  private:
    expr::Evaluator m_evaluator;
};

// Negative label decimals count as 0.
int Ldx(const core::AppState& state) {
    return std::max(state.Analysis.LabelDecimalsX, 0);
}
int Ldy(const core::AppState& state) {
    return std::max(state.Analysis.LabelDecimalsY, 0);
}
QString Fixed(const core::AppState& state, double v, int decimals, int width = 0) {
    return FixedWidth(v, width, decimals, state.Config.DecimalSeparator);
}

void Report(core::AppState& state, const QString& line) {
    state.Status().ShowMessage(line);
    state.Memo().Append(line);
}

// Model refinement is used only on plain axes (AxisTransform 0) with a model given. For zeros it
// needs a nonzero MathMode; for extrema, mathematical data. Parabola refinement is for point data
// on plain axes.
SearchData SearchDataOf(core::AppState& state, ModelEvaluation* model, bool forZero) {
    const auto& s = state.Store;
    const auto& y = s.YData[s.ActiveGraph];
    const PointInterval r = ToolInterval(state);
    SearchData d;
    d.X = {s.XData.data(), s.XData.size()};
    d.Y = {y.data(), y.size()};
    d.First = r.First;
    // The tool interval may reach past the stored points, so Last is capped at PointCount.
    d.Last = std::min<std::uint32_t>(r.Last, s.PointCount);
    d.RectMarked = state.Marked.RectMarked;
    d.RectBottom = state.Marked.Bottom;
    d.RectTop = state.Marked.Top;
    const bool plain = s.AxisTransform == 0;
    const bool modelRefines = forZero ? s.MathMode != 0 : s.DataKind == expr::DataKindMathematics;
    if (plain && modelRefines && model)
        d.Model = model->Value();
    d.RefineParabola = plain && s.DataKind == expr::DataKindPoints;
    return d;
}

void MarkFound(core::AppState& state, double x, double y) {
    ShowCross(state, true, x, y);
    ShowReadout(state, x, y);
}

// With the list not started, the next zero prints the header again and no gap.
void StartNewZeroList(core::AnalysisState& a) {
    a.ZeroListStarted = false;
    a.ZeroCount = 0;
    a.MeanZeroGap = 0.0;
}

// What FindZero on the state did: nothing (an empty interval), or a search that found a zero or
// none.
struct ZeroSearch {
    bool Searched = false;
    std::optional<double> Zero;
};

// FindZero on the state.
ZeroSearch FindZeroOnState(core::AppState& state, ModelEvaluation& model, SearchEnd end) {
    auto& a = state.Analysis;
    const SearchData d = SearchDataOf(state, &model, true);
    // No start means an empty interval: Searched stays false and nothing is reported.
    const auto start = StartOfSearch(d, a.SearchIndex);
    if (!start)
        return {};
    // A new pass over the interval starts a new list: no gap back to the start.
    if (start->Wrapped)
        StartNewZeroList(a);
    ZeroFound z = FindZero(d, start->Index);
    // With GoOnFromStart, when nothing turns up before the end and the search did not already
    // begin at First, a new list starts and one more pass runs from First.
    if (!z.Found && end == SearchEnd::GoOnFromStart && start->Index != d.First) {
        StartNewZeroList(a);
        z = FindZero(d, d.First);
    }
    // The cursor moves even without a zero, so the next call goes on from there.
    a.SearchIndex = z.NextCursor;
    if (!z.Found) {
        // With no zero, the cross marks where the search stopped, unless a picture is shown.
        if (!state.Shell.PictureShown)
            MarkFound(state, d.X[z.Index], d.Y[z.Index]);
        return {true, std::nullopt};
    }
    const QChar sep = state.Config.ListSeparator;
    const int ldx = Ldx(state);
    if (!a.ZeroListStarted) {
        state.Memo().Append(QStringLiteral("Nr") + sep + QStringLiteral("Nulpkt") + sep +
                            QStringLiteral("differens") + sep + QStringLiteral("gennemsnit"));
    }
    // The mean is a running mean over ZeroCount gaps. For zeros at 0.0, 3.1 and 6.3, the second
    // line shows gap 3.1 and mean 3.1, and the third shows gap 3.2 and mean (3.2 + 1·3.1)/2 =
    // 3.15.
    QString line = FixedWidth(a.ZeroCount + 1, 3, 0, sep) + sep + Fixed(state, z.X, ldx + 1);
    if (a.ZeroListStarted) {
        const double gap = z.X - a.PreviousZero;
        a.MeanZeroGap =
            a.ZeroCount >= 1 ? (gap + (a.ZeroCount - 1) * a.MeanZeroGap) / a.ZeroCount : 0.0;
        line += sep + Fixed(state, gap, ldx + 2, ldx + 6) + sep +
                Fixed(state, a.MeanZeroGap, ldx + 2, ldx + 7);
    }
    a.PreviousZero = z.X;
    a.ZeroListStarted = true;
    // The count stops at 65535 to fit its 16-bit field.
    a.ZeroCount = static_cast<std::uint16_t>(std::min(a.ZeroCount + 1, 0xFFFF));
    Report(state, line);
    MarkFound(state, z.X, 0.0);
    // StartOfTangent uses LastFoundX while the cursor is still on this index.
    a.LastExtremumIndex = static_cast<std::int32_t>(a.SearchIndex);
    a.LastFoundX = z.X;
    return {true, z.X};
}

std::optional<ExtremumFound> FindExtremumOnState(core::AppState& state, ModelEvaluation& model,
                                                 ExtremumKind kind, bool show,
                                                 SearchEnd end = SearchEnd::StopAtEnd) {
    auto& a = state.Analysis;
    // Cleared first, so a failed search leaves no old index for the tangent to pick up.
    a.LastExtremumIndex = -1;
    const SearchData d = SearchDataOf(state, &model, false);
    const auto start = StartOfSearch(d, a.SearchIndex);
    if (!start)
        return std::nullopt;
    ExtremumFound e = FindExtremum(d, start->Index, kind);
    if (!e.Real && end == SearchEnd::GoOnFromStart && start->Index != d.First)
        e = FindExtremum(d, d.First, kind);
    // A value within 1e-10 of zero means the extremum touches the axis; NextZero reads this flag.
    a.ValueIsZero = std::fabs(e.Value) < 1e-10;
    a.SearchIndex = e.Index;
    a.LastFoundX = e.X;
    if (e.Real)
        a.LastExtremumIndex = static_cast<std::int32_t>(e.Index);
    // A touching extremum is marked even when show is false, so a zero search marks it as well.
    if (show || a.ValueIsZero) {
        MarkFound(state, e.X, e.Value);
        const bool maximum = kind == ExtremumKind::Maximum;
        if (e.Real) {
            const QString name =
                maximum ? QStringLiteral("Maximum: f(") : QStringLiteral("Minimum: f(");
            Report(state, name + Fixed(state, e.X, Ldx(state) + 1) + QStringLiteral(") = ") +
                              Fixed(state, e.Value, Ldy(state) + 1));
        } else if (show) {
            // The cross stands where the search stopped; it is not a maximum.
            Report(state, maximum ? QStringLiteral("Intet maksimum fundet")
                                  : QStringLiteral("Intet minimum fundet"));
        }
    }
    return e;
}

}  // namespace

bool PrepareIntegral(core::AppState& state) {
    auto& a = state.Analysis;
    const auto& s = state.Store;
    PointInterval r = ToolInterval(state);
    r.Last = std::min<std::uint32_t>(r.Last, s.PointCount);
    // A First of 0, or Last below First after the cap, counts as no data.
    if (r.Last < r.First || r.First == 0) {
        core::MessageDialog(state, QStringLiteral("Der er ingen data eller markeringen er tom"),
                            core::KindInformation, core::BtnOK);
        return false;
    }
    if (state.Marked.RectMarked) {
        // Either drag direction of the rectangle gives From ≤ To.
        a.IntegralFrom = std::min(state.Marked.Left, state.Marked.Right);
        a.IntegralTo = std::max(state.Marked.Left, state.Marked.Right);
    } else {
        a.IntegralFrom = s.XData[r.First];
        a.IntegralTo = s.XData[r.Last];
    }
    return true;
}

IntegralResult RunIntegral(core::AppState& state) {
    auto& a = state.Analysis;
    const auto& s = state.Store;
    const auto& y = s.YData[s.ActiveGraph];
    ModelEvaluation model(state);
    IntegralInput in;
    in.X = {s.XData.data(), s.XData.size()};
    in.Y = {y.data(), y.size()};
    // PlotFirst is raised to 1 and PlotLast capped at PointCount.
    in.PlotFirst = std::max<std::uint32_t>(state.Graphics.PlotFirst, 1);
    in.PlotLast = std::min<std::uint32_t>(state.Graphics.PlotLast, s.PointCount);
    in.From = a.IntegralFrom;
    in.To = a.IntegralTo;
    in.Method = a.IntegralMethod;
    // model is captured by reference and lives until Integrate returns.
    in.Model = [&model](double t) {
        const expr::EvalResult r = model.At(t);
        return ModelValue{r.Ok(), r.Value, r.Message};
    };
    const IntegralResult r = Integrate(in);
    if (!r.Computed)
        return r;
    // The warning does not stop the report; the value Integrate returned is still shown.
    if (r.ModelFailed) {
        core::MessageDialog(state, QStringLiteral("Simpson kan ikke udregnes\r\n") + r.ModelMessage,
                            core::KindWarning, core::BtnIgnore);
    }
    // The integrated point numbers become the marked range.
    state.Marked.First = r.First;
    state.Marked.Last = r.Last;
    const int ldx = Ldx(state);
    Report(state, QStringLiteral("Integral [") + Fixed(state, r.From, ldx) + u';' +
                      Fixed(state, r.To, ldx) + QStringLiteral("] (numre: ") +
                      core::IntegerText(r.First) + u'-' + core::IntegerText(r.Last) +
                      QStringLiteral(") = ") + Fixed(state, r.Value, 4));
    return r;
}

std::optional<double> MeanValue(core::AppState& state) {
    const auto& s = state.Store;
    const auto& y = s.YData[s.ActiveGraph];
    const PointInterval r = ToolInterval(state);
    const auto mu = WeightedMeanX({s.XData.data(), s.XData.size()}, {y.data(), y.size()}, r.First,
                                  std::min<std::uint32_t>(r.Last, s.PointCount));
    if (!mu) {
        core::MessageDialog(state, QStringLiteral("Beregning af middelværdi er ikke mulig"),
                            core::KindInformation, core::BtnOK);
        return std::nullopt;
    }
    state.Memo().Append(QStringLiteral("mu = ") + Fixed(state, *mu, Ldx(state), 2));
    return mu;
}

// For mathematical data, the zero search runs once without wrapping. Then minima and maxima are
// searched from the same start s0, and any extremum whose value is zero counts as a touching zero.
// The cursor ends at the earliest of the indices found.
std::optional<double> NextZero(core::AppState& state, SearchEnd end) {
    auto& a = state.Analysis;
    const auto& s = state.Store;
    ModelEvaluation model(state);
    const auto noZero = [&state] { Report(state, QStringLiteral("Intet nulpunkt fundet")); };
    if (s.DataKind != expr::DataKindMathematics) {
        const ZeroSearch z = FindZeroOnState(state, model, end);
        if (z.Searched && !z.Zero)
            noZero();
        return z.Zero;
    }

    // The mathematics mode also finds the zeros where the graph only touches the axis.
    const std::uint32_t s0 = a.SearchIndex;
    const ZeroSearch search = FindZeroOnState(state, model, SearchEnd::StopAtEnd);
    const std::optional<double> zero = search.Zero;
    std::uint32_t next = a.SearchIndex;
    bool touches = false;
    if (s.MathMode != 0) {
        const auto consider = [&](const std::optional<ExtremumFound>& e) {
            if (e && a.ValueIsZero && e->Index > 0) {
                touches = true;
                next = std::min(next, e->Index);
            }
        };
        a.SearchIndex = s0;
        consider(FindExtremumOnState(state, model, ExtremumKind::Minimum, false));
        // The maximum is tried only when the minimum did not touch the axis.
        if (!a.ValueIsZero) {
            a.SearchIndex = s0;
            consider(FindExtremumOnState(state, model, ExtremumKind::Maximum, false));
        }
    }
    if (search.Searched && !zero && !touches)
        noZero();
    // If the cursor has not moved, it steps one point, so repeating the command cannot stay on the
    // same point.
    if (next == s0)
        ++next;
    const PointInterval r = ToolInterval(state);
    // Once next reaches the interval's Last, the cursor goes back to just before First, or to 0.
    a.SearchIndex = next < r.Last ? next : (r.First > 0 ? r.First - 1 : 0);
    return zero;
}

std::optional<ExtremumFound> NextExtremum(core::AppState& state, ExtremumKind kind, SearchEnd end) {
    if (kind == ExtremumKind::Maximum) {
        const PointInterval r = ToolInterval(state);
        state.Analysis.AnalysisFirst = r.First;
        state.Analysis.AnalysisLast = r.Last;
    }
    ModelEvaluation model(state);
    return FindExtremumOnState(state, model, kind, true, end);
}

bool TangentOnModel(const core::AppState& state) {
    return state.Graphics.ModelShown != 0 || state.Store.DataKind == expr::DataKindMathematics;
}

TangentStart StartOfTangent(core::AppState& state) {
    auto& a = state.Analysis;
    const auto& s = state.Store;
    const auto& g = state.Graphics;
    TangentStart t;
    // hi is kept at least lo, so the clamp's bounds are always ordered.
    const std::uint32_t lo = std::max<std::uint32_t>(g.PlotFirst, 1);
    const std::uint32_t hi =
        std::max<std::uint32_t>(std::min<std::uint32_t>(g.PlotLast, s.PointCount), lo);
    a.SearchIndex = std::clamp(a.SearchIndex, lo, hi);
    t.T = s.XData[a.SearchIndex];
    // Later rules override earlier ones. The point at the cursor comes first, then the exact X of
    // the last find while the cursor is still on it, then the readout cross, then the rectangle's
    // middle when the model is shown.
    if (a.LastExtremumIndex >= 0 &&
        static_cast<std::uint32_t>(a.LastExtremumIndex) == a.SearchIndex)
        t.T = a.LastFoundX;
    if (a.Readout.CrossShown)
        t.T = a.Readout.CrossX;
    // Without a stored step, dt is the spacing of the first two plotted points.
    t.Dt = a.TangentStep > 0 ? a.TangentStep : s.XData[lo + 1] - s.XData[lo];
    if (g.ModelShown && state.Marked.RectMarked) {
        t.T = (state.Marked.Left + state.Marked.Right) / 2.0;
        t.Dt = std::fabs(state.Marked.Right - state.Marked.Left) / 2.0;
    }
    return t;
}

void DrawTangent(core::AppState& state, double t, double dt) {
    auto& a = state.Analysis;
    const auto& s = state.Store;
    a.SearchIndex = 5;
    if (s.AxisTransform != 0) {
        core::MessageDialog(state,
                            QStringLiteral("Tangent findes ikke ved diff. eller log. akser!"),
                            core::KindInformation, core::BtnOK);
        return;
    }
    // dt is floored at 1e-5, and this floored dt is the one stored as TangentStep.
    dt = std::max(dt, 1e-5);
    const auto& g = state.Graphics;
    if (s.PointCount == 0 || g.PlotFirst == 0 || g.PlotLast > s.PointCount)
        return;
    // Both t−dt and t+dt must lie inside the plotted x range; otherwise nothing is drawn.
    if (!(s.XData[g.PlotFirst] <= t - dt && t + dt <= s.XData[g.PlotLast]))
        return;
    double f[3];
    const double at[3] = {t, t - dt, t + dt};
    if (TangentOnModel(state)) {
        ModelEvaluation model(state);
        for (int k = 0; k < 3; ++k) {
            const expr::EvalResult r = model.At(at[k]);
            if (!r.Ok()) {
                core::MessageDialog(state, r.Message, core::KindInformation, core::BtnOK);
                return;
            }
            f[k] = r.Value;
        }
    } else {
        const auto& y = s.YData[s.ActiveGraph];
        for (int k = 0; k < 3; ++k) {
            const auto v = ValueBetweenPoints({s.XData.data(), s.XData.size()},
                                              {y.data(), y.size()}, g.PlotFirst, g.PlotLast, at[k]);
            if (!v)
                return;
            f[k] = *v;
        }
    }
    // This is a central difference with the line through (t, f(t)). For f = t² at t = 2 with dt =
    // 0.1: (4.41 − 3.61)/0.2 = 4, and the intercept is 4 − 4·2 = −4.
    const double slope = (f[2] - f[1]) / (2.0 * dt);
    const double intercept = f[0] - slope * t;
    a.RegressionA = slope;
    a.RegressionB = intercept;
    a.TangentStep = dt;
    int k = 0;
    // k counts the limits the slope falls below, adding decimals to flat slopes. A slope of 0.05
    // is below 1 and 0.1, so k = 2.
    for (const double limit : {1.0, 0.1, 0.01, 0.001, 0.0001}) {
        if (std::fabs(slope) < limit)
            ++k;
    }
    // The count stops at StoredLineLimit; after that, each new tangent overwrites the last slot.
    a.TangentCount =
        static_cast<std::uint16_t>(std::min(a.TangentCount + 1, core::StoredLineLimit));
    a.StoredTangents[a.TangentCount - 1u] = {slope, intercept, a.TangentColour};
    const int ldx = Ldx(state);
    const QString panel = QStringLiteral(" y`(") + Fixed(state, t, ldx) + QStringLiteral(") = ") +
                          Fixed(state, slope, ldx + 2 + k);
    state.Status().ShowMessage(panel);
    state.Memo().Append(FixedWidth(a.TangentCount, 2, 0, u'.') + QStringLiteral(": ") + panel +
                        QStringLiteral(" b= ") + Fixed(state, intercept, Ldy(state) + 1));
    // The redraw comes before the readout and pointer, which are placed on the new line.
    state.Graph().Redraw();
    a.LineSinceRedraw = true;  // for the readout cursor's values on the line
    ShowReadout(state, t, f[0]);
    PlacePointer(state, t, f[0]);
}

bool PrepareDiffLn(core::AppState& state) {
    auto& s = state.Store;
    if (state.Run.AcquisitionKind != 0) {
        core::MessageDialog(state, QStringLiteral("Ingen differentiation under målinger"),
                            core::KindInformation, core::BtnOK);
        return false;
    }
    if (s.PointCount == 0) {
        core::MessageDialog(state, QStringLiteral("Der er ingen målinger"), core::KindInformation,
                            core::BtnOK);
        return false;
    }
    // Differentiation always covers every point, 1..PointCount.
    s.RangeFirst = 1;
    s.RangeLast = s.PointCount;
    return true;
}

expr::EvalResult EvaluateField(core::AppState& state, const QString& text) {
    // The scratch line is overwritten on each call and evaluated at t = 0.
    state.Formulas.Line[core::ScratchLine].Text = text;
    return expr::Evaluate(state.Formulas, core::ScratchLine, 0.0);
}

// Clears every cursor, list and stored line the commands above keep. Cursor 0 and -1 as the last
// extremum mean the next search has no earlier find.
void ResetAnalysisTools(core::AppState& state) {
    auto& a = state.Analysis;
    a.RegressionCount = 0;
    a.LatestRegressionShown = false;
    a.OutlierPoints.clear();
    a.TangentCount = 0;
    a.LineSinceRedraw = false;
    a.SearchIndex = 0;
    a.LastExtremumIndex = -1;
    a.ZeroCount = 0;
    a.ZeroListStarted = false;
    a.PreviousZero = state.Graphics.Frame.xmax + 2.0;
    a.MeanZeroGap = 0.0;
}

}  // namespace velora::graph
