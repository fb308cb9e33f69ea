/*
 * Computes f(t) into the store's arrays. At the data points the values go to ModelTrial; on the
 * smooth grid they go to ModelF; for sound they become 16-bit samples; in the mathematics mode
 * they become graph 1 itself. ComputeModel checks the dialog's input in order (formula,
 * parameters, the mathematics range) and stops at the first error, showing a message and returning
 * the field and caret position. ComputeModelValues then copies the formula and the parameter
 * values into the formula lines and evaluates. ComputeTrial re-evaluates after one parameter has
 * changed, and ErrorSum measures ModelTrial against the active graph.
 */
#include "expr/ModelFunction.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/Evaluator.h"
#include "expr/FitSearch.h"
#include "expr/MathematicsMode.h"
#include "expr/ModelText.h"

namespace velora::expr {

namespace {

void Tell(core::AppState& state, const QString& text) {
    core::MessageDialog(state, text, core::KindInformation, core::BtnOK);
}

// Keeps the failing point's index and t together with the evaluator's error position and message.
ModelFailure FailureOf(const EvalResult& r, int index, double t) {
    return {true, index, t, r.ErrorPosition, r.Message};
}

// PointCount capped at LastPointIndex, so loops over the points stay inside the store's arrays.
int PointsInStore(const core::MeasurementStore& s) {
    return static_cast<int>(std::min<std::uint32_t>(s.PointCount, core::LastPointIndex));
}

// A smooth curve needs the flag, a positive grid count and at least two points for the grid to
// span.
bool Smooth(const core::MeasurementStore& s) {
    return s.ModelSmooth != 0 && s.ModelGridCount > 0 && s.PointCount > 1;
}

// The grid of the smooth curve: from the first to the last x of the data, or with "Kant" over
// the whole first axis; ModelTShown is the grid as the first axis shows it.
void FillGrid(core::AppState& state) {
    auto& s = state.Store;
    const int count = std::min<int>(s.ModelGridCount, core::LastPointIndex);
    double ta = s.XRaw[1];
    double tb = s.XRaw[PointsInStore(s)];
    if (state.Graphics.ModelEdges) {
        ta = state.Graphics.Frame.xmin;
        tb = state.Graphics.Frame.xmax;
    }
    const std::uint16_t x = s.AxisTransform;
    // AxisTransform values 1, 5 and 9 give the shown grid through ln; 2, 6 and 10 give it through
    // log10.
    const bool ln = x == 1 || x == 5 || x == 9;
    const bool lg = x == 2 || x == 6 || x == 10;
    for (int v = 1; v <= count; ++v) {
        // With ta 0, tb 2 and count 5, the grid is 0, 0.5, 1, 1.5 and 2. A count of 1 gives only
        // ta.
        const double t = count > 1 ? ta + (tb - ta) * (v - 1) / (count - 1) : ta;
        s.ModelT[v] = t;
        s.ModelTShown[v] = ln ? std::log(t) : lg ? std::log10(t) : t;
    }
}

// f at t = argument(i) for i = 1..count, each value handed to put(i, value); stops at the first
// error.
template <typename Argument, typename Put>
ModelFailure EvaluateModel(Evaluator& evaluator, int count, Argument argument, Put put) {
    // Values already put stay in place when a later point fails.
    for (int i = 1; i <= count; ++i) {
        const double t = argument(i);
        const EvalResult r = evaluator.Evaluate(core::ModelLine, t);
        if (!r.Ok())
            return FailureOf(r, i, t);
        put(i, r.Value);
    }
    return {};
}

ModelFailure GridValues(core::AppState& state, Evaluator& evaluator) {
    auto& s = state.Store;
    return EvaluateModel(
        evaluator, std::min<int>(s.ModelGridCount, core::LastPointIndex),
        [&s](int v) { return s.ModelT[v]; }, [&s](int v, double f) { s.ModelF[v] = f; });
}

// The sample count is clamped to 0..SoundCapacity-1. t runs as f times SoundInterval from f = 1.
ModelFailure SoundValues(core::AppState& state, Evaluator& evaluator) {
    auto& s = state.Store;
    return EvaluateModel(
        evaluator, std::clamp<int>(s.SoundCount, 0, core::SoundCapacity - 1),
        [&s](int f) { return f * s.SoundInterval; },
        [&s](int f, double v) { s.SoundSamples[f] = SampleOfModelValue(v); });
}

// The mathematics mode's graph is f itself.
void ModelBecomesGraph(core::MeasurementStore& s, const core::PointArray& values) {
    // Both the processed and the raw y of graph 1 get the values.
    const int n = PointsInStore(s);
    for (int i = 1; i <= n; ++i) {
        s.YData[1][i] = values[i];
        s.YRaw[1][i] = values[i];
    }
}

// The values at the points are always computed first. A smooth curve then evaluates the ModelT
// grid as it was last filled; otherwise the point values are copied into ModelF.
ModelFailure CurveWith(core::AppState& state, Evaluator& evaluator) {
    auto& s = state.Store;
    const ModelFailure points = ModelAtPoints(state, evaluator);
    if (points.Failed)
        return points;
    if (Smooth(s))
        return GridValues(state, evaluator);
    const int n = PointsInStore(s);
    for (int i = 1; i <= n; ++i)
        s.ModelF[i] = s.ModelTrial[i];
    return {};
}

// Names the failing point's index and t (to four significant digits) before the evaluator's
// message.
QString ValueErrorText(const core::AppState& state, const ModelFailure& f) {
    return QStringLiteral("n: ") + core::IntegerText(f.Index) + QStringLiteral(", t=") +
           SignificantText(f.T, 4, state.Config.DecimalSeparator) + QStringLiteral(", fejl: ") +
           f.Message;
}

}  // namespace

QString ModelExample(std::uint16_t dataKind) {
    if (dataKind == DataKindMathematics)
        return QStringLiteral("eks: 2*sin(t)");
    if (dataKind == DataKindSound)
        return QStringLiteral("eks: 1000*sin(2*pi*500*t)");
    return QStringLiteral("eks: 0.5*a1*t^2+a2*t");
}

// Refuses when points data holds no points, or when sound data is asked for while the timer runs.
bool PrepareModelDialog(core::AppState& state) {
    auto& s = state.Store;
    if (s.PointCount == 0 && s.DataKind == DataKindPoints)
        return false;
    if (s.DataKind == DataKindSound && state.Run.TimerEnabled)
        return false;
    if (s.DataKind == DataKindMathematics) {
        s.GraphStyle = core::GraphStyleFunction;
        s.RangeFirst = 1;
    } else {
        s.GraphStyle = core::GraphStylePoints;
    }
    return true;
}

ModelFailure ModelAtPoints(core::AppState& state, Evaluator& evaluator) {
    auto& s = state.Store;
    return EvaluateModel(
        evaluator, PointsInStore(s), [&s](int i) { return s.XRaw[i]; },
        [&s](int i, double v) { s.ModelTrial[i] = v; });
}

// Evaluates the formula lines as they stand; nothing is copied into them from the model first.
ModelFailure ComputeCurve(core::AppState& state) {
    Evaluator evaluator(state.Formulas);
    return CurveWith(state, evaluator);
}

// Sound data gets only samples. Mathematics data gets ModelF and graph 1. Points data gets a
// refilled grid when smooth, then the curve.
ModelFailure ComputeModelValues(core::AppState& state) {
    auto& s = state.Store;
    state.Formulas.Line[core::ModelLine].Text = state.Model.ModelFormula;
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        state.Formulas.Line[k].Value = state.Model.ModelParams[k].Value;
    }
    Evaluator evaluator(state.Formulas);
    if (s.DataKind == DataKindSound)
        return SoundValues(state, evaluator);
    if (s.DataKind == DataKindMathematics) {
        const ModelFailure f = ModelAtPoints(state, evaluator);
        if (f.Failed)
            return f;
        const int n = PointsInStore(s);
        for (int i = 1; i <= n; ++i)
            s.ModelF[i] = s.ModelTrial[i];
        ModelBecomesGraph(s, s.ModelF);
        return {};
    }
    if (Smooth(s))
        FillGrid(state);
    return CurveWith(state, evaluator);
}

