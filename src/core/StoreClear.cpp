// Resetting and clearing the measurement store.

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/InternalError.h"
#include "core/StoreOperations.h"

namespace velora::core {

namespace {

std::uint16_t Narrow16(std::uint32_t v) {
    if (v > 0xFFFFu)
        ThrowIndexError(static_cast<long long>(v), 0x10000u);
    return static_cast<std::uint16_t>(v);
}

}  // namespace

void ShowEmptyGraph(AppState& state, bool pictureShown) {
    auto& s = state.Store;
    if (!pictureShown)
        state.Graph().WipeGraphArea();
    state.AnalysisHooks().TitrationModelOff();
    s.XName = QStringLiteral("x/");
    s.YName = QStringLiteral("y/");
    s.SavedYName = s.YName;
    RebuildAxisLabels(state);
    state.Graph().DrawEmptyCoordinateSystem();
}

void ResetAnalysisState(AppState& state) {
    RunChecked(state, QStringLiteral("nulstilling"), [&] {
        auto& s = state.Store;
        s.AxisTransform = 0;
        s.ModelSmooth = 0;
        s.ModelGridCount = 0;
        state.AnalysisHooks().ResetAnalysisTools();
        state.Marked.RectMarked = false;
        state.Tools.ForgetLines();
        s.MathMode = 0;
        state.AnalysisHooks().TitrationModelOff();

        s.PointOn.Fill(1, LastPointIndex, 1);

        const std::uint32_t n = s.PointCount;
        s.ShownCount = Narrow16(n);
        Narrow16(s.RangeLast);
        SetWholeRange(state, n);

        state.Analysis.AnalysisButtonsEnabled = true;
    });
}

void SetWholeRange(AppState& state, std::uint32_t n) {
    auto& s = state.Store;
    s.RangeFirst = 1;
    s.RangeLast = n;
    state.Graphics.PlotFirst = 1;
    state.Graphics.PlotLast = Narrow16(n);
    state.Marked.First = state.Marked.SavedFirst = 1;
    state.Marked.Last = state.Marked.SavedLast = n;
}

void ClearGraphStore(AppState& state) {
    auto& s = state.Store;
    state.Run.ClearTableModeBookkeeping();
    s.ColumnOn.Fill(0);
    s.ColumnOn[1] = 1;
    s.ActiveGraph = 1;
    s.PhIndicatorColouring = 0;
    s.TableRowCount = 0;
    s.PointCount = 0;
    state.Run.TimeOrigin = 0.0;
    s.GraphStyle = GraphStylePoints;
    s.StatusText.clear();
    s.ReadingInvalid = 0;
    s.Title = QStringLiteral("Titel");
    state.AnalysisHooks().ResetModelFunction();
    state.Graph().ResetAxisTextDefaults();
    s.FileExtension = QStringLiteral(".DAT");
    s.ShowSpread = 0;
}

namespace {

// Every point of every graph goes, and the empty coordinate system is shown.
void ClearWholeGraph(AppState& state) {
    auto& s = state.Store;
    // Clearing the store forgets the file extension that says a picture is shown.
    const bool pictureShown = s.PictureFileLoaded();
    s.ActiveGraph = 1;
    s.SpectrumShown = 0;
    s.SoundCount = 0;
    s.ShowSpread = 0;
    ClearGraphStore(state);  // also switches the extra columns off
    ResetAnalysisState(state);
    SetPointCountText(state, 0);
    ShowEmptyGraph(state, pictureShown);
}

}  // namespace

void ClearGraph(AppState& state) {
    auto& s = state.Store;
    if (state.Shell.MeasuringPanelShown()) {
        state.Status().ShowMessage(QStringLiteral("Der kan ikke slettes data under målingerne;"));
        return;
    }
    const bool active = state.ShellHooks().MainWindowActive();
    if (s.ExtraColumnsOn() > 0 && active) {
        if (AskDeleteAll(state))
            ClearWholeGraph(state);
        return;
    }

    s.OperationFailed = 1;
    if (active) {
        DeleteRange(state);
    } else {
        state.Status().ShowMessage(QStringLiteral("Dataform er ikke aktiv"));
    }

    if (s.SpectrumShown == 1 && s.OperationFailed == 0) {
        // A spectrum interval was deleted: the sound is rebuilt from the edited spectrum.
        state.Mouse().EraseMouseRectangle();
        state.Sound().RebuildSamplesFromSpectrum();
        s.SoundBlockStart = 1;
        s.SoundBlockSize = 1024;
        state.Sound().RedrawSoundBlock();
    }
}

void ClearAll(AppState& state) {
    if (MessageDialog(state, QStringLiteral("Slet alt (graf, tabel, memo) ?"), KindInformation,
                      BtnOK | BtnCancel) != ResultOK) {
        return;
    }
    // The answer covers the whole graph: no second question about an interval, and a marked
    // rectangle does not keep the points outside it.
    if (state.Shell.MeasuringPanelShown()) {
        state.Status().ShowMessage(QStringLiteral("Der kan ikke slettes data under målingerne;"));
    } else {
        ClearWholeGraph(state);
        // As when the last points of a graph are deleted.
        state.Store.StatusText = QStringLiteral("Ingen data");
        state.Status().ShowMessage(state.Store.StatusText);
    }
    state.Table().ClearTable();
    state.Memo().Clear();
}

// The question of "&Slet graf" with the extra columns on, and of every command that would
// replace unsaved data.
bool AskDeleteAll(AppState& state) {
    return MessageDialog(state, QStringLiteral("Ønskes alle data slettet?"), KindInformation,
                         BtnOK | BtnCancel) == ResultOK;
}

bool HoldsUnsavedData(const AppState& state) {
    return state.Store.PointCount > 0 && !state.Shell.TaskSaved;
}

bool MayReplaceData(AppState& state) {
    return !HoldsUnsavedData(state) || AskDeleteAll(state);
}

}  // namespace velora::core
