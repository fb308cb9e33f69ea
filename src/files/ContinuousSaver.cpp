/*
 * Writes a measurement to a file row by row while the run goes on. Start and StartTable both go
 * through AskAndCreate, which asks for the name, fixes the separator in the shared DataFileState
 * and creates an AppendFile holding the header bytes. AppendRow and AppendTableRow add one line
 * each. Every append syncs to disk when the run's interval is above 4.5 seconds. After the first
 * error, Failed drops the file, so later appends and End return early, and the failure is reported
 * only once. InstallContinuousSave plugs these methods into the measurement cycle's hooks.
 */
#include "files/ContinuousSaver.h"

#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/MessageDialog.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "files/GraphFile.h"
#include "files/SaveCommands.h"
#include "files/TableFile.h"
#include "files/TaskFiles.h"

namespace velora::files {

namespace {

// Above this interval every row is synced to the disk, so that little is lost if the machine
// loses power during a long run.
constexpr double kSyncAboveSeconds = 4.5;

// The row of point k as the graph file writes it: x, y, then each extra column that is on.
QString PointRow(const core::MeasurementStore& s, std::uint32_t k, QChar separator) {
    // Column 1 of YData is always written after x. Columns 2..ColumnCount follow only where
    // ColumnOn is set: with columns 2 and 4 on and ',' as separator, the row is "x,y1,y2,y4".
    QString line = NumberText(s.XData[k]);
    line += separator;
    line += NumberText(s.YData[1][k]);
    for (int c = 2; c <= core::ColumnCount; ++c) {
        if (!s.ColumnOn[c])
            continue;
        line += separator;
        line += NumberText(s.YData[c][k]);
    }
    return line;
}

}  // namespace

void ContinuousSaver::Failed(core::AppState& state) {
    // Dropping the file first makes every later append and End return at once, so the warning
    // appears once and End reports no success.
    m_file.reset();
    state.Run.SaveContinuously = false;
    core::MessageDialog(state, QStringLiteral("Fejl ved skrivning til fil"), core::KindWarning,
                        core::BtnOK);
}

bool ContinuousSaver::Start(core::AppState& state) {
    return AskAndCreate(state, QStringLiteral("Gem data løbende som..."), QStringLiteral(".DAT"),
                        [](const core::AppState& s, const DataFileState& data) {
                            return HeaderBytes(s, data, data.Separator);
                        });
}

bool ContinuousSaver::StartTable(core::AppState& state) {
    if (!AskAndCreate(state, QStringLiteral("Gem tabel løbende som..."), QStringLiteral(".TXT"),
                      [](const core::AppState& s, const DataFileState& data) {
                          return TableHeaderBytes(s, data.Separator);
                      })) {
        return false;
    }
    // The clock starts only after the file exists, so a cancelled or failed start leaves it
    // untouched.
    state.Run.StartClock(state.Clock().NowMs());
    return true;
}

bool ContinuousSaver::AskAndCreate(core::AppState& state, const QString& title, const QString& ext,
                                   const HeaderMaker& header) {
    // Any file from an earlier start is released before the new name is asked.
    m_file.reset();
    // The extension is set before the dialog, so it stays changed even when the dialog is
    // cancelled.
    state.Store.FileExtension = ext;
    const QString name = AskSaveName(state, m_files, title, ext);
    // An empty name means the dialog was cancelled; no file is made.
    if (name.isEmpty()) {
        state.Run.SaveContinuously = false;
        return false;
    }
    DataFileState& data = DataFilesOf(state);
    // The separator is fixed here, before the header is built, so the header and every later row
    // use the same one.
    data.Separator = SaveSeparator(state.Config);
    m_file = std::make_unique<AppendFile>();
    // A nonzero result is an error. DataFileName is recorded only when creation succeeded.
    if (m_file->Create(name, header(state, data)) != 0) {
        Failed(state);
        return false;
    }
    data.DataFileName = name;
    return true;
}

void ContinuousSaver::AppendTableRow(core::AppState& state, int gridRow) {
    if (!m_file)
        return;
    const QChar s = DataFilesOf(state).Separator;
    // Grid columns 1..ColCount-1 are written.
    const int columns = state.TableData.ColCount - 1;
    // Syncing is on only for slow runs: at a 5-second interval every row is synced, at 1 second
    // none is.
    if (m_file->AppendLine(ContinuousRowLine(state, gridRow, columns, true, s),
                           state.Run.Interval > kSyncAboveSeconds) != 0) {
        Failed(state);
    }
}

void ContinuousSaver::AppendRow(core::AppState& state, std::uint32_t k) {
    // Only k in 1..LastPointIndex is written; 0 and larger indices are skipped without a message.
    if (!m_file || k < 1 || k > static_cast<std::uint32_t>(core::LastPointIndex))
        return;
    const QString row = PointRow(state.Store, k, DataFilesOf(state).Separator);
    if (m_file->AppendLine(row, state.Run.Interval > kSyncAboveSeconds) != 0)
        Failed(state);
}

void ContinuousSaver::End(core::AppState& state) {
    // The flag is cleared even when nothing was open.
    state.Run.SaveContinuously = false;
    if (!m_file)
        return;  // nothing started, or the failure has been reported
    // The path is taken before the file object is reset, because it cannot be read afterwards.
    const QString name = m_file->Path();
    const bool written = m_file->Close() == 0;
    m_file.reset();
    if (!written) {
        core::MessageDialog(state, QStringLiteral("Fejl ved skrivning til fil"), core::KindWarning,
                            core::BtnOK);
        return;
    }
    // Only a clean close marks the task saved, makes this file the replaceable target and shows it
    // in the caption.
    state.Shell.TaskSaved = true;
    m_files.ReplaceableTarget = name;
    core::MessageDialog(state, QStringLiteral("Data gemt i: ") + name, core::KindInformation,
                        core::BtnOK);
    ShowTaskCaption(state, m_files, name);
}

void InstallContinuousSave(core::MeasurementCycle& cycle, ContinuousSaver& saver) {
    auto& hooks = cycle.Hooks();
    // Each lambda holds a reference to the saver; the start hooks pass back its bool result.
    hooks.StartContinuousSave.Fill([&saver](core::AppState& state) { return saver.Start(state); });
    hooks.AppendContinuousRow.Fill(
        [&saver](core::AppState& state, std::uint32_t k) { saver.AppendRow(state, k); });
    hooks.EndContinuousSave.Fill([&saver](core::AppState& state) { saver.End(state); });
    hooks.StartContinuousTableSave.Fill(
        [&saver](core::AppState& state) { return saver.StartTable(state); });
}

}  // namespace velora::files
