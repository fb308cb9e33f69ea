/*
 * Runs "velora-cli log" with several instruments. LogInstruments first maps every --port to a COM
 * index, opens and connects each port, and switches the program into multi-instrument mode. It
 * then fills the multi-parameter form from the request and prepares the run. Next it starts the
 * running table save with the dialog answered by the output name. Finally it drives the cycle,
 * printing each new row as it arrives. Failures are reported on Err together with the memo the
 * connections wrote, so the connection messages come before the reason.
 */
#include "files/MultiInstrumentLog.h"

#include <optional>
#include <vector>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/InstrumentProbe.h"
#include "acquisition/MultiChoice.h"
#include "acquisition/MultiParameters.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "core/RunTexts.h"
#include "core/Sinks.h"
#include "expr/ModelText.h"
#include "files/ContinuousSaver.h"
#include "files/DataFileText.h"
#include "files/InstrumentLog.h"
#include "instruments/InstrumentTable.h"

namespace velora::files {

namespace {

expr::VerbOutput Usage(const std::string& problem) {
    // Usage problems leave Out empty and exit with 2, as the header promises.
    return {2, std::string(), problem};
}

// The save dialog of "Gem tabel løbende som..." answers with the name given on the line.
class GivenName final : public core::IFileDialogs {
  public:
    explicit GivenName(QString name) : m_name(std::move(name)) {}
    // The request is ignored: whatever the save dialog asks, it gets the name from the command
    // line.
    QString SaveFileName(core::FileDialogRequest&) override { return m_name; }

