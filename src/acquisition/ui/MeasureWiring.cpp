#include "acquisition/ui/MeasureWiring.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <algorithm>
#include <optional>

#include "acquisition/RunParameters.h"
#include "acquisition/ui/MeasureParameterDialog.h"
#include "acquisition/ui/NewTimeDialog.h"
#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/MessageDialog.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/MeterWindow.h"
#include "core/ui/StatusPanels.h"
#include "core/ui/TDataForm.h"
#include "graph/RunAxes.h"
#include "graph/Scaling.h"
#include "table/CellText.h"
#include "table/RunRows.h"

namespace velora::acquisition::ui {

class MeasureWiring {
  public:
    MeasureWiring(core::AppState& state, core::ui::TDataForm& window, core::MeasurementCycle& cycle)
        : m_state(state), m_window(window), m_cycle(cycle) {}

    void Install();

  private:
    void OpenParameters(std::uint16_t runMode);
    void Start();
    void ToggleMeter();
    void PrepareAxes();
    void ShowIntervalBar(int percent, bool yellow);

    core::AppState& m_state;
    core::ui::TDataForm& m_window;
    core::MeasurementCycle& m_cycle;
    std::optional<core::AxisFrame> m_keptFrame;  // the axes when the dialog opened
    int m_barPercent = -1;
    bool m_barYellow = false;
};

void MeasureWiring::Install() {
    auto& hooks = m_cycle.Hooks();
    hooks.PrepareRunAxes = [this](core::AppState&) { PrepareAxes(); };
    hooks.AutoscaleAfterPoint = [](core::AppState& state, std::uint32_t n) {
        graph::DynamicAutoscale(state, n);
    };
    hooks.WriteTableRow = [](core::AppState& state, std::uint32_t k) {
        table::WriteRunRow(state, k, state.Clock().WallTime());
    };
    hooks.ShowMeterValue = [this](core::AppState& state, double value) {
        m_window.Meter()->ShowReading(
            table::ClipboardNumberText(value, state.Config.DecimalSeparator));
    };
    hooks.HideMeter = [this](core::AppState&) { m_window.Meter()->hide(); };
    hooks.ShowIntervalBar = [this](core::AppState&, int percent, bool yellow) {
        ShowIntervalBar(percent, yellow);
    };
    hooks.AlarmTone = [](core::AppState&) { QApplication::beep(); };

    m_window.SetHandler(core::Act::Measure, [this] { OpenParameters(1); });
    m_window.SetHandler(core::Act::ViewContinuous, [this] { OpenParameters(2); });
    m_window.SetHandler(core::Act::StartRun, [this] { Start(); });
    m_window.SetHandler(core::Act::StopRun, [this] {
        m_cycle.StopRun(m_state);
        m_window.ShowFace();
    });
    m_window.SetHandler(core::Act::Pause, [this] { m_cycle.TogglePause(m_state); });
    m_window.SetHandler(core::Act::NewTime, [this] { RunNewTimeDialog(m_state, &m_window); });
    m_window.SetHandler(core::Act::Meter, [this] { ToggleMeter(); });
}

void MeasureWiring::OpenParameters(std::uint16_t runMode) {
    auto& shell = m_state.Shell;
    if (!shell.InstrumentConnected && !shell.SimulationOn) {
        core::MessageDialog(m_state, QStringLiteral("Tilslut først et apparat"), core::KindBesked,
                            core::BtnOK);
        return;
    }
    // In the rolling view (2) the parameters leave out saving, the start condition and the
    // filter; the dialog's logic sees to that.
    shell.RunMode = runMode;
    m_keptFrame = m_state.Graphics.Frame;
    if (!RunMeasureParameterDialog(m_state, &m_window)) {
        shell.RunMode = 1;
        return;
    }
    m_cycle.PrepareRun(m_state);
    m_window.ShowFace();
}

void MeasureWiring::Start() {
    m_cycle.StartRun(m_state);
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
    if (kind == 3 || kind == 24) {
        m_window.Meter()->Open(QStringLiteral("Meter:"), 36);
    } else {
        m_window.Meter()->Open(QStringLiteral("Meter:") + m_state.Store.YName, 100);
    }
}

void MeasureWiring::PrepareAxes() {
    graph::RunAxesOptions options;
    options.DateTimeColumns = m_state.TableData.DateTimeColumns;
    options.AutoscaleOnStart = m_state.Run.AutoscaleOnStart;
    options.KeptFrame = m_keptFrame;
    const graph::RunAxesResult result = graph::PrepareRunAxes(m_state, options);
    const int offset = options.DateTimeColumns ? 2 : 0;
    table::SetRunHeading(m_state, offset + 1, m_state.Store.XName);
    for (const graph::TableHeading& h : result.Headings) {
        table::SetRunHeading(m_state, h.Column, h.Text, h.Decimals);
    }
    m_state.Graph().Redraw();
}

void MeasureWiring::ShowIntervalBar(int percent, bool yellow) {
    percent = std::clamp(percent, 0, 100);
    if (percent == m_barPercent && yellow == m_barYellow)
        return;
    m_barPercent = percent;
    m_barYellow = yellow;
    QLabel* panel = m_window.Status()->xPanel();
    if (percent == 0 && !yellow) {
        panel->setAutoFillBackground(false);
        return;
    }
    // The part of the interval that has passed fills the field from the left. A palette brush,
    // not a style sheet: this runs on every tick, and a style sheet re-polishes the widget.
    const QColor colour = yellow ? QColor(255, 255, 0) : QColor(143, 168, 255);
    const double filled = percent / 100.0;
    QLinearGradient bar(0, 0, panel->width(), 0);
    bar.setColorAt(0.0, colour);
    bar.setColorAt(filled, colour);
    if (filled < 1.0) {
        bar.setColorAt(std::min(1.0, filled + 0.001), Qt::transparent);
        bar.setColorAt(1.0, Qt::transparent);
    }
    QPalette palette = panel->palette();
    palette.setBrush(QPalette::Window, QBrush(bar));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}

std::shared_ptr<MeasureWiring> InstallMeasurement(core::AppState& state,
                                                  core::ui::TDataForm& window,
                                                  core::MeasurementCycle& cycle) {
    auto wiring = std::make_shared<MeasureWiring>(state, window, cycle);
    wiring->Install();
    return wiring;
}

}  // namespace velora::acquisition::ui
