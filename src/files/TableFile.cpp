#include "files/TableFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "core/AppState.h"
#include "core/InstrumentName.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/text/NumberRead.h"
#include "core/text/Windows1252.h"
#include "files/CsvFields.h"
#include "files/DataFileLines.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "files/FileHeader.h"
#include "files/GraphFile.h"
#include "files/NumberTextWriter.h"
#include "files/TextFile.h"

namespace velora::files {

namespace {

constexpr int kMaxReadDecimals = 3;
constexpr int kFirstReadDecimals = 1;

// The column of a formula line's letter (A..S in either case), or -1.
int FormulaColumn(QByteArrayView rest) {
    if (rest.size() < 2 || rest[0] != '#')
        return -1;
    const char letter = static_cast<char>(rest[1] & ~0x20);
    if (letter < 'A' || letter >= 'A' + TableFileColumns)
        return -1;
    return letter - 'A';
}

// A character of a field as a code, from a decoded line or from a line's bytes.
char16_t Code(QChar c) {
    return c.unicode();
}
char16_t Code(char c) {
    return static_cast<unsigned char>(c);
}

// The characters after the "." of a number text, blanks at the end not counted.
template <typename View>
int DecimalsOf(View text) {
    qsizetype dot = 0;
    while (dot < text.size() && Code(text[dot]) != u'.')
        ++dot;
    if (dot == text.size())
        return 0;
    return static_cast<int>(text.sliced(dot + 1).trimmed().size());
}

// An "e" or "E" in a number text (a plain loop: the case-blind search of QString is a general
// substring search, slow on the many short fields of a table file).
template <typename View>
bool HasExponent(View text) {
    return std::any_of(text.begin(), text.end(), [](auto c) { return (Code(c) | 0x20) == u'e'; });
}

// The decimals a number field asks of its column.
template <typename View>
int FieldDecimals(View text, double v) {
    return HasExponent(text) ? DecimalsOf(QStringView(NumberText(v))) : DecimalsOf(text);
}

// The field texts of a row: views into row.Line. A ".CSV" row is split as the spreadsheet form
// (quoted fields lose their quotes) and its fields are put one after another into row.Line.
int RowFields(LoadedTable::Row& row, QChar separator, bool csv, FieldViews& f) {
    if (!csv)
        return SplitFieldViews(row.Line, separator, f);
    const QStringList fields = SplitCsvFields(row.Line, TableFileColumns);
    row.Line = fields.join(QString());
    qsizetype from = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        f[static_cast<std::size_t>(i)] = QStringView(row.Line).sliced(from, fields[i].size());
        from += fields[i].size();
    }
    return static_cast<int>(fields.size());
}

void ReadRow(LoadedTable& t, QString line, QChar separator, bool csv) {
    LoadedTable::Row row;
    row.Line = std::move(line);
    FieldViews f;
    const int count = RowFields(row, separator, csv, f);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        QStringView text = f[k];
        // Only the first column can meet a quote at the start of a row: the writer put a blank
        // before it, so that the row is not read as a memo line.
        if (i == 0 && text.startsWith(u" \""))
            text = text.sliced(1);
        row.TextFrom[k] = text.data() - row.Line.constData();
        row.TextSize[k] = text.size();
        QString swapped;
        if (csv && text.contains(u',')) {
            swapped = text.toString().replace(u',', u'.');
            text = swapped;
        }
        if (const auto v = ParseNumber(text)) {
            row.Values[k] = *v;
            t.Decimals[k] = static_cast<std::int16_t>(std::min<int>(
                kMaxReadDecimals, std::max<int>(t.Decimals[k], FieldDecimals(text, *v))));
        } else if (!text.trimmed().isEmpty()) {
            t.IsText[k] = true;
        }
    }
    t.Columns = std::max(t.Columns, count);
    t.Rows.push_back(std::move(row));
}

// A blank around a number: space or tab, unless it separates the fields.
bool IsBlank(char c, char separator) {
    return (c == ' ' || c == '\t') && c != separator;
}