  private:
    QString m_name;
};

std::string MemoText(const core::MemoLines& memo) {
    std::string text;
    for (const QString& line : memo.Lines())
        text += line.toStdString() + "\n";
    return text;
}

// k is the 1-based table row. The columns printed are the time column and then one per instrument,
// shifted by two when date and time columns come first. For example, with no date columns and two
// instruments, columns 1, 2 and 3 are printed. The grid limit caps the columns.
std::string RowLine(const core::AppState& state, std::uint32_t k, int instruments) {
    const auto& t = state.TableData;
    const int offset = t.DateTimeColumns ? 2 : 0;
    std::string line = "row: " + core::IntegerText(k).toStdString();
    for (int c = offset + 1; c <= offset + 1 + instruments && c < core::TableGridColumnLimit; ++c)
        line += ' ' + expr::ExactNumberText(t.ColumnValues[c][static_cast<int>(k)]).toStdString();
    return line + '\n';
}

}  // namespace

expr::VerbOutput LogInstruments(core::AppState& state, core::MeasurementCycle& cycle,
                                const MultiLogParts& parts, const MultiLogRequest& request,
                                const LogSeams& seams) {
    // Two pairs make kind 24 and more make kind 37; `several` selects between them below.
    const bool several = request.Pairs.size() > 2;
    // A device path takes the next COM number that no other pair names.
    std::vector<int> ports;
    int nextFree = 0;
    // Tells whether any pair names COM number `index` explicitly, so that a device path never
    // takes it.
    auto named = [&](int index) {
        for (const InstrumentPair& p : request.Pairs) {
            const auto choice = acquisition::ParsePort(p.Port);
            if (choice && choice->Path.isEmpty() && choice->Index == index)
                return true;
        }
        return false;
    };
    // For example, the pairs "COM1", "/dev/x" and "COM2" name indexes 0 and 1, so the path gets
    // index 2 (COM3). A second path would get 3, because nextFree has already moved past 2.
    for (const InstrumentPair& p : request.Pairs) {
        const auto choice = acquisition::ParsePort(p.Port);
        if (!choice)
            return Usage("--port needs COM1..COM8 or a device path");
        int index = choice->Index;
        if (!choice->Path.isEmpty()) {
            while (nextFree < core::ComPortCount && named(nextFree))
                ++nextFree;
            if (nextFree >= core::ComPortCount)
                return Usage("too many ports");
            index = nextFree++;
            // ComPortPath is indexed from 1, hence index + 1.
            state.Config.ComPortPath[index + 1] = choice->Path;
        }
        // Two pairs on one COM number, for instance COM1 given twice, are refused before any port
        // is opened.
        if (std::find(ports.begin(), ports.end(), index) != ports.end())
            return Usage("each instrument needs a port of its own");
        ports.push_back(index);
    }

    core::MemoLines memo;
    acquisition::SerialPort serial(state);
    // Cleared first so that only the ports connected below are marked as selected.
    state.Serial.MultiSelected.Fill(0);
    for (std::size_t i = 0; i < request.Pairs.size(); ++i) {
        const int port = ports[i];
        const int number = request.Pairs[i].Number;
        serial.OpenComPort(port);
        // The first port that cannot be opened ends the command with exit 1, and the error names
        // its COM number and device path.
        if (state.Store.OperationFailed) {
            return {1, std::string(),
                    MemoText(memo) + "velora-cli log: COM" +
                        core::IntegerText(port + 1).toStdString() + " (" +
                        serial.DevicePath(port).toStdString() +
                        ") cannot be used: " + state.Serial.LastReply.toStdString() + "\n"};
        }
        const QString name = QString::fromStdString(instruments::NamesOf(number));
        // Only the part of the instrument's name before " / " is shown, in the form of a choice
        // list line.
        const acquisition::ChoiceLine line{
            QStringLiteral(" 1: ") + name.section(QStringLiteral(" / "), 0, 0), number};
        if (!acquisition::ConnectSlot(state, memo, port, line, several)) {
            return {1, std::string(),
                    MemoText(memo) + "velora-cli log: the instrument on COM" +
                        core::IntegerText(port + 1).toStdString() + " did not answer as " +
                        name.toStdString() + "\n"};
        }
        state.Serial.MultiSelected[port] = 1;
    }
    // PortA and PortB are the first two pairs' ports, which relies on the request holding at least
    // two pairs.
    state.Serial.PortA = ports[0];
    state.Serial.PortB = ports[1];
    acquisition::EnterMultiMode(state, several);

    acquisition::MultiParameterForm form;
    form.Time = expr::ExactNumberText(request.Interval);
    form.MaxCount = core::IntegerText(request.Count);
    form.SaveTable = true;
    const acquisition::MultiCheck check =
        acquisition::ApplyMultiParameters(state, several, form, parts.Slots, parts.Settings);
    // A value the instruments cannot take is a usage error (exit 2), not a run failure.
    if (!check.Ok()) {
        return Usage(check.Field == acquisition::MultiField::Time
                         ? "--interval is below the instruments' smallest interval (" +
                               check.MinTimeText.toStdString() + ")"
                         : "--count is out of range");
    }
    if (!cycle.PrepareRun(state))
        return {1, std::string(), MemoText(memo) + "velora-cli log: the run could not start\n"};
    GivenName given(request.Output);
    // The answering dialog is installed only for StartTable and is replaced by the default before
    // the result is looked at, so a failed start does not leave it installed.
    state.InstallFileDialogs(given);
    const bool saving = parts.Saver.StartTable(state);
    state.InstallDefaultFileDialogs();
    if (!saving)
        return {1, std::string(), MemoText(memo) + "velora-cli log: the file cannot be written\n"};

    const int instruments = static_cast<int>(request.Pairs.size());
    cycle.StartRun(state);
    // printed counts the rows already written out. Each call of the callback prints only the rows
    // added since the last call, so every row appears once, in order, with its 1-based number.
    std::uint32_t printed = 0;
    const RunEnd end = RunStartedCycle(state, cycle, request.Interval, request.Count, seams, [&] {
        for (; printed < state.Store.TableRowCount; ++printed)
            seams.Print(RowLine(state, printed + 1, instruments));
    });
    const std::uint32_t rows = state.Store.TableRowCount;
    const bool saved = state.Shell.TaskSaved;
    expr::VerbOutput out;
    out.Out = "rows: " + core::IntegerText(rows).toStdString() +
              "\nfile: " + request.Output.toStdString() + "\n";
    out.Err = MemoText(memo);
    if (rows == 0)
        out.Err += "velora-cli log: no row was measured\n";
    else if (!saved)
        out.Err += "velora-cli log: the file could not be written\n";
    const std::string cut = ShortRunText(state, rows, request.Count, end);
    out.Err += cut;
    // Exit 0 needs at least one row, a saved file and no short-run text from ShortRunText;
    // anything else gives 1, with the reasons on Err.
    out.ExitCode = rows > 0 && saved && cut.empty() ? 0 : 1;
    return out;
}

}  // namespace velora::files
