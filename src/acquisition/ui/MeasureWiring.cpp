/*
 * Connects the main window's measurement commands to the measurement cycle and fills the cycle's
 * display hooks. The constructor registers handlers for the measure, continuous-view, start, stop,
 * pause, new-time and meter commands. The measure and continuous-view commands go through
 * OpenParameters, which checks that an instrument is connected or the simulation is on, asks
 * MayReplaceData, sets the run mode and runs the parameter dialog. Only when the dialog returns OK
 * does the cycle prepare the run and the measuring face appear. FillSlots routes readings to the
 * meter window, progress to the status field's interval bar and alarms to a beep. m_barPercent and
 * m_barYellow cache the last bar drawn, so unchanged ticks skip repainting.
 */
#include "acquisition/ui/MeasureWiring.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <algorithm>

#include "acquisition/RunParameters.h"
#include "acquisition/ui/MeasureParameterDialog.h"
#include "acquisition/ui/NewTimeDialog.h"
#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/MessageDialog.h"
#include "core/StoreOperations.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/MeterWindow.h"
#include "core/ui/StatusPanels.h"
#include "table/CellText.h"

namespace velora::acquisition::ui {

MeasureWiring::MeasureWiring(core::AppState& state, core::ui::MainWindow& window,
                             core::MeasurementCycle& cycle)
    : m_state(state), m_window(window), m_cycle(cycle) {
    // Both measure commands share OpenParameters; the only difference is the run mode stored in
    // Shell.RunMode.
    m_window.SetHandler(core::Act::Measure, [this] { OpenParameters(core::RunModeTimed); });
    m_window.SetHandler(core::Act::ViewContinuous,
                        [this] { OpenParameters(core::RunModeContinuous); });
    // After a run has ended, F2 measures again the way "M&ål ( t,f(t) ) ..." does.
    m_window.SetHandler(core::Act::StartRun, [this] {
        // When the measuring panel is already shown, F2 starts at once with the parameters already
        // set, without reopening the dialog.
        if (m_state.Shell.MeasuringPanelShown())
            Start();
        else
            OpenParameters(core::RunModeTimed);
    });
    m_window.SetHandler(core::Act::StopRun, [this] { m_window.StopRun(); });
    m_window.SetHandler(core::Act::Pause, [this] { m_cycle.TogglePause(m_state); });
    m_window.SetHandler(core::Act::NewTime, [this] { RunNewTimeDialog(m_state, &m_window); });
    m_window.SetHandler(core::Act::Meter, [this] { ToggleMeter(); });
}

void MeasureWiring::FillSlots() {
    auto& hooks = m_cycle.Hooks();
    // Single-value readings are formatted with the same function as clipboard numbers, using the
    // configured decimal separator.
    hooks.ShowMeterValue.Fill([this](core::AppState& state, double value) {
        m_window.Meter()->ShowReading(
            table::ClipboardNumberText(value, state.Config.DecimalSeparator));
    });
    hooks.HideMeter.Fill([this](core::AppState&) { m_window.Meter()->hide(); });
    hooks.ShowIntervalBar.Fill(
        [this](core::AppState&, int percent, bool yellow) { ShowIntervalBar(percent, yellow); });
    hooks.AlarmTone.Fill([](core::AppState&) { QApplication::beep(); });
    // Multi-value runs fill a separate hook on the cycle's Multi part; each value becomes its own
    // line in the meter.
    m_cycle.Multi().Hooks().ShowMeterLines.Fill(
        [this](core::AppState& state, std::span<const double> values) {
            QStringList lines;
            for (const double v : values)
                lines << table::ClipboardNumberText(v, state.Config.DecimalSeparator);
            m_window.Meter()->ShowReading(lines.join(u'\n'));
        });
}

void MeasureWiring::OpenParameters(std::uint16_t runMode) {
    auto& shell = m_state.Shell;
    // A run needs either a connected instrument or the simulation; otherwise only a message is
    // shown and no state changes.
    if (!shell.InstrumentConnected && !shell.SimulationOn) {
        core::MessageDialog(m_state, QStringLiteral("Tilslut først et apparat"),
                            core::KindInformation, core::BtnOK);
        return;
    }
    // A refusal here returns before RunMode or FrameAtDialog are touched.
    if (!core::MayReplaceData(m_state))
        return;
    // In the rolling view (2) the parameters leave out saving, the start condition and the
    // filter; the dialog's logic sees to that.
    shell.RunMode = runMode;
    m_state.Run.FrameAtDialog = m_state.Graphics.Frame;
    // Points into the optional member itself, so PrepareInstrument and the dialog write into the
    // stored InstrumentFunctions; before UseFunctions is called, the dialog gets null and shows no
    // function list.
    InstrumentFunctions* functions = m_functions ? &*m_functions : nullptr;
    if (functions != nullptr)
        PrepareInstrument(m_state, functions->Settings, functions->Menus);
    if (!RunMeasureParameterDialog(m_state, &m_window, functions)) {
        // On cancel the mode goes back to timed, so a cancelled continuous view does not leave
        // RunMode set to continuous.
        shell.RunMode = core::RunModeTimed;
        return;
    }
    m_cycle.PrepareRun(m_state);
    m_window.ShowFace();
}

void MeasureWiring::Start() {
    m_cycle.StartRun(m_state);
    // Trigger lines go to the memo only when the run both waits for a trigger and has its timer
    // enabled; the memo is then shown and raised so the lines are visible.
    if (m_state.Run.WaitingForTrigger && m_state.Run.TimerEnabled) {
        auto* memo = m_window.Memo();
        for (const QString& line : TriggerMemoLines(m_state, m_state.Clock().WallTime(),
                                                    m_state.Config.DecimalSeparator)) {
            memo->Append(line);
        }
        memo->show();
        memo->raise();
    }
}

void MeasureWiring::ToggleMeter() {
    auto& run = m_state.Run;
    run.MeterOn = !run.MeterOn;
    if (!run.MeterOn) {
        m_window.Meter()->hide();
        return;
    }
    const auto kind = run.AcquisitionKind;
    // Multi-value and multi-instrument kinds get the bare title; single-value kinds append the
    // store's y name to it.
    if (kind == core::AcquireMultiValue || kind == core::AcquireTwoInstruments ||
        kind == core::AcquireSeveralInstruments) {
        m_window.Meter()->Open(QStringLiteral("Meter:"), 36);
    } else {
        m_window.Meter()->Open(QStringLiteral("Meter:") + m_state.Store.YName, 100);
    }
}

void MeasureWiring::ShowIntervalBar(int percent, bool yellow) {
    // Out-of-range input is clamped first, for example 130 becomes 100 and -5 becomes 0, so the
    // cache compares clamped values.
    percent = std::clamp(percent, 0, 100);
    // An unchanged percent and colour return without touching the palette; the starting
    // m_barPercent of -1 makes sure the first call always paints.
    if (percent == m_barPercent && yellow == m_barYellow)
        return;
    m_barPercent = percent;
    m_barYellow = yellow;
    QLabel* panel = m_window.Status()->XField();
    // At 0 percent and not yellow, the background fill is switched off, so the field shows no bar.
    if (percent == 0 && !yellow) {
        panel->setAutoFillBackground(false);
        return;
    }
    // The part of the interval that has passed fills the field from the left. A palette brush,
    // not a style sheet: this runs on every tick, and a style sheet re-polishes the widget.
    const QColor colour = yellow ? QColor(255, 255, 0) : QColor(143, 168, 255);
    // Example: percent 40 gives filled 0.4, with colour stops at 0 and 0.4 and transparent stops
    // at 0.401 and 1.0, so a sharp edge falls at 40% of the field's width; at 100 only the two
    // colour stops remain.
    const double filled = percent / 100.0;
    QLinearGradient bar(0, 0, panel->width(), 0);
    bar.setColorAt(0.0, colour);
    bar.setColorAt(filled, colour);
    if (filled < 1.0) {
        bar.setColorAt(std::min(1.0, filled + 0.001), Qt::transparent);
        bar.setColorAt(1.0, Qt::transparent);
    }
    QPalette palette = panel->palette();
    // The Window role is what setAutoFillBackground paints, so the gradient appears only once
    // auto-fill is on below.
    palette.setBrush(QPalette::Window, QBrush(bar));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}

}  // namespace velora::acquisition::ui
