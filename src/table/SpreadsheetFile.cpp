// The flat OpenDocument writer for the spreadsheet copy and the command around it: a new file
// in the temporary folder, handed to the desktop.

#include "table/SpreadsheetFile.h"

#include <QDir>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "table/CellText.h"
#include "table/IDesktopOpener.h"
#include "table/TableCommands.h"

namespace velora::table {

namespace {

// The six namespace URIs of the OpenDocument vocabularies. WriteFlatSpreadsheet binds each one to
// its usual prefix, and every element and attribute below is written through these constants.
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kNumber = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QString kFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");

// A number style is named "N" plus its decimals, e.g. "N2" for two. WriteStyles defines one such
// style per decimal count in use, and the column styles refer to it by this name.
QString NumberStyleName(int decimals) {
    return QStringLiteral("N") + core::IntegerText(decimals);
}
// A column style is named "ce" plus the column number, e.g. "ce3" for column C. It is used both as
// the column's default and on each of its cells.
QString ColumnStyleName(int column) {
    return QStringLiteral("ce") + core::IntegerText(column);
}

// office:value is always written with ".", whatever the locale.
QString OdfNumber(double v) {
    // True for -0.0 as well, and the assignment stores +0.0, so a negative zero is written as "0",
    // not "-0".
    if (v == 0.0)
        v = 0.0;
    // std::to_chars with no format writes the shortest text that reads back to the same double,
    // always with ".", e.g. 0.1 gives "0.1". Forty characters hold any such text.
    std::array<char, 40> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return QString::fromLatin1(buf.data(), r.ptr - buf.data());
}

int Decimals(const core::TableColumns& t, int c) {
    // Clamping lets a stored decimals value outside 0..MaxCellDecimals still name a style that
    // exists, and keeps the index into `used` in bounds.
    return std::clamp<int>(t.ColumnDecimals[c], 0, MaxCellDecimals);
}

void WriteStyles(QXmlStreamWriter& x, const core::TableColumns& t, int lastColumn) {
    x.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    // Marks the decimal counts the columns use, so only those number styles are written. A text
    // column marks one too, which at most adds a style no cell refers to.
    std::array<bool, MaxCellDecimals + 1> used{};
    for (int c = 1; c <= lastColumn; ++c)
        used[static_cast<std::size_t>(Decimals(t, c))] = true;
    for (int d = 0; d <= MaxCellDecimals; ++d) {
        if (!used[static_cast<std::size_t>(d)])
            continue;
        x.writeStartElement(kNumber, QStringLiteral("number-style"));
        x.writeAttribute(kStyle, QStringLiteral("name"), NumberStyleName(d));
        x.writeEmptyElement(kNumber, QStringLiteral("number"));
        x.writeAttribute(kNumber, QStringLiteral("decimal-places"), core::IntegerText(d));
        x.writeAttribute(kNumber, QStringLiteral("min-decimal-places"), core::IntegerText(d));
        x.writeAttribute(kNumber, QStringLiteral("min-integer-digits"), QStringLiteral("1"));
        x.writeEndElement();
    }
    // One cell style per column. A numeric column links its number style; a text column gets none,
    // so its cells keep plain text.
    for (int c = 1; c <= lastColumn; ++c) {
        x.writeStartElement(kStyle, QStringLiteral("style"));
        x.writeAttribute(kStyle, QStringLiteral("name"), ColumnStyleName(c));
        x.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
        if (!t.ColumnIsText[c]) {
            x.writeAttribute(kStyle, QStringLiteral("data-style-name"),
                             NumberStyleName(Decimals(t, c)));
        }
        x.writeEndElement();
    }
    // The bold style that WriteSheet puts on the names row.
    x.writeStartElement(kStyle, QStringLiteral("style"));
    x.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("names"));
    x.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
    x.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    x.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
    // Closes the "names" style; text-properties was an empty element and needs no end.
    x.writeEndElement();
    // Closes automatic-styles, which must come before the body.
    x.writeEndElement();
}

// A pasted text may hold control characters or broken surrogate pairs that XML cannot carry;
// they become blanks instead of making the whole file unreadable.
QString XmlSafe(const QString& text) {
    // Works on a copy, replacing single units in place. A valid high/low pair is stepped over as a
    // whole.
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t u = out[i].unicode();
        // e.g. an emoji stored as two UTF-16 units passes unchanged. A high surrogate at the end,
        // or a low one with no high before it, falls through to the isSurrogate test and becomes a
        // blank.
        const bool pairStart = QChar::isHighSurrogate(u) && i + 1 < out.size() &&
                               QChar::isLowSurrogate(out[i + 1].unicode());
        if (pairStart) {
            ++i;
            continue;
        }
        // Tab, line feed and carriage return are legal XML characters and are kept. Other C0
        // controls, U+FFFE and U+FFFF are not.
        const bool control = u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
        if (control || QChar::isSurrogate(u) || u == 0xFFFE || u == 0xFFFF)
            out[i] = u' ';
    }
    return out;
}