// A row of numbers and blank fields only, read from its bytes: most rows of a table file are
// such, and neither the line nor its fields need decoding. False, with nothing changed, when a
// field holds anything else; ReadRow then reads the row.
//
// The fields are split as SplitFieldBytes splits them. A field that is a plain decimal between
// blanks is read as it is met, in the one pass over the row; any other field is cut at its
// separator and read the general way.
bool ReadNumberRow(LoadedTable& t, QByteArrayView raw, char separator) {
    LoadedTable::Row& row = t.Rows.emplace_back();
    std::array<std::int16_t, TableFileColumns> decimals = t.Decimals;
    const char* const line = raw.data();
    const char* const end = line + raw.size();
    const char* p = line;
    int count = 0;
    while (count < TableFileColumns && p != end) {
        const auto k = static_cast<std::size_t>(count++);
        const char* const from = p;
        while (p != end && IsBlank(*p, separator))
            ++p;
        core::text::PlainDecimal plain;
        const char* q = core::text::ScanPlainDecimal(p, end, plain);
        while (q != nullptr && q != end && IsBlank(*q, separator))
            ++q;
        if (q != nullptr && (q == end || *q == separator)) {
            row.Values[k] = plain.Value;
            decimals[k] = std::max<std::int16_t>(
                decimals[k], static_cast<std::int16_t>(std::min(kMaxReadDecimals, plain.Decimals)));
            p = q;
        } else {
            p = std::find(from, end, separator);
            const QByteArrayView text(from, p - from);
            if (const auto v = core::text::ReadNumber(std::string_view(text.data(), text.size()),
                                                      core::text::DecimalComma::Refused)) {
                row.Values[k] = *v;
                decimals[k] = static_cast<std::int16_t>(std::min<int>(
                    kMaxReadDecimals, std::max<int>(decimals[k], FieldDecimals(text, *v))));
            } else if (!text.trimmed().isEmpty()) {
                t.Rows.pop_back();
                return false;
            }
        }
        row.TextFrom[k] = from - line;
        row.TextSize[k] = p - from;
        // A separator at the end of the line starts no field.
        if (p != end)
            ++p;
    }
    t.Decimals = decimals;
    t.Columns = std::max(t.Columns, count);
    row.Ascii = raw.toByteArray();
    return true;
}

// Line ends inside a text would start a new line of the file.
QString OneLine(QString s) {
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

QString OneField(const QString& text, QChar separator) {
    return OneLine(ReplaceSeparator(text, separator));
}

int TableColumnsWritten(const core::TableColumns& t) {
    return std::clamp(t.ColCount - 1, 1, TableFileColumns);
}

}  // namespace

QByteArray TableHeaderBytes(const core::AppState& state, QChar s) {
    const auto& t = state.TableData;
    LineWriter w;
    w.Add(QStringLiteral("VELORA") + s + OneField(state.Shell.OwnerLine, s));
    w.Add(OneField(core::NameWithoutMnemonic(state.Serial.Apparatus.displayName), s));
    QString line;
    for (int c = 1; c <= TableColumnsWritten(t); ++c) {
        if (c > 1)
            line += s;
        line += OneField(t.Cells[c][1], s);
    }
    // A names line without a character would read as a file without columns.
    if (line.isEmpty())
        line = QStringLiteral(" ");
    w.Add(line);
    return w.Bytes();
}

bool IsTableFileName(const QString& path) {
    const QString ext = QFileInfo(path).suffix();
    return ext.compare(QStringLiteral("TXT"), Qt::CaseInsensitive) == 0 || IsCsvFileName(path);
}

bool IsCsvFileName(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("CSV"), Qt::CaseInsensitive) == 0;
}

LoadedTable ParseTableFile(QByteArrayView bytes, QChar separator, bool csv) {
    LoadedTable t;
    t.Decimals.fill(kFirstReadDecimals);
    DataFileLines lines(bytes);
    const std::vector<QString> head = lines.Head(3);
    // A spreadsheet that saved the file again may have quoted any header field.
    std::vector<QString> plainHead = head;
    if (csv) {
        for (QString& line : plainHead)
            line = SplitCsvFields(line, MaxFields).join(CsvSeparator);
    }
    LoadedHeader header;
    t.Error = ParseHeader(plainHead, separator, header);
    if (!t.Error.isEmpty())
        return t;
    const QChar s = csv ? QChar(u';') : header.Separator;
    t.Names = csv ? SplitCsvFields(head[2], MaxFields) : SplitFields(head[2], s);
    if (t.Names.isEmpty()) {
        t.Error = QStringLiteral("fejl i fil: ingen søjlenavne i linje 3");
        return t;
    }
    t.Columns = static_cast<int>(t.Names.size());
    // One allocation for the rows: a line end per row at most.
    t.Rows.reserve(static_cast<std::size_t>(std::min<qsizetype>(
        std::count(bytes.begin(), bytes.end(), '\n') + 1, core::TableDataRowLimit)));
    MemoCollector memo{t.Memo};
    QByteArrayView raw;
    QByteArray unquoted;
    while (lines.NextNonEmpty(raw)) {
        // A ".CSV" line that is one quoted field is a formula, memo or model line; one that
        // begins with a quoted field and has more is a row; any other line beginning with a
        // quote is such a line of the older form, which only put a quote in front.
        const bool quotedLine = csv && IsOneQuotedField(raw, unquoted);
        if (quotedLine || (raw[0] == '"' && !(csv && StartsWithQuotedField(raw)))) {
            const QByteArrayView rest = quotedLine ? QByteArrayView(unquoted) : raw.sliced(1);
            const int column = FormulaColumn(rest);
            // Formulas come before the memo; later lines of that shape are the memo's own.
            if (column >= 0 && t.Memo.isEmpty() && !memo.Full())
                t.Formulas[static_cast<std::size_t>(column)] = lines.Decode(rest.sliced(2));
            else if (rest.isEmpty() || IsDefaultModelLine(rest))
                continue;
            else if (memo.Full())
                ++memo.Cut;
            else
                memo.Add(lines.Decode(rest));
            continue;
        }
        if (static_cast<int>(t.Rows.size()) >= core::TableDataRowLimit) {
            ++t.RowsCut;
            continue;
        }
        if (!lines.LastEnded()) {
            t.LastRowCut = true;
            continue;
        }
        if (csv || !ReadNumberRow(t, raw, static_cast<char>(s.unicode())))
            ReadRow(t, lines.Decode(raw), s, csv);
    }
    t.MemoCut = memo.Cut;
    t.Ok = true;
    return t;
}