ModelInput CurrentModelInput(const core::AppState& state) {
    const auto& m = state.Model;
    ModelInput in;
    in.Formula = m.ModelFormula;
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        // ModelInput's parameters are indexed from 0, while ModelParams is indexed from 1.
        in.Parameters[static_cast<std::size_t>(k - 1)] = m.ModelParams[k].Text;
    }
    in.GridCount = state.Store.ModelGridCount;
    in.Edges = state.Graphics.ModelEdges != 0;
    in.MathMin = m.MathMinText;
    in.MathMax = m.MathMaxText;
    in.MathCount = core::IntegerText(m.MathCount);
    in.Colour = state.Graphics.ModelColour;
    return in;
}

// A text holding a decimal point that equals the exact text of its value is shown through
// FitBoxText; any other text is shown as stored.
QString ParameterBoxText(const core::AppState& state, int k) {
    const core::ModelParameter& p = state.Model.ModelParams[k];
    if (p.Text.contains(u'.') && p.Text == ExactNumberText(p.Value))
        return FitBoxText(state, p.Value);
    return p.Text;
}

ModelOutcome ComputeModel(core::AppState& state, const ModelInput& input) {
    auto& s = state.Store;
    auto& m = state.Model;
    auto& lines = state.Formulas;
    s.OperationFailed = 0;
    // The new text is tested: an empty formula that was stored once must not block later OKs.
    if (input.Formula.trimmed().isEmpty()) {
        if (s.DataKind == DataKindMathematics) {
            s.PointCount = 0;
            s.RangeLast = 0;
        }
        s.OperationFailed = 1;
        Tell(state, QStringLiteral("fejl: f(t) er tom"));
        return {false, ModelField::Formula, 0, 1};
    }

    // Only a box whose text differs from what ParameterBoxText showed replaces the stored text. An
    // unedited box therefore keeps the exact text behind its shortened display.
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        const QString& typed = input.Parameters[static_cast<std::size_t>(k - 1)];
        if (typed != ParameterBoxText(state, k))
            m.ModelParams[k].Text = typed;
    }
    // The parameters are evaluated in order 1 to ModelParameterCount, each as its own line at t =
    // 1. A blank text gives 0 without evaluation.
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        const QString& text = m.ModelParams[k].Text;
        lines.Line[k].Text = text;
        if (text.trimmed().isEmpty()) {
            m.ModelParams[k].Value = 0.0;
            lines.Line[k].Value = 0.0;
            continue;
        }
        const EvalResult r = Evaluate(lines, k, 1.0);
        if (!r.Ok()) {
            s.OperationFailed = 1;
            Tell(state, QStringLiteral("fejl: ") + r.Message);
            return {false, ModelField::Parameter, k, r.ErrorPosition};
        }
        m.ModelParams[k].Value = r.Value;
    }

    // The range is checked before the formula is stored, so a failing range leaves ModelFormula as
    // it was.
    if (s.DataKind == DataKindMathematics) {
        const ModelOutcome range =
            ComputeMathematicsRange(state, input.MathMin, input.MathMax, input.MathCount);
        if (!range.Ok)
            return range;
    }

    m.ModelFormula = input.Formula;
    // The grid settings apply only to points data. Edges are on only when the grid count is
    // nonzero.
    if (s.DataKind == DataKindPoints) {
        s.ModelGridCount = input.GridCount;
        s.ModelSmooth = input.GridCount != 0 ? 1 : 0;
        state.Graphics.ModelEdges = input.Edges && input.GridCount != 0 ? 1 : 0;
    }
    const ModelFailure f = ComputeModelValues(state);
    if (f.Failed) {
        s.OperationFailed = 1;
        Tell(state, ValueErrorText(state, f));
        return {false, ModelField::Formula, 0, f.Position};
    }
    // The colour changes only after the values were computed without error.
    state.Graphics.ModelColour = input.Colour;
    return {};
}

