/*
 * Runs the titration model on the shared state. OpenTitrationModel sets ModelOnData at every
 * opening, and that flag decides for each later command whether it writes the model column over
 * the measured curve or replaces graph 1 with the model's own points. ComputeTitrationCurve fills
 * ModelF at the store's volumes, and PopulationToTable reads it back from there.
 * FindEquivalencePoints checks the axis transform, the point count, that x rises and that the
 * y-name contains pH, then passes the raw arrays to FindEquivalence and keeps the points in the
 * titration settings. The store's arrays are indexed from 1.
 */
#include "graph/TitrationCommands.h"

#include <vector>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/Codes.h"
#include "core/IntegerText.h"
#include "core/ModeTable.h"
#include "core/NumberText.h"
#include "core/StoreOperations.h"
#include "graph/EquivalencePoints.h"
#include "graph/TitrationLines.h"
#include "graph/TitrationModel.h"
#include "graph/TitrationPopulation.h"

namespace velora::graph {

namespace {

// The MaxPoints value the store takes once the titration mode is entered.
constexpr std::int32_t kTitrationMaxPoints = 4396;

void Tell(core::AppState& state, const QString& text) {
    core::MessageDialog(state, text, core::KindInformation, core::BtnOK);
}

void NameTitrationAxes(core::AppState& state) {
    state.Store.XName = QStringLiteral("V/mL");
    state.Store.YName = QStringLiteral("pH");
    core::RebuildAxisLabels(state);
}

}  // namespace

void TitrationModelOff(core::AppState& state) {
    state.Analysis.TitrationModelOn = false;
    state.Titration.EqCount = 0;
    state.Titration.ModelOnData = false;
}

bool OpenTitrationModel(core::AppState& state) {
    auto& t = state.Titration;
    auto& store = state.Store;
    auto& g = state.Graphics;
    // The autoburette's own dialog titrates; the model replaces it.
    if (state.Shell.ApparatusNumber == core::AutoburetteNumber)
        state.Shell.ApparatusNumber = 0;
    // A second press while the model lies over the data hides the model curve and returns false,
    // so the window is not shown.
    if (g.ModelShown && t.ModelOnData) {
        g.ModelShown = 0;
        state.Analysis.TitrationModelOn = false;
        state.Graph().Redraw();
        return false;
    }
    // Decided again at every opening: after "Slet alt" or a new curve the old answer is wrong.
    t.ModelOnData = store.PointCount >= 2 && store.CurveDataReady;
    if (!t.ModelOnData)
        NameTitrationAxes(state);
    g.Styles.MarkerType[1] = core::MarkerNone;
    g.Styles.UpdateShown(1);
    g.AxisType = core::AxisCrossZeroBoth;
    t.EqCount = 0;
    core::EnterMode(state, core::ModeTitration);
    store.MaxPoints = kTitrationMaxPoints;
    if (t.ModelOnData) {
        g.ModelShown = 1;
    } else {
        // For the model's own graph a running measurement is stopped, and CurveDataReady is
        // cleared so the next opening does not take the model's points for measured data.
        core::ResetAnalysisState(state);
        if (state.Run.TimerEnabled)
            state.RunControl().StopRun(state);
        store.CurveDataReady = false;
    }
    state.Analysis.TitrationModelOn = true;
    if (store.RangeLast > 0)
        state.Graph().AutoscaleSavedRangeAndRedraw();
    return true;
}

void ComputeTitrationCurve(core::AppState& state) {
    auto& t = state.Titration;
    auto& store = state.Store;
    auto& g = state.Graphics;
    // PKw must follow the temperature before ComputeCurve uses the settings.
    t.PKw = PKwAt(t.Temperature);
    std::uint32_t n = store.PointCount;
    // Fewer than two points fall back to DefaultModelPoints. The cap at LastPointIndex keeps the
    // 1-based loops inside the store.
    if (n < 2)
        n = DefaultModelPoints;
    n = std::min<std::uint32_t>(n, core::LastPointIndex);
    if (!t.ModelOnData) {
        const double xmax = AcidsTitrated(t) ? t.BaseVolume : t.AcidVolume;
        // The volumes are evenly spaced from 0 to xmax: n = 5 and xmax = 20 give 0, 5, 10, 15 and
        // 20.
        for (std::uint32_t i = 1; i <= n; ++i)
            store.XData[i] = xmax * (i - 1) / (n - 1);
    }
    // The 1-based store columns are copied into 0-based vectors for ComputeCurve, and the result
    // is copied back the same way.
    std::vector<double> volumes(n), pH(n);
    for (std::uint32_t i = 1; i <= n; ++i)
        volumes[i - 1] = store.XData[i];
    ComputeCurve(t, volumes, pH);
    for (std::uint32_t i = 1; i <= n; ++i)
        store.ModelF[i] = pH[i - 1];
    // Over measured data only the model column changes; its smoothing and grid counts are cleared.
    if (t.ModelOnData) {
        g.ModelShown = 1;
        store.ModelSmooth = 0;
        store.ModelGridCount = 0;
    } else {
        // The model becomes graph 1, and XRaw and YRaw[1] get the same values, which
        // FindEquivalencePoints later reads.
        store.YData[1] = store.ModelF;
        store.PointCount = n;
        store.ColumnOn[1] = 1;
        core::ResetAnalysisState(state);
        NameTitrationAxes(state);
        store.XRaw = store.XData;
        store.YRaw[1] = store.YData[1];
        store.SavedYName = store.YName;
        store.ShownCount = static_cast<std::uint16_t>(n);
        store.CurveDataReady = false;
    }
    state.Analysis.TitrationModelOn = true;
    // A model over data keeps the present frame; a new graph is autoscaled.
    if (g.ModelShown)
        state.Graph().Redraw();
    else
        state.Graph().AutoscaleSavedRangeAndRedraw();
}

void SetPkLines(core::AppState& state, bool down) {
    state.Titration.ShowPk = down;
    state.Graph().Redraw();
}

void AddMemoSummary(core::AppState& state) {
    for (const QString& line : MemoSummary(state.Titration, state.Config.DecimalSeparator))
        state.Memo().Append(line);
}

bool PopulationToTable(core::AppState& state) {
    auto& store = state.Store;
    const std::uint32_t n = store.PointCount;
    std::vector<double> volumes(n), pH(n);
    for (std::uint32_t i = 1; i <= n; ++i) {
        volumes[i - 1] = store.XData[i];
        pH[i - 1] = store.ModelF[i];
    }
    // With no points, volumes stays empty and pH gets the single value ModelF[1].
    if (n == 0)
        pH.push_back(store.ModelF[1]);
    const PopulationResult r = ComputePopulation(state.Titration, volumes, pH);
    // A refusal text is shown, OperationFailed is set and the table is left untouched.
    if (!r.Refusal.isEmpty()) {
        Tell(state, r.Refusal);
        store.OperationFailed = 1;
        return false;
    }
    // Graph 1 is copied to the table first; the new columns start at column 3.
    core::CopyGraphToTable(state, 1);
    auto& table = state.TableData;
    // Over data, column 3 holds the theoretical pH and the species start at column 4.
    const int offset = state.Titration.ModelOnData ? 1 : 0;
    const auto setColumn = [&](int column, const QString& heading, auto value) {
        table.ColumnIsText[column] = 0;
        table.Cells[column][1] = heading;
        for (std::uint32_t i = 1; i <= n; ++i)
            table.ColumnValues[column][i] = value(i);
    };
    if (offset == 1)
        setColumn(3, QStringLiteral("pH teori"), [&](std::uint32_t i) { return store.ModelF[i]; });
    for (int j = 0; j < r.SpeciesCount; ++j) {
        const auto& percent = r.Percent[static_cast<std::size_t>(j)];
        // The headings go "A", "A1-", "A2-" for j = 0, 1 and 2.
        const QString heading =
            j == 0 ? QStringLiteral("A") : QStringLiteral("A") + core::IntegerText(j) + u'-';
        setColumn(3 + offset + j, heading, [&](std::uint32_t i) { return percent[i - 1]; });
    }
    // Counts only grow: with offset 1 and three species, ColCount becomes at least 8, and RowCount
    // at least n + 2 to leave room for the heading row.
    table.ColCount = std::max(table.ColCount, 3 + offset + r.SpeciesCount + 1);
    table.RowCount = std::max(table.RowCount, static_cast<int>(n) + 2);
    table.View().RefreshTable();
    return true;
}

bool FindEquivalencePoints(core::AppState& state) {
    auto& store = state.Store;
    auto& t = state.Titration;
    const std::uint16_t transform = store.AxisTransform;
    const std::uint32_t n = store.PointCount;
    // OperationFailed is cleared once and then set by each failing check. The checks still run on,
    // so DifferentiationPossible can be computed even when a check has failed.
    store.OperationFailed = 0;
    const bool plainAxes = transform == 0;
    // Only plain axes or the derivative transform are accepted.
    if (!plainAxes && transform != core::TransformDerivative)
        store.OperationFailed = 1;
    if (n < EquivalenceMinimumPoints)
        store.OperationFailed = 1;
    // On plain axes an unset DifferentiationPossible is computed here, from x rising strictly over
    // points 1..n.
    if (plainAxes && !state.Analysis.DifferentiationPossible && n >= 2)
        state.Analysis.DifferentiationPossible = core::XRisesStrictly(store, 1, n);
    const auto impossible = [&] {
        QString text = QStringLiteral("Beregning af ækvivalens ikke mulig");
        if (!plainAxes)
            text += QStringLiteral("\r\nVælg almindelige akser");
        Tell(state, text);
        store.OperationFailed = 1;
        return false;
    };
    if (!state.Analysis.DifferentiationPossible || store.OperationFailed)
        return impossible();
    if (!store.YName.contains(QStringLiteral("pH"))) {
        Tell(state,
             QStringLiteral(
                 "Ækvivalens beregnes kun for pH-målinger\r\ndvs der skal stå pH på y-aksen"));
        store.OperationFailed = 1;
        return false;
    }
    EquivalenceInput in;
    // The spans cover the whole store capacity; in.N limits which entries are used.
    in.X = std::span<const double>(store.XRaw.data(), core::StoreCapacity);
    in.Y = std::span<const double>(store.YRaw[1].data(), core::StoreCapacity);
    // With the derivative transform, YData[1] holds the derivative that is shown, and it is passed
    // beside the raw pH.
    if (!plainAxes)
        in.Derivative = std::span<const double>(store.YData[1].data(), core::StoreCapacity);
    in.N = n;
    const bool marked = state.Marked.RectMarked;
    // Without a marked rectangle the search covers points 1..n.
    in.MarkFirst = marked ? state.Marked.First : 1;
    in.MarkLast = marked ? state.Marked.Last : n;
    // The rectangle's bottom acts as the threshold only on derivative axes.
    if (marked && !plainAxes)
        in.Threshold = state.Marked.Bottom;
    const EquivalenceResult r = FindEquivalence(in);
    if (!r.Possible)
        return impossible();
    t.EqDirection = r.Direction;
    if (r.Points.empty()) {
        QString text = marked ? QStringLiteral("Ingen ækvivalenspunkter i markeret område")
                              : QStringLiteral("Ingen ækvivalenspunkter!");
        if (plainAxes)
            text += QStringLiteral("\n\rPrøv differentiation");
        Tell(state, text);
        store.OperationFailed = 1;
        return false;
    }
    const QChar decimal = state.Config.DecimalSeparator;
    // The points go into EqVolume and EqPH from index 1, and EqCount tells how many there are.
    t.EqCount = static_cast<std::uint16_t>(r.Points.size());
    state.Memo().Append(QStringLiteral("Ækvivalenspunkter:"));
    for (std::size_t j = 0; j < r.Points.size(); ++j) {
        t.EqVolume[j + 1] = r.Points[j].Volume;
        t.EqPH[j + 1] = r.Points[j].PH;
        state.Memo().Append(
            QStringLiteral("Nr ") + core::IntegerText(static_cast<long long>(j + 1)) +
            QStringLiteral(": (Vækv, pH)= (") + core::FixedText(r.Points[j].Volume, 2, decimal) +
            QStringLiteral(", ") + core::FixedText(r.Points[j].PH, 2, decimal) + u')');
    }
    state.Graph().Redraw();
    return true;
}

bool ToggleEquivalencePoints(core::AppState& state) {
    auto& t = state.Titration;
    // When points are shown, they are cleared together with the rectangle's mark, and the answer
    // is false.
    if (t.EqCount > 0) {
        t.EqCount = 0;
        state.Marked.RectMarked = false;
        state.Graph().Redraw();
        return false;
    }
    // The pK lines are switched off before the search, and a marked rectangle is drawn again after
    // the redraw.
    if (t.ShowPk) {
        t.ShowPk = false;
        state.Graph().Redraw();
        if (state.Marked.RectMarked)
            state.Mouse().DrawMouseRectangle();
    }
    return FindEquivalencePoints(state);
}

}  // namespace velora::graph
