/*
 * Converts one file into another by loading it with the program's own reader into the shared state
 * and writing that state out with another writer. KindOf sorts each path by its suffix, and
 * ConvertFile accepts four pairings. Each branch reads, writes and reports through Report, or
 * returns through Failed with exit code 1. A table written as a graph first passes through
 * FirstNumericColumns, CheckGraphColumns and DrawGraphFromTable, so the graph store holds the
 * points that the data-file writer saves.
 */
#include "table/FileConversion.h"

#include <QFileInfo>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "files/TableFile.h"
#include "files/WaveFile.h"
#include "table/GraphFromTable.h"

namespace velora::table {

namespace {

enum class Kind { Graph, Table, Wave, Sound, Other };

Kind KindOf(const QString& path) {
    // The suffix is compared in upper case, so "data.csv" and "DATA.CSV" are both Table.
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == u"DAT" || ext == u"MUS")
        return Kind::Graph;
    if (ext == u"TXT" || ext == u"CSV")
        return Kind::Table;
    if (ext == u"WAV")
        return Kind::Wave;
    if (ext == u"LYD")
        return Kind::Sound;
    return Kind::Other;
}

// Exit code 1 with empty output and the problem, prefixed with the verb, on the error stream.
expr::VerbOutput Failed(const std::string& problem) {
    return {1, std::string(), "velora-cli convert: " + problem + "\n"};
}

std::string Int(long long v) {
    return core::IntegerText(v).toStdString();
}

// The result lines; what the reader noted about the input goes to stderr.
expr::VerbOutput Report(const char* kind, long long points, long long columns, long long cut,
                        const QString& note) {
    return {0,
            std::string("kind: ") + kind + "\npoints: " + Int(points) +
                "\ncolumns: " + Int(columns) + "\ncut: " + Int(cut) + "\n",
            files::ReaderNoteLine("convert", note)};
}

// A column the grid shows but nobody filled: no name and nothing but zeros.
bool IsUnusedColumn(const core::TableColumns& t, int c) {
    // Row 1 of Cells holds the column's name, and its data rows 1..DataRows() are checked in
    // ColumnValues.
    if (!t.Cells[c][1].trimmed().isEmpty())
        return false;
    for (int r = 1; r <= t.DataRows(); ++r) {
        if (t.ColumnValues[c][r] != 0.0)
            return false;
    }
    return true;
}

}  // namespace

GraphColumnsForm FirstNumericColumns(const core::AppState& state) {
    const auto& t = state.TableData;
    GraphColumnsForm f;
    f.XColumn = 0;
    // Only columns below ColCount are in use. The first kept one becomes x and the next ones fill
    // YColumns up to MaxGraphColumns; further numeric columns are skipped. Example: A text, B
    // unused, C and D numeric give x C and y {D}.
    for (int c = 1; c < t.ColCount && c <= core::ColumnCount; ++c) {
        if (t.ColumnIsText[c] || IsUnusedColumn(t, c))
            continue;
        if (f.XColumn == 0)
            f.XColumn = c;
        else if (static_cast<int>(f.YColumns.size()) < MaxGraphColumns)
            f.YColumns.push_back(c);
    }
    f.FirstRow = 1;
    f.LastRow = t.DataRows();
    return f;
}

expr::VerbOutput ConvertFile(core::AppState& state, const QString& in, const QString& out,
                             const std::function<void(core::AppState&)>& fitAxes) {
    const Kind from = KindOf(in);
    const Kind to = KindOf(out);
    const bool supported = (from == Kind::Graph && to == Kind::Table) ||
                           (from == Kind::Table && (to == Kind::Graph || to == Kind::Table)) ||
                           (from == Kind::Wave && to == Kind::Sound);
    if (!supported)
        return {2, std::string(),
                "cannot convert " + in.toStdString() + " to " + out.toStdString()};
    files::DataFileState& data = files::DataFilesOf(state);
    const QChar separator = files::SaveSeparator(state.Config);
    const auto& t = state.TableData;

    // The graph reader fills the table as well, so the table writer saves what it read; the
    // reported columns are ColCount - 1, the columns in use.
    if (from == Kind::Graph) {
        const files::ReadOutcome r = files::ReadDataFile(state, data, in);
        if (!r.Ok)
            return Failed("cannot read " + in.toStdString());
        if (!files::WriteTableFile(state, out))
            return Failed("cannot write " + out.toStdString());
        return Report("table", t.DataRows(), t.ColCount - 1, r.Cut, r.StatusText);
    }
    if (from == Kind::Wave) {
        files::LoadedWave facts;
        if (!files::ReadWaveFileInto(state, in, &facts))
            return Failed("cannot read " + in.toStdString());
        if (!files::WriteDataFile(state, data, out, separator))
            return Failed("cannot write " + out.toStdString());
        // The wave goes into the sound store and the data-file writer saves it; the report gives
        // one column and the frames the reader cut.
        return Report("sound", state.Store.SoundCount, 1, facts.FramesCut, state.Store.StatusText);
    }
    files::LoadedTable read;
    if (!files::ReadTableFileInto(state, in, &read))
        return Failed("cannot read " + in.toStdString());
    // The reader's note is taken from the table right after the read, before any writing or graph
    // step runs.
    const QString note = t.MessageText;
    if (to == Kind::Table) {
        if (!files::WriteTableFile(state, out))
            return Failed("cannot write " + out.toStdString());
        return Report("table", t.DataRows(), t.ColCount - 1, read.RowsCut, note);
    }
    const GraphColumnsForm form = FirstNumericColumns(state);
    // Both an x column and at least one y column are needed before the check, so a table with a
    // single numeric column stops here.
    if (form.XColumn == 0 || form.YColumns.empty())
        return Failed("the table needs two numeric columns for a graph");
    if (const GraphCheck check = CheckGraphColumns(t, form, false); !check.Ok)
        return Failed(check.Message.toStdString());
    DrawGraphFromTable(state, form);
    if (fitAxes)
        fitAxes(state);
    if (!files::WriteDataFile(state, data, out, separator))
        return Failed("cannot write " + out.toStdString());
    // The column count is the y columns plus the x column.
    return Report("graph", state.Store.PointCount, static_cast<long long>(form.YColumns.size()) + 1,
                  read.RowsCut, note);
}

}  // namespace velora::table