// Copies only parameter k's value and the formula into the lines; the other parameters' lines are
// used as they stand. On failure the model is hidden, and the graph is redrawn in both cases.
bool ComputeTrial(core::AppState& state, int k) {
    auto& s = state.Store;
    state.Formulas.Line[k].Value = state.Model.ModelParams[k].Value;
    state.Formulas.Line[core::ModelLine].Text = state.Model.ModelFormula;
    s.OperationFailed = 0;
    Evaluator evaluator(state.Formulas);
    const bool mathematics = s.MathMode != 0;
    const ModelFailure f =
        mathematics ? ModelAtPoints(state, evaluator) : CurveWith(state, evaluator);
    if (f.Failed) {
        state.Graphics.ModelShown = 0;
        s.OperationFailed = 1;
        Tell(state, QStringLiteral("Fejl ved udregning: ") + f.Message);
        state.Graph().Redraw();
        return false;
    }
    if (mathematics)
        ModelBecomesGraph(s, s.ModelTrial);
    state.Graph().Redraw();
    return true;
}

double ErrorSum(const core::AppState& state) {
    const auto& s = state.Store;
    // An active graph outside 1..ColumnCount falls back to graph 1.
    const int graph = s.ActiveGraph >= 1 && s.ActiveGraph <= core::ColumnCount ? s.ActiveGraph : 1;
    const std::uint32_t last = std::min<std::uint32_t>(s.RangeLast, PointsInStore(s));
    // With RangeFirst 0, RangeLast 10 and 5 points, i runs from 1 to 5. When last is below first,
    // the sum is 0.
    const std::uint32_t first = std::max<std::uint32_t>(s.RangeFirst, 1);
    const core::PointArray& y = s.YData[graph];
    double sum = 0.0;
    for (std::uint32_t i = first; i <= last; ++i) {
        const double d = s.ModelTrial[i] - y[i];
        sum += d * d;
    }
    return sum;
}

// A plain text search in either case, without parsing the formula.
bool FormulaUsesParameter(const QString& formula, int k) {
    const QString digit = core::IntegerText(k);
    return formula.contains(QStringLiteral("a") + digit) ||
           formula.contains(QStringLiteral("A") + digit);
}

void ResetModelFunction(core::AppState& state) {
    auto& m = state.Model;
    m.ModelFormula = QStringLiteral("t");
    for (int k = 1; k <= core::ModelParameterCount + 1; ++k)
        m.ModelParams[k] = {};
    state.Store.MathMode = 0;
}

// NaN gives 0. Other values are rounded half away from zero and clamped: -1.5 gives -2, and 40000
// gives 32767.
std::int16_t SampleOfModelValue(double v) {
    if (std::isnan(v))
        return 0;
    return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

}  // namespace velora::expr
