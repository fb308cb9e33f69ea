/*
 * Runs the table report without a window. ReportTable loads the task file, applies each requested
 * column formula in order, prints every column up to the last one used, and can append statistics
 * of one column over a row range. PrintColumns and PrintStatistics append to one std::string that
 * becomes the output. Load, empty-table, text-column and range failures return empty output, a
 * message in the last field, and exit code 1 or 2. A formula error returns code 1 with its report
 * in the output field. ColumnOfLetter, ReadColumnFormula and ReadRowRange turn command-line words
 * into the parts of a TableRequest.
 */
#include "table/TableReport.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/ModelText.h"
#include "files/DataFileSave.h"
#include "files/OpenCommands.h"
#include "table/ColumnMath.h"
#include "table/FormulaColumns.h"
#include "table/TableCommands.h"

namespace velora::table {

namespace {

// Columns and statistics both print through this one number form, so they format alike.
std::string Number(double v) {
    return expr::ShortestNumberText(v);
}

// A message of the program on one line.
std::string OneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .toStdString();
}

// The row count is capped at TableDataRowCapacity, so rows beyond it are neither counted nor
// printed; a text column prints only its marker, not its cells.
void PrintColumns(const core::TableColumns& t, int lastColumn, std::string& out) {
    const int rows = std::min(t.DataRows(), core::TableDataRowCapacity);
    out += "rows: " + core::IntegerText(rows).toStdString() + "\n";
    for (int c = 1; c <= lastColumn; ++c) {
        out += ColumnLetter(c).toStdString() + ":";
        if (t.ColumnIsText[c]) {
            out += " tekst\n";
            continue;
        }
        // Piece by piece: GCC 12 warns wrongly (-Wrestrict) on a literal added to a temporary.
        for (int r = 1; r <= rows; ++r) {
            out += ' ';
            // Printed values are stored values times the column factor: with factor 10, stored 1
            // and 2 print as 10 and 20.
            out += Number(t.ColumnValues[c][r] * t.ColumnFactor[c]);
        }
        out += "\n";
    }
}

// The caller guarantees 1 <= first <= last <= data rows and a non-text column; the values are
// scaled by the factor before Statistics sees them.
void PrintStatistics(const core::TableColumns& t, int column, int first, int last,
                     std::string& out) {
    std::vector<double> values;
    for (int r = first; r <= last; ++r)
        values.push_back(t.ColumnValues[column][r] * t.ColumnFactor[column]);
    const ColumnStatistics s = Statistics(values);
    out += "mean: " + Number(s.Mean) + "\n";
    out += "spread: " + Number(s.Spread) + "\n";
    out += "min: " + Number(s.Minimum) + "\n";
    out += "max: " + Number(s.Maximum) + "\n";
    for (int j = 0; j < StatisticsClassCount; ++j)
        out += "class: " + Number(s.RightEnd[j]) + " " + Number(s.CumulativePercent[j]) + "\n";
}

}  // namespace

// Only a single character is accepted, in either case: "c" gives 3, while "AB" gives 0 for its
// length and a letter past the last column gives 0.
int ColumnOfLetter(const QString& text) {
    if (text.size() != 1)
        return 0;
    const char16_t c = text.front().toUpper().unicode();
    return c >= u'A' && c < u'A' + core::ColumnCount ? c - u'A' + 1 : 0;
}

// The "=" must come after at least one character, so "=X" (eq 0) and text with no "=" (eq -1) are
// refused; the letter part is trimmed, so " b =x" gives column 2, and the text after the first "="
// is kept as it is.
std::optional<ColumnFormula> ReadColumnFormula(const QString& assignment) {
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    const int column = eq > 0 ? ColumnOfLetter(assignment.left(eq).trimmed()) : 0;
    if (column == 0)
        return std::nullopt;
    return ColumnFormula{column, assignment.mid(eq + 1)};
}

// There must be exactly two parts: "2:5" gives {2, 5}, "1:2:3" is refused. Only first >= 0 and
// last <= TableDataRowLimit are checked here; first <= last and the real row count are checked in
// ReportTable.
std::optional<std::pair<int, int>> ReadRowRange(const QString& text) {
    const QStringList ends = text.split(QLatin1Char(':'));
    const auto first = ends.size() == 2 ? core::ParseInteger(ends[0]) : std::nullopt;
    const auto last = ends.size() == 2 ? core::ParseInteger(ends[1]) : std::nullopt;
    if (!first || !last || *first < 0 || *last > core::TableDataRowLimit)
        return std::nullopt;
    return std::pair{static_cast<int>(*first), static_cast<int>(*last)};
}

expr::VerbOutput ReportTable(core::AppState& state, files::TaskFiles& files,
                             const TableRequest& request) {
    const QString& path = request.Path;
    const auto& statistics = request.Statistics;
    const auto& rows = request.Rows;
    // A file that cannot be loaded stops the report with exit code 1 and nothing printed.
    if (!files::LoadTaskFile(state, files, path))
        return {1, std::string(), "velora-cli table: cannot read " + path.toStdString() + "\n"};

    auto& t = state.TableData;
    // A table file's reader notes into the table, a graph file's into the status text.
    const std::string note = files::ReaderNoteLine(
        "table", t.MessageText.isEmpty() ? state.Store.StatusText : t.MessageText);
    // The printed columns run to the last used column, widened below by any column a formula
    // writes.
    int lastColumn = LastUsedColumn(t);
    for (const ColumnFormula& f : request.Formulas) {
        // ColCount grows to at least f.Column + 1, so a formula into column 5 makes ColCount at
        // least 6.
        t.ColCount = std::max(t.ColCount, f.Column + 1);
        lastColumn = std::max(lastColumn, f.Column);
        const FormulaRun run = ApplyColumnFormula(t, state.Formulas, f.Column, f.Text);
        // The first failing formula stops the run: later formulas are not applied and no table is
        // printed; the line is "error: ROW CODE POSITION MESSAGE".
        if (!run.Ok) {
            const std::string out = "error: " + core::IntegerText(run.Row).toStdString() + " " +
                                    core::IntegerText(run.Error.ErrorCode).toStdString() + " " +
                                    core::IntegerText(run.Error.ErrorPosition).toStdString() + " " +
                                    OneLine(run.Error.Message) + "\n";
            return {1, out, std::string()};
        }
    }

    std::string out;
    // The table is printed before the statistics checks, but a failing check below returns empty
    // output, so the printed table is dropped.
    PrintColumns(t, lastColumn, out);
    if (statistics) {
        const int dataRows = std::min(t.DataRows(), core::TableDataRowCapacity);
        // Without --rows there is no range to be wrong: an empty table is the file's fault.
        if (dataRows < 1 && !rows) {
            return {1, std::string(),
                    "velora-cli table: Tabellen er tom: der er ingen rækker at lave statistik "
                    "over\n"};
        }
        // Without --rows the range is the whole table, 1 to dataRows.
        const auto [first, last] = rows.value_or(std::pair{1, dataRows});
        // ReadRowRange lets 0 and reversed ranges through: with 10 rows, "0:5", "3:2" and "1:11"
        // all end here with code 2.
        if (first < 1 || first > last || last > dataRows) {
            return {2, std::string(),
                    "--rows must lie within 1:" + core::IntegerText(dataRows).toStdString()};
        }
        if (t.ColumnIsText[*statistics]) {
            return {1, std::string(), "velora-cli table: Søjlen må ikke indeholde tekst\n"};
        }
        PrintStatistics(t, *statistics, first, last, out);
    }
    // On success the reader note goes in the last field, next to the printed report.
    return {0, out, note};
}

}  // namespace velora::table
