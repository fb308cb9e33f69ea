#pragma once
// The table file (".TXT", and ".CSV" with ";" and the decimal comma for spreadsheets): the three
// header lines of the data files, one line per data row, then formula, memo and model lines.
// Reading parses into a LoadedTable without touching the state; CommitTable puts it in place and
// changes nothing but the table and the memo (the graph stays as it was).

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "core/TableColumns.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

inline constexpr int TableFileColumns = core::TableGridColumnLimit - 1;  // A..S

struct LoadedTable {
    bool Ok = false;
    QString Error;      // "ukendt dataformat" or a "fejl i fil" text when not Ok
    QStringList Names;  // 1..19 column names (line 3)
    int Columns = 0;    // the widest of the names and the rows
    // Row r (from 0): the value of each field (0 for text and missing fields) and its text. The
    // texts stay inside the row's line until a text column asks for them: the decoded line of a
    // row with text, or the bytes of a row of numbers and blanks only (ASCII, never decoded).
    struct Row {
        std::array<double, TableFileColumns> Values{};
        QString Line;
        QByteArray Ascii;
        std::array<qsizetype, TableFileColumns> TextFrom{};
        std::array<qsizetype, TableFileColumns> TextSize{};
        QString Text(std::size_t field) const {
            if (!Ascii.isNull())
                return QString::fromLatin1(Ascii.constData() + TextFrom[field], TextSize[field]);
            return Line.mid(TextFrom[field], TextSize[field]);
        }
    };
    std::vector<Row> Rows;    // at most core::TableDataRowLimit
    int RowsCut = 0;          // rows after the last kept one
    bool LastRowCut = false;  // the last row had no line end (its writing was cut): not kept
    std::array<bool, TableFileColumns> IsText{};
    std::array<std::int16_t, TableFileColumns> Decimals{};  // 1..3
    std::array<QString, TableFileColumns> Formulas;
    QStringList Memo;
    int MemoCut = 0;
};

// True for ".TXT" and ".CSV" (any letter case).
bool IsTableFileName(const QString& path);
bool IsCsvFileName(const QString& path);

// Parses a table file. `separator` is kept when line 1 names none; a ".CSV" file (csv) reads
// ";" and quoted fields, and a field that reads as a number once its commas are points is that
// number. Both the spreadsheet form and the older one (Windows-1252, quote-led memo lines) read.
LoadedTable ParseTableFile(QByteArrayView bytes, QChar separator, bool csv);

// The table, the cut report on the status line, and the memo lines appended; nothing else.
// Taken by value: a table moved in gives up each row's line as soon as its cells are filled.
void CommitTable(core::AppState& state, LoadedTable table);

// The bytes of the table file. ".TXT" (Windows-1252): names and text cells lose the separator
// (it becomes "."), and a row never begins with a quote (a text in column A that does is written
// after a blank, which the reader drops again). ".CSV" (csv) is the spreadsheet form: UTF-8 with
// a byte-order mark, ";" between fields, a field with ";" or a quote quoted (quotes doubled),
// numbers without a leading blank and with `decimal` in place of ".", and every formula, memo and
// model line one quoted field. Line ends inside a text become blanks in both forms.
QByteArray TableFileBytes(const core::AppState& state, QChar separator, bool csv, QChar decimal);

// Lines 1..3 of a table file: the mark and owner, the display name, the column names.
QByteArray TableHeaderBytes(const core::AppState& state, QChar separator);

// ReadTableFile of the open command: reads and commits path, or shows why not (nothing changes).
// True when the table was loaded; facts (when given) gets the load without its rows.
bool ReadTableFileInto(core::AppState& state, const QString& path, LoadedTable* facts = nullptr);

// WriteTableFile: "Tabellen er tom" for a table without rows; otherwise saves atomically with
// the separator the settings choose (";" for ".CSV"). A failure shows its text. True on success.
bool WriteTableFile(core::AppState& state, const QString& path);

}  // namespace velora::files
