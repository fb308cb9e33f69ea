/*
 * Builds the "name: value" report of "velora-cli info" by loading the file into the given state
 * and reading the result back from that state. ReportFileInfo picks the reader by file name: table
 * files go to TableInfo, ".WAV" files to the wave reader and other data files to ReadDataFile. It
 * then resets the analysis state and autoscales. The report goes to the output, and any status or
 * message text goes to the error stream with exit code 0. A failed read or a too-wide frame gives
 * exit code 1 and no report.
 */
#include "files/FileInfoReport.h"

#include <QFileInfo>
#include <vector>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/StoreOperations.h"
#include "expr/ModelText.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/OpeningScale.h"
#include "files/TableFile.h"
#include "files/WaveFile.h"

namespace velora::files {

namespace {

std::string Number(double v) {
    return expr::ShortestNumberText(v);
}

void AddLine(std::string& out, const char* name, const std::string& value) {
    out += name;
    out += ": ";
    out += value;
    out += '\n';
}

// A text field of the file, whole: a control character (a NUL would end the printed text, a line
// end would start a false "name: value" line) is shown as \xNN.
std::string Printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls, DEL and C1 controls are escaped; all are below 0xA0, so two hex digits
        // always suffice: a tab becomes "\x09" and 0x85 becomes "\x85".
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
            shown += QStringLiteral("\\x") +
                     QString::number(static_cast<int>(u), 16).rightJustified(2, u'0').toUpper();
        } else {
            shown += c;
        }
    }
    return shown.toStdString();
}

// A message of the program on one line: its line breaks ("\n\r") become blanks.
std::string OneLine(QString text) {
    // Only the pair "\n\r" becomes a blank; a lone line break that is left over is still escaped
    // by Printable.
    return Printable(text.replace(QStringLiteral("\n\r"), QStringLiteral(" ")));
}

std::string Letters(const std::vector<int>& columns) {
    std::string out;
    for (int c : columns) {
        if (!out.empty())
            out += ' ';
        // Columns are numbered from 1, so 1 gives "A", and {1, 3} gives "A C".
        out += static_cast<char>('A' + c - 1);
    }
    return out;
}

expr::VerbOutput TableInfo(core::AppState& state, const QString& path) {
    LoadedTable facts;
    if (!ReadTableFileInto(state, path, &facts))
        return {1, std::string(), "velora-cli info: cannot read " + Printable(path) + "\n"};
    const auto& t = state.TableData;
    std::string out;
    AddLine(out, "kind", "table");
    AddLine(out, "rows", core::IntegerText(t.DataRows()).toStdString());
    std::vector<int> text;
    // Column 0 is skipped; each column 1..ColCount-1 reports the text of its row 1 under its
    // letter.
    for (int c = 1; c < t.ColCount; ++c) {
        const std::string name = "name." + std::string(1, static_cast<char>('A' + c - 1));
        AddLine(out, name.c_str(), Printable(t.Cells[c][1]));
        if (t.ColumnIsText[c])
            text.push_back(c);
    }
    AddLine(out, "text", Letters(text));
    std::string err;
    // A table message still counts as a successful read: it goes to the error stream with exit
    // code 0.
    if (!t.MessageText.isEmpty())
        err = t.MessageText.toStdString() + "\n";
    return {0, out, err};
}

}  // namespace

expr::VerbOutput ReportFileInfo(core::AppState& state, const QString& path) {
    const QString ext = QFileInfo(path).suffix().toUpper();
    const bool wave = ext == QStringLiteral("WAV");
    const bool sound = wave || ext == QStringLiteral("LYD");
    if (IsTableFileName(path))
        return TableInfo(state, path);
    if (!IsDataFileName(path) && !wave) {
        return {1, std::string(),
                "velora-cli info: " + Printable(DataFileNameProblem(path)) + "\n"};
    }
    // ReadDataFile writes its number formats into this local DataFileState, so they last only for
    // this report; the program state itself is still changed by the load.
    DataFileState files;
    LoadedWave facts;
    ReadOutcome r;
    if (wave) {
        r.Ok = ReadWaveFileInto(state, path, &facts);
        // The wave reader returns only success or failure, so its status text is read from the
        // store.
        r.StatusText = state.Store.StatusText;
    } else {
        r = ReadDataFile(state, files, path);
    }
    if (!r.Ok)
        return {1, std::string(), "velora-cli info: cannot read " + Printable(path) + "\n"};

    // As after opening: the analysis state reset, the graph autoscaled when the file had no frame.
    core::ResetAnalysisState(state);
    auto& store = state.Store;
    if (const auto scaled = OpeningAutoscale(state)) {
        // A too-wide result fails the report, with its message on one line; when autoscaling is
        // refused, the frame the load set stays.
        if (scaled->TooWide) {
            return {1, std::string(), "velora-cli info: " + OneLine(scaled->Message) + "\n"};
        }
        if (!scaled->Refused)
            state.Graphics.Frame = scaled->Frame;
    }

    std::string out;
    AddLine(out, "kind", sound ? "sound" : "graph");
    // Sound files report their sample count, graph files their point count.
    AddLine(out, "points",
            core::IntegerText(sound ? store.SoundCount : static_cast<long long>(store.PointCount))
                .toStdString());
    std::string columns;
    for (int k = 1; k <= core::ColumnCount; ++k) {
        if (!store.ColumnOn[k])
            continue;
        if (!columns.empty())
            columns += ' ';
        columns += core::IntegerText(k).toStdString();
    }
    AddLine(out, "columns", columns);
    AddLine(out, "x", Printable(store.XName));
    AddLine(out, "y", Printable(store.YName));
    AddLine(out, "title", Printable(store.Title));
    const core::AxisFrame& f = state.Graphics.Frame;
    std::string frame;
    // The frame is eight numbers in a fixed order: x min, max, origin and unit, then the same four
    // for y.
    for (double v : {f.xmin, f.xmax, f.xorigin, f.xunit, f.ymin, f.ymax, f.yorigin, f.yunit}) {
        if (!frame.empty())
            frame += ' ';
        frame += Number(v);
    }
    AddLine(out, "frame", frame);
    if (sound)
        AddLine(out, "interval", Number(store.SoundInterval));
    if (wave) {
        AddLine(out, "rate", core::IntegerText(facts.Rate).toStdString());
        AddLine(out, "channels", core::IntegerText(facts.Channels).toStdString());
        AddLine(out, "bits", core::IntegerText(facts.Bits).toStdString());
        AddLine(out, "format", facts.Format == WaveFormat::Float ? "float" : "pcm");
    }
    std::string err;
    if (!r.StatusText.isEmpty())
        err = r.StatusText.toStdString() + "\n";
    return {0, out, err};
}

}  // namespace velora::files