void CommitTable(core::AppState& state, LoadedTable t) {
    if (!t.Ok)
        return;
    state.Table().ClearTable();
    auto& table = state.TableData;
    const int columns = std::min(t.Columns, TableFileColumns);
    const int rows = static_cast<int>(t.Rows.size());
    for (int c = 1; c <= columns; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        table.Cells[c][1] = c <= t.Names.size() ? t.Names[c - 1] : QString();
        table.ColumnIsText[c] = t.IsText[k] ? 1 : 0;
        table.ColumnDecimals[c] = t.Decimals[k];
        table.ColumnFormula[c] = t.Formulas[k];
    }
    // Row by row, each line let go once its cells are filled: a file of long text rows is not
    // held twice, once as lines and once as cells.
    for (int r = 1; r <= rows; ++r) {
        LoadedTable::Row& row = t.Rows[static_cast<std::size_t>(r - 1)];
        for (int c = 1; c <= columns; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            table.ColumnValues[c][r] = row.Values[k];
            if (t.IsText[k])
                table.Cells[c][r + 1] = row.Text(k);
        }
        row.Line = QString();
        row.Ascii = QByteArray();
        table.Cells[0][r + 1] = core::IntegerText(r);
    }
    table.ColCount = std::max(table.ColCount, columns + 1);
    if (rows > 0)
        table.RowCount = rows + 2;
    for (const QString& line : t.Memo)
        state.Memo().Append(line);
    QStringList reports{CutLastRowReport(t.LastRowCut), CutReport(rows, t.RowsCut),
                        MemoCutReport(t.MemoCut)};
    reports.removeAll(QString());
    table.MessageText = reports.join(QStringLiteral("; "));
    state.Status().ShowMessage(table.MessageText);
    table.View().RefreshTable();
}

