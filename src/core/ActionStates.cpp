#include "core/ActionStates.h"

#include "core/AppState.h"
#include "core/Codes.h"

namespace velora::core {

namespace {

// Commands that replace or rewrite the store: refused while the timer keeps appending points.
constexpr Act kBlockedWhileRunning[] = {Act::OpenTask,     Act::Mathematics, Act::ChooseApparatus,
                                        Act::GraphToTable, Act::ClearGraph,  Act::ClearAll};

// The analysis buttons that a reset of the analysis state enables.
constexpr Act kAnalysisButtons[] = {Act::DiffLn,           Act::ModelFunction,   Act::Fit,
                                    Act::LinearRegression, Act::RegressionOnOff, Act::Integral,
                                    Act::ZeroPoint};

}  // namespace

WindowStates ComputeWindowStates(const AppState& state, const UiFacts& facts) {
    WindowStates w;
    const auto& s = state.Store;
    const bool running = state.Run.TimerEnabled;
    const bool hasPoints = s.PointCount > 0;

    auto at = [&w](Act a) -> ActionState& { return w[a]; };

    at(Act::PrintData).Enabled = hasPoints;
    at(Act::PrintTable).Enabled = facts.TableGridRows >= 2;
    at(Act::Paste).Enabled = facts.ClipboardHasImage;
    at(Act::GraphToTable).Enabled = hasPoints;
    at(Act::ClearGraph).Enabled = hasPoints;
    at(Act::ClearAll).Enabled = state.Run.AcquisitionKind == AcquireTimedReading;
    if (running) {
        for (Act a : kBlockedWhileRunning)
            at(a).Enabled = false;
    }

    w.ActiveGraphMenuVisible = s.ExtraColumnsOn() > 0;
    for (int k = 1; k <= GraphSlotCount; ++k) {
        ActionState& slot = at(GraphSlotAction(k));
        slot.Visible = s.ColumnOn[k] != 0;
        slot.Checked = s.ActiveGraph == k || (k == 1 && s.ActiveGraph > GraphSlotCount);
    }

    at(Act::SimulationToggle).Checked = state.Shell.SimulationOn != 0;
    const std::uint16_t apparatus = state.Shell.ApparatusNumber;
    at(Act::TYGraph).Visible = apparatus == TwoInstrumentsNumber;
    at(Act::XYGraph).Visible = apparatus == TwoInstrumentsNumber;
    at(Act::AbuControl).Visible = apparatus == AutoburetteNumber;
    at(Act::BioOrbitControl).Visible = apparatus == LuminometerNumber;
    at(Act::ViewContinuous).Enabled = s.MathMode == 0;
    const InstrumentMenuItems& items = state.Shell.InstrumentItems;
    at(Act::Measure).Enabled = items.MeasureEnabled;
    at(Act::ViewContinuous).Visible = items.ViewContinuousVisible;
    at(Act::MultiTable).Enabled = items.MultiTableEnabled;
    at(Act::InstrumentTerminal).Visible = items.TerminalVisible;
    at(Act::InstrumentTerminal).Enabled = items.TerminalEnabled;
    w.InstrumentMenuEnabled = state.Shell.InstrumentMenuEnabled;
    w.InstrumentMenuCaption = state.Shell.InstrumentMenuCaption;

    at(Act::ShowTable).Checked = facts.TableVisible;
    at(Act::ShowMemo).Checked = facts.MemoVisible;

    // A manual run ("»Retur« for hver måling") stays prepared: every "Mål" takes a point and
    // "Stop" ends it.
    const bool manualRun = state.Shell.PanelMode == ModeMeasuring && !state.Run.Continuous;
    const bool rolling = state.Shell.RunMode == RunModeContinuous;
    // "Mål" starts the prepared run on the measuring face. On the faces a run ends on (and the
    // empty face of a chosen instrument) its key measures again as "M&ål ( t,f(t) ) ..." does:
    // unsaved points are asked about, then the parameters.
    const std::uint16_t face = state.Shell.PanelMode;
    const bool measureAgain = (face == ModeAnalysis || face == ModeTitration || face == ModeNone) &&
                              state.Shell.InstrumentMenuEnabled && items.MeasureEnabled &&
                              (state.Shell.InstrumentConnected || state.Shell.SimulationOn);
    at(Act::StartRun).Enabled = !running && (face == ModeMeasuring || measureAgain);
    at(Act::StopRun).Enabled = running || manualRun;
    at(Act::Pause).Enabled =
        running && state.Run.AcquisitionKind == AcquireTimedReading && !rolling;
    at(Act::NewTime).Visible = state.Run.Continuous && !rolling && !items.NewTimeHidden;
    at(Act::NewTime).Enabled = running && state.Run.Continuous && !rolling;
    at(Act::Pause).Checked = state.Run.Paused;
    at(Act::Meter).Enabled = state.Shell.PanelMode == ModeMeasuring;
    at(Act::Meter).Checked = state.Run.MeterOn;
    // Dynamic autoscale belongs to the timed reading; a disabled box is never ticked.
    const bool dynamicAllowed = state.Run.AcquisitionKind == AcquireTimedReading;
    at(Act::DynamicAutoscale).Enabled = dynamicAllowed;
    at(Act::DynamicAutoscale).Checked = dynamicAllowed && state.Run.DynamicAutoscale;

    // Faces and what the graph holds.
    const bool pictureFace = state.Shell.PanelMode == ModeSpectrumPicture;
    for (Act a : {Act::Format, Act::ScaleAxes, Act::Autoscale, Act::LineTool}) {
        at(a).Enabled = !pictureFace;
    }
    // The two tool buttons form a group: exactly one is down.
    at(Act::RectangleTool).Checked = state.Tools.MouseTool == MouseToolRectangle;
    at(Act::LineTool).Checked = state.Tools.MouseTool == MouseToolLine;
    at(Act::ToPicture).Visible = s.PictureFileLoaded();
    w.LineSpectrumVisible = s.XName == QStringLiteral("wave/nm");
    at(Act::Spectrum).Visible = w.LineSpectrumVisible;
    at(Act::Indicator).Checked = state.Analysis.IndicatorChoice != 0;
    // The titration face always has it; on the measuring face it belongs to a run of pH.
    if (state.Shell.PanelMode == ModeMeasuring && !state.Run.IndicatorButtonOn) {
        at(Act::Indicator).Visible = false;
        at(Act::Indicator).Enabled = false;
    }
    at(Act::PopulationToTable).Enabled = state.Analysis.TitrationModelOn;
    at(Act::TitrationModel).Checked = state.Analysis.TitrationModelOn;
    at(Act::Equivalence).Checked = state.Titration.EqCount > 0;

    const bool spectrum = s.SpectrumShown != 0;
    at(Act::Fourier).Checked = spectrum;
    at(Act::SoundData).Checked = !spectrum;
    at(Act::FrequencyFit).Enabled = spectrum;
    at(Act::Tone).Enabled = spectrum;
    at(Act::Tone).Checked = state.SoundView.ToneShown;
    at(Act::SoundStart).Enabled = !running && apparatus == SoundCardNumber;
    at(Act::SoundStop).Enabled = running;
    at(Act::SoundSettings).Enabled = apparatus == SoundCardNumber;
    at(Act::Play).Visible = facts.SoundOutputExists;

    for (Act a : kAnalysisButtons) {
        at(a).Enabled = at(a).Enabled && state.Analysis.AnalysisButtonsEnabled;
    }

    // A command whose handler is not built in yet is shown but cannot be chosen.
    for (int i = 0; i < ActionCount; ++i) {
        if (!facts.Handled[static_cast<std::size_t>(i)])
            w.Actions[static_cast<std::size_t>(i)].Enabled = false;
    }
    return w;
}

}  // namespace velora::core
