/*
 * Connects the main window's multi-instrument actions to the choice dialogs, the parameter dialog
 * and the measurement cycle. Choose runs one of the two instrument dialogs. Run and RunSingleTable
 * both go through MayReplaceData, MultiParameterDialog, PrepareRun and the optional continuous
 * save, then either start the cycle or prepare a table run. A table run waits for the table form's
 * "Mål" and "Stop", which reach TableMeasure and TableStop only once UseTable has been called.
 */
#include "acquisition/ui/MultiWiring.h"

#include <QPushButton>
#include <algorithm>

#include "acquisition/ui/ApparatusWiring.h"
#include "acquisition/ui/MultiParameterDialog.h"
#include "acquisition/ui/SeveralInstrumentDialog.h"
#include "acquisition/ui/TwoInstrumentDialog.h"
#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/MessageDialog.h"
#include "core/MultiCycle.h"
#include "core/StoreOperations.h"
#include "core/ui/MainWindow.h"
#include "core/ui/TableWindowHost.h"
#include "table/ui/TableForm.h"

namespace velora::acquisition::ui {

namespace {

// True only for the two multi-mode apparatus numbers; any single-instrument number gives false.
bool InMultiMode(const core::AppState& state) {
    const std::uint16_t n = state.Shell.ApparatusNumber;
    return n == core::TwoInstrumentsNumber || n == core::SeveralInstrumentsNumber;
}

}  // namespace

MultiWiring::MultiWiring(core::AppState& state, core::ui::MainWindow& window, Parts parts)
    : m_state(state), m_window(window), m_parts(parts) {
    m_window.SetHandler(core::Act::TwoApparatus, [this] { Choose(false); });
    m_window.SetHandler(core::Act::SeveralApparatus, [this] { Choose(true); });
    // "&Multitabel..." branches on the mode: a table-only multi run, or otherwise a table run of
    // the single instrument.
    m_window.SetHandler(core::Act::MultiTable, [this] {
        if (InMultiMode(m_state))
            Run(false, true);
        else
            RunSingleTable();
    });
    m_window.SetHandler(core::Act::TYGraph, [this] { Run(false, false); });
    m_window.SetHandler(core::Act::XYGraph, [this] { Run(true, false); });
}

void MultiWiring::UseTable(table::ui::TableForm& table) {
    m_table = &table;
    m_table->SetMeasureHandlers([this] { TableMeasure(); }, [this] { TableStop(); });
}

// previous is read before the dialog because a successful choice changes ApparatusNumber. The old
// instrument's menu is removed only when Finish reports a choice. A choice that is not Usable
// returns before exec, and ShowFace is then skipped.
void MultiWiring::Choose(bool several) {
    const int previous = m_state.Shell.ApparatusNumber;
    bool chosen = false;
    if (several) {
        SeveralInstrumentDialog dialog(m_state, &m_window);
        if (!dialog.Choice().Usable())
            return;
        chosen = dialog.Choice().Finish(dialog.exec() == QDialog::Accepted);
    } else {
        TwoInstrumentDialog dialog(m_state, &m_window);
        if (!dialog.Choice().Usable())
            return;
        chosen = dialog.Choice().Finish(dialog.exec() == QDialog::Accepted);
    }
    if (chosen)
        m_parts.Apparatus.RemoveMenuOf(previous);
    m_window.ShowFace();
}

void MultiWiring::Run(bool xyGraph, bool tableOnly) {
    if (!InMultiMode(m_state) || !core::MayReplaceData(m_state))
        return;
    const bool several = m_state.Shell.ApparatusNumber == core::SeveralInstrumentsNumber;
    // The timed run mode is set before the dialog opens, and it stays set even when the dialog is
    // cancelled.
    m_state.Shell.RunMode = core::RunModeTimed;
    MultiParameterDialog dialog(m_state, several, m_parts.Slots, m_parts.Settings, xyGraph,
                                &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    core::MeasurementCycle& cycle = m_parts.Cycle;
    if (!cycle.PrepareRun(m_state))
        return;
    // A save that cannot start only switches continuous saving off, and the run goes on without
    // it.
    if (m_state.Run.SaveContinuously && !StartTableSave())
        m_state.Run.SaveContinuously = false;
    if (tableOnly) {
        PrepareTableRun();
        return;
    }
    m_window.ShowFace();
    // A timed run starts at once; "»Retur« for hver måling" takes a row at each "Mål".
    if (m_state.Run.Continuous)
        cycle.StartRun(m_state);
}

void MultiWiring::RunSingleTable() {
    auto& serial = m_state.Serial;
    const std::uint16_t number = m_state.Shell.ApparatusNumber;
    const bool connected = m_state.Shell.InstrumentConnected || m_state.Shell.SimulationOn;
    // Number 0, any number from SeveralInstrumentsNumber up, and an instrument with neither a
    // connection nor simulation are all refused with the message.
    if (number == 0 || number >= core::SeveralInstrumentsNumber || !connected) {
        core::MessageDialog(m_state, QStringLiteral("Tilslut først et apparat"),
                            core::KindInformation, core::BtnOK);
        return;
    }
    if (!core::MayReplaceData(m_state))
        return;
    // The instrument on its port is the one slot the run reads.
    const int port = std::clamp(serial.CurrentPort, 0, core::ComPortCount - 1);
    core::ApparatusSettings slot = serial.Apparatus;
    slot.apparatus = number;
    serial.ApparatusSlots[port] = slot;
    // Clearing every selection and then marking this port leaves the current port as the only
    // selected one.
    serial.MultiSelected.Fill(0);
    serial.MultiSelected[port] = 1;
    m_state.Shell.RunMode = core::RunModeTimed;
    // The single instrument goes through the several-instrument form, without the (x, y) graph,
    // under its own title.
    MultiParameterDialog dialog(m_state, true, m_parts.Slots, m_parts.Settings, false, &m_window);
    dialog.setWindowTitle(QStringLiteral("Parametervalg"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!m_parts.Cycle.PrepareRun(m_state))
        return;
    if (m_state.Run.SaveContinuously && !StartTableSave())
        m_state.Run.SaveContinuously = false;
    PrepareTableRun();
}

bool MultiWiring::StartTableSave() {
    // An unset hook counts as a failed start and returns false.
    auto& start = m_parts.Cycle.Hooks().StartContinuousTableSave;
    return start && start(m_state);
}

void MultiWiring::PrepareTableRun() {
    auto& run = m_state.Run;
    m_state.TableData.MessageText.clear();
    // The start time and the next due time are both now, the row count is zeroed and Busy is
    // cleared, so a fresh run begins at the first "Mål".
    run.RunStartMs = run.NextDueMs = m_state.Clock().NowMs();
    m_state.Store.TableRowCount = 0;
    run.Busy = false;
    m_state.TableData.MeasureButtonsShown = true;
    m_window.ShowFace();
    QWidget* table = m_window.TableWindow();
    table->show();
    table->raise();
    table->activateWindow();
    // Showing the window made its form.
    if (m_table != nullptr)
        m_table->MeasureButton()->setFocus();
}

void MultiWiring::TableMeasure() {
    // A table run of two, several or a single instrument was prepared.
    if (!core::IsMultiKind(m_state.Run.AcquisitionKind) || !m_state.TableData.MeasureButtonsShown ||
        m_state.Run.TimerEnabled)
        return;
    if (!m_state.Run.Continuous) {
        // One row: the replies are waited for here, so the line says so first.
        m_state.TableData.MessageText = QStringLiteral("Måling igang, afvent resultat...");
        m_table->UpdateMeasureButtons();
        // repaint paints at once, so the message is on screen before StartRun holds the event
        // loop.
        m_table->repaint();
        m_parts.Cycle.StartRun(m_state);
        m_state.TableData.MessageText.clear();
    } else {
        m_parts.Cycle.StartRun(m_state);
    }
    m_window.ShowFace();
}

void MultiWiring::TableStop() {
    // Ignored unless a table run was prepared and its buttons are shown.
    if (!m_state.TableData.MeasureButtonsShown)
        return;
    // The cycle's stop writes "Målingerne stoppet" for the table.
    m_window.StopRun();
    m_table->UpdateMeasureButtons();
}

}  // namespace velora::acquisition::ui