void WriteTextCell(QXmlStreamWriter& x, const QString& style, const QString& text) {
    x.writeStartElement(kTable, QStringLiteral("table-cell"));
    x.writeAttribute(kTable, QStringLiteral("style-name"), style);
    // An empty text gives a cell with only its style, with no value-type and no paragraph: an
    // empty cell.
    if (!text.isEmpty()) {
        x.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
        x.writeTextElement(kText, QStringLiteral("p"), XmlSafe(text));
    }
    x.writeEndElement();
}

void WriteSheet(QXmlStreamWriter& x, const core::TableColumns& t, int lastColumn, QChar decimal) {
    x.writeStartElement(kTable, QStringLiteral("table"));
    x.writeAttribute(kTable, QStringLiteral("name"), QString::fromUtf16(SpreadsheetSheetName));
    // Declares columns 1..lastColumn, each with its own style as the default.
    for (int c = 1; c <= lastColumn; ++c) {
        x.writeEmptyElement(kTable, QStringLiteral("table-column"));
        x.writeAttribute(kTable, QStringLiteral("default-cell-style-name"), ColumnStyleName(c));
    }
    // The sheet's first row is grid row 1, the names. Each cell is text in bold, even over numeric
    // columns.
    x.writeStartElement(kTable, QStringLiteral("table-row"));
    for (int c = 1; c <= lastColumn; ++c)
        WriteTextCell(x, QStringLiteral("names"), t.Cells[c][1]);
    x.writeEndElement();
    // Grid row r holds data row r - 1, so values come from ColumnValues[c][r - 1]. For example,
    // RowCount 5 writes grid rows 2..4, which are data rows 1..3. The min keeps r inside the grid.
    const int lastRow = std::min(t.RowCount - 1, core::TableGridRowCapacity - 1);
    for (int r = 2; r <= lastRow; ++r) {
        x.writeStartElement(kTable, QStringLiteral("table-row"));
        for (int c = 1; c <= lastColumn; ++c) {
            if (t.ColumnIsText[c]) {
                WriteTextCell(x, ColumnStyleName(c), t.Cells[c][r]);
                continue;
            }
            // A zero factor counts as 1, so an export never forces every value to zero. Otherwise
            // a stored 0.0025 with factor 1000 is written as 2.5.
            const double f = t.ColumnFactor[c] != 0.0 ? t.ColumnFactor[c] : 1.0;
            const double v = t.ColumnValues[c][r - 1] * f;
            // office:value cannot hold an infinity or NaN, so such a value is written as the
            // cell's text, with no decimals.
            if (!std::isfinite(v)) {
                WriteTextCell(x, ColumnStyleName(c), CellText(v, 0, decimal));
                continue;
            }
            // A numeric cell carries the full-precision value in office:value. Its paragraph holds
            // the text as the table shows it (column decimals, chosen decimal character) with
            // surrounding blanks trimmed.
            x.writeStartElement(kTable, QStringLiteral("table-cell"));
            x.writeAttribute(kTable, QStringLiteral("style-name"), ColumnStyleName(c));
            x.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("float"));
            x.writeAttribute(kOffice, QStringLiteral("value"), OdfNumber(v));
            x.writeTextElement(kText, QStringLiteral("p"),
                               CellText(v, Decimals(t, c), decimal).trimmed());
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
}

}  // namespace