namespace {

// The spreadsheet form: UTF-8 with a byte-order mark, fields quoted where they must be, numbers
// without a leading blank and with `decimal`, every formula, memo and model line one quoted field.
QByteArray CsvTableBytes(const core::AppState& state, QChar decimal) {
    const auto& t = state.TableData;
    const int columns = TableColumnsWritten(t);
    QByteArray out("\xEF\xBB\xBF");
    auto add = [&out](const QString& line) {
        out += line.toUtf8();
        out += "\r\n";
    };
    add(QStringLiteral("VELORA") + CsvSeparator + CsvField(OneLine(state.Shell.OwnerLine)));
    add(CsvField(OneLine(core::NameWithoutMnemonic(state.Serial.Apparatus.displayName))));
    QStringList names;
    for (int c = 1; c <= columns; ++c)
        names.append(CsvField(OneLine(t.Cells[c][1])));
    const QString namesLine = names.join(CsvSeparator);
    // A names line without a character would read as a file without columns.
    add(namesLine.isEmpty() ? CsvQuoted(QString()) : namesLine);
    // A decimal character equal to the separator would split every number in two.
    const bool swap = decimal != u'.' && decimal != CsvSeparator;
    QString line;
    QByteArray field;
    for (int r = 1; r <= t.DataRows(); ++r) {
        line.clear();
        for (int c = 1; c <= columns; ++c) {
            if (c > 1)
                line += CsvSeparator;
            if (t.ColumnIsText[c]) {
                line += CsvField(OneLine(t.Cells[c][r + 1]));
                continue;
            }
            QString number = NumberText(t.ColumnValues[c][r]).trimmed();
            if (swap)
                number.replace(u'.', decimal);
            line += number;
        }
        // A row must not read as a formula or memo line (one quoted field), nor vanish as an
        // empty one: a separator at the end adds no field.
        if (line.isEmpty() || IsOneQuotedField(line.toUtf8(), field))
            line += CsvSeparator;
        add(line);
    }
    for (int c = 1; c <= columns; ++c) {
        if (!t.ColumnFormula[c].isEmpty())
            add(CsvQuoted(QStringLiteral("#") + QChar(u'A' + c - 1) + OneLine(t.ColumnFormula[c])));
    }
    for (const QString& memo : MemoAndModelLines(state))
        add(CsvQuoted(memo));
    return out;
}

// The rows of the text form, written straight into the file's bytes: numbers from
// WriteNumberText, text cells in Windows-1252. `used` counts the bytes written; the array is
// kept at least a row of numbers longer, so that no number needs a check of its own.
void AddRowBytes(QByteArray& out, const core::TableColumns& t, int columns, char separator,
                 QChar s) {
    // A row of numbers: a text, a separator and its line end, and a blank put before it.
    const qsizetype numberRow = qsizetype{columns} * (MaxNumberTextLength + 1) + 3;
    qsizetype used = out.size();
    // Most number texts are shorter than 12 characters with their separator.
    out.reserve(used + qsizetype{t.DataRows()} * (columns * 12 + 2) + numberRow);
    auto room = [&out, &used](qsizetype n) {
        if (out.size() - used < n)
            out.resize(used + std::max(n, used / 2));
        return out.data();
    };
    for (int r = 1; r <= t.DataRows(); ++r) {
        char* base = room(numberRow);
        const qsizetype rowStart = used;
        for (int c = 1; c <= columns; ++c) {
            if (c > 1)
                base[used++] = separator;
            if (t.ColumnIsText[c]) {
                const QByteArray text =
                    core::text::EncodeWindows1252(OneField(t.Cells[c][r + 1], s));
                base = room(text.size() + numberRow);
                std::memcpy(base + used, text.constData(), static_cast<std::size_t>(text.size()));
                used += text.size();
                continue;
            }
            used = WriteNumberText(base + used, t.ColumnValues[c][r]) - base;
        }
        // A row must not read as a memo line, nor vanish as an empty one.
        if (used == rowStart || base[rowStart] == '"') {
            std::memmove(base + rowStart + 1, base + rowStart,
                         static_cast<std::size_t>(used - rowStart));
            base[rowStart] = ' ';
            ++used;
        }
        base[used++] = '\r';
        base[used++] = '\n';
    }
    out.resize(used);
}

}  // namespace

QByteArray TableFileBytes(const core::AppState& state, QChar separator, bool csv, QChar decimal) {
    if (csv)
        return CsvTableBytes(state, decimal);
    const QChar s = separator;
    const auto& t = state.TableData;
    const int columns = TableColumnsWritten(t);
    LineWriter w;
    w.Bytes() = TableHeaderBytes(state, s);
    AddRowBytes(w.Bytes(), t, columns, core::text::EncodeWindows1252(QStringView(&s, 1))[0], s);
    for (int c = 1; c <= columns; ++c) {
        if (!t.ColumnFormula[c].isEmpty()) {
            w.Add(QStringLiteral("\"#") + QChar(u'A' + c - 1) + OneLine(t.ColumnFormula[c]));
        }
    }
    AddMemoAndModelLines(w, state);
    return w.Bytes();
}

bool ReadTableFileInto(core::AppState& state, const QString& path, LoadedTable* facts) {
    TextFileRead file = ReadTextFile(path);
    QString problem;
    LoadedTable table;
    if (file.ErrorCode != 0) {
        problem = ReadFailureText(path, file.ErrorCode);
    } else {
        table = ParseTableFile(file.Bytes, DataFilesOf(state).Separator, IsCsvFileName(path));
        problem = table.Error;
        // The rows hold their own decoded lines; the file's bytes (up to its size cap) are done.
        file.Bytes = QByteArray();
    }
    if (!table.Ok) {
        core::MessageDialog(state, problem, core::KindInformation, core::BtnOK);
        state.Store.OperationFailed = 1;
        return false;
    }
    if (facts) {
        *facts = table;
        facts->Rows.clear();
    }
    CommitTable(state, std::move(table));
    return true;
}

bool WriteTableFile(core::AppState& state, const QString& path) {
    state.Store.OperationFailed = 0;
    if (state.TableData.DataRows() < 1) {
        core::MessageDialog(state, QStringLiteral("Tabellen er tom"), core::KindInformation,
                            core::BtnOK);
        state.Store.OperationFailed = 1;
        return false;
    }
    const QByteArray bytes = TableFileBytes(state, SaveSeparator(state.Config), IsCsvFileName(path),
                                            state.Config.DecimalSeparator);
    return !CheckSave(state, SaveFileAtomically(path, bytes));
}

}  // namespace velora::files
