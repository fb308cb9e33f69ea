#include "files/ContinuousSaver.h"

#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/MessageDialog.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "files/GraphFile.h"
#include "files/SaveCommands.h"
#include "files/TaskFiles.h"

namespace velora::files {

namespace {

// Above this interval the file is closed after every row, so that little is lost if the
// program dies during a long run.
constexpr double kReopenAboveSeconds = 4.5;

// The row of point k as the graph file writes it: x, y, then each extra column that is on.
QString PointRow(const core::MeasurementStore& s, std::uint32_t k, QChar separator) {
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
    m_file.reset();
    state.Run.SaveContinuously = false;
    core::MessageDialog(state, QStringLiteral("Fejl ved skrivning til fil"), core::KindWarning,
                        core::BtnOK);
}

bool ContinuousSaver::Start(core::AppState& state) {
    m_file.reset();
    const QString ext = QStringLiteral(".DAT");
    state.Store.FileExtension = ext;
    const QString name =
        AskSaveName(state, m_files, QStringLiteral("Gem data løbende som..."), ext);
    if (name.isEmpty()) {
        state.Run.SaveContinuously = false;
        return false;
    }
    DataFileState& data = DataFilesOf(state);
    data.Separator = SaveSeparator(state.Config);
    m_file = std::make_unique<AppendFile>();
    if (m_file->Create(name, HeaderBytes(state, data, data.Separator)) != 0) {
        Failed(state);
        return false;
    }
    data.DataFileName = name;
    return true;
}

void ContinuousSaver::AppendRow(core::AppState& state, std::uint32_t k) {
    if (!m_file || k < 1 || k > static_cast<std::uint32_t>(core::LastPointIndex))
        return;
    const QString row = PointRow(state.Store, k, DataFilesOf(state).Separator);
    if (m_file->AppendLine(row, state.Run.Interval > kReopenAboveSeconds) != 0)
        Failed(state);
}

void ContinuousSaver::End(core::AppState& state) {
    state.Run.SaveContinuously = false;
    if (!m_file)
        return;  // nothing started, or the failure has been reported
    const QString name = m_file->Path();
    const bool written = m_file->Close() == 0;
    m_file.reset();
    if (!written) {
        core::MessageDialog(state, QStringLiteral("Fejl ved skrivning til fil"), core::KindWarning,
                            core::BtnOK);
        return;
    }
    state.Shell.TaskSaved = true;
    m_files.ReplaceableTarget = name;
    core::MessageDialog(state, QStringLiteral("Data gemt i: ") + name, core::KindInformation,
                        core::BtnOK);
    ShowTaskCaption(state, m_files, name);
}

void InstallContinuousSave(core::MeasurementCycle& cycle, ContinuousSaver& saver) {
    auto& hooks = cycle.Hooks();
    hooks.StartContinuousSave.Fill([&saver](core::AppState& state) { return saver.Start(state); });
    hooks.AppendContinuousRow.Fill(
        [&saver](core::AppState& state, std::uint32_t k) { saver.AppendRow(state, k); });
    hooks.EndContinuousSave.Fill([&saver](core::AppState& state) { saver.End(state); });
}

}  // namespace velora::files