bool WriteFlatSpreadsheet(const core::TableColumns& t, QIODevice& device, QChar decimal) {
    // Columns past the last one holding text or a non-zero value are left out; column 1 is always
    // written.
    const int lastColumn = LastUsedColumn(t);
    QXmlStreamWriter x(&device);
    // No indentation, so no whitespace is added between elements.
    x.setAutoFormatting(false);
    x.writeStartDocument();
    x.writeNamespace(kOffice, QStringLiteral("office"));
    x.writeNamespace(kStyle, QStringLiteral("style"));
    x.writeNamespace(kText, QStringLiteral("text"));
    x.writeNamespace(kTable, QStringLiteral("table"));
    x.writeNamespace(kNumber, QStringLiteral("number"));
    x.writeNamespace(kFo, QStringLiteral("fo"));
    // office:document with version and mimetype is the root of a flat, single-file OpenDocument.
    x.writeStartElement(kOffice, QStringLiteral("document"));
    x.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    x.writeAttribute(kOffice, QStringLiteral("mimetype"),
                     QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));
    WriteStyles(x, t, lastColumn);
    x.writeStartElement(kOffice, QStringLiteral("body"));
    x.writeStartElement(kOffice, QStringLiteral("spreadsheet"));
    WriteSheet(x, t, lastColumn, decimal);
    // These three close spreadsheet, body and document, in that order.
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    // False when any write to the device failed.
    return !x.hasError();
}

SpreadsheetCopy CopyToSpreadsheet(core::AppState& state, IDesktopOpener& opener,
                                  const QString& folder) {
    SpreadsheetCopy result;
    // QTemporaryFile replaces XXXXXX with a unique part, so each copy gets a new name and no
    // earlier copy is overwritten.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("Velora Data-XXXXXX.fods")));
    // The spreadsheet program reads the file after this command has returned.
    file.setAutoRemove(false);
    // If the file cannot be made, Path stays empty and both flags stay false;
    // ReportSpreadsheetCopy then names the folder.
    if (!file.open())
        return result;
    result.Path = file.fileName();
    // The flush counts too, so a buffered write that fails still marks the copy as not written.
    result.Written =
        WriteFlatSpreadsheet(state.TableData, file, state.Config.DecimalSeparator) && file.flush();
    file.close();
    // The partial file is deleted, but Path is kept so the message can name it.
    if (!result.Written) {
        QFile::remove(result.Path);
        return result;
    }
    // The desktop is asked to open the file only after a good write.
    result.Opened = opener.Open(result.Path);
    return result;
}

void ReportSpreadsheetCopy(core::AppState& state, const SpreadsheetCopy& copy,
                           const QString& folder) {
    const QString lineBreak = QStringLiteral("\r\n");
    if (!copy.Written) {
        const QString place = copy.Path.isEmpty() ? folder : copy.Path;
        core::MessageDialog(state,
                            QStringLiteral("Tabellen kunne ikke skrives til et regneark:") +
                                lineBreak + QDir::toNativeSeparators(place),
                            core::KindWarning, core::BtnOK);
    } else if (!copy.Opened) {
        core::MessageDialog(state,
                            QStringLiteral("Der kunne ikke åbnes et regneark med tabellen.") +
                                lineBreak + QStringLiteral("Tabellen er skrevet i filen") +
                                lineBreak + QDir::toNativeSeparators(copy.Path),
                            core::KindInformation, core::BtnOK);
    }
}

}  // namespace velora::table
