// Reading pasted text cell by cell into the columns, the message for what did not fit, and the
// text of a copied selection.

#include "table/TablePaste.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "table/CellText.h"
#include "table/TableCommands.h"

namespace velora::table {

namespace {

using core::TableColumns;

std::uint32_t Bit(qsizetype column) {
    return 1u << static_cast<unsigned>(column);
}

// Blanks inside a number ("1 234,5") are thousands separators; they go, but a cell of blanks
// keeps one so that it still counts as a cell.
QString WithoutBlanks(QStringView cell) {
    QString out;
    out.reserve(cell.size());
    for (QChar c : cell) {
        if (c != u' ' && c != QChar(0xA0))
            out.append(c);
    }
    if (out.isEmpty())
        out = QStringLiteral(" ");
    return out;
}

// A pasted cell as a number: blanks taken out, the paste's decimal character read as ".".
std::optional<double> CellNumber(QStringView cell, QChar decimal) {
    QString number = WithoutBlanks(cell);
    if (number.size() > 1) {
        const qsizetype at = number.indexOf(decimal);
        if (at >= 0)
            number[at] = u'.';
    }
    return ReadNumber(number);
}

// Where the first line ends (its line break, or the end of the text).
qsizetype FirstLineEnd(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n')
            return i;
    }
    return text.size();
}

// The first line holds cells and none of them is a number: the names of a copied block.
bool FirstLineIsNames(QStringView text, const PasteOptions& o) {
    const QStringView line = text.left(FirstLineEnd(text));
    bool any = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != o.List && line[i] != u'\t')
            continue;
        const QStringView cell = line.mid(start, i - start);
        start = i + 1;
        if (cell.isEmpty())
            continue;
        if (CellNumber(cell, o.Decimal))
            return false;
        any = true;
    }
    return any;
}

class Paster {
  public:
    Paster(TableColumns& t, const PasteOptions& o)
        : m_t(t),
          m_o(o),
          m_start(std::clamp(o.StartColumn, 1, core::ColumnCount)),
          m_column(m_start),
          m_row(std::max(o.StartRow, 1)),
          m_intoNames(o.StartRow <= 0) {}

    PasteOutcome Run(QStringView text) {
        if (!m_intoNames && !m_o.KeepText && FirstLineIsNames(text, m_o)) {
            // The names of a block pasted among the data: the columns keep their own.
            qsizetype skip = FirstLineEnd(text);
            if (skip < text.size() && text[skip] == u'\r')
                ++skip;
            if (skip < text.size() && text[skip] == u'\n')
                ++skip;
            text = text.mid(skip);
            m_firstLine = false;
        }
        const qsizetype n = text.size();
        qsizetype cellStart = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const QChar ch = text[i];
            if (ch == m_o.List || ch == u'\t') {
                EndCell(text.mid(cellStart, i - cellStart));
                cellStart = i + 1;
            } else if (ch == u'\r' || ch == u'\n') {
                EndCell(text.mid(cellStart, i - cellStart));
                if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i;
                cellStart = i + 1;
                EndLine();
            }
        }
        EndCell(text.mid(cellStart));  // the end of the text ends the last cell too

        if (m_out.LastRow > 0) {
            m_t.RowCount = std::max(m_t.RowCount, m_out.LastRow + 2);
            // Rows above a block pasted further down come into the table too.
            WriteRowNumbers(m_t, 2, m_t.RowCount - 1);
            m_t.ColCount = std::max(m_t.ColCount, m_out.LastColumn + 1);
            m_t.FixedRows = 2;
        }
        m_out.ColumnsLeftOut =
            static_cast<int>(std::max<qsizetype>(0, m_maxColumn - core::ColumnCount));
        m_out.RowsLeftOut =
            static_cast<int>(std::max<qsizetype>(0, m_maxRow - core::TableDataRowLimit));
        return m_out;
    }

  private:
    void EndLine() {
        if (m_firstLine) {
            m_firstLine = false;
            // A first line of names only: the numbers start in data row 1 again.
            if (m_reached != 0 && (m_reached & ~m_named) == 0) {
                m_out.HeaderLine = true;
                m_row = 0;
            }
        }
        ++m_row;
        m_column = m_start;
    }

    void EndCell(QStringView cell) {
        if (cell.isEmpty())
            return;  // an empty cell does not advance the column
        const qsizetype column = m_column++;
        m_maxColumn = std::max(m_maxColumn, column);
        m_maxRow = std::max(m_maxRow, m_row);
        if (column > core::ColumnCount || m_row > core::TableDataRowLimit)
            return;
        const int c = static_cast<int>(column);
        const int row = static_cast<int>(m_row);
        if (m_firstLine)
            m_reached |= Bit(column);

        std::optional<double> value = CellNumber(cell, m_o.Decimal);
        if (value) {
            const double stored = *value / m_t.ShownFactor(c);
            value = std::isfinite(stored) ? std::optional<double>(stored) : std::nullopt;
        }
        if (!value && m_o.KeepText) {
            m_t.Cells[c][row + 1] = cell.trimmed().toString();
            m_t.ColumnIsText[c] = 1;
        } else {
            if (!value && row == 1 && m_intoNames) {
                m_t.Cells[c][1] = cell.trimmed().toString();
                if (m_firstLine)
                    m_named |= Bit(column);
            }
            const double v = value.value_or(0.0);
            m_t.ColumnValues[c][row] = v;
            // Numeric cells are drawn from their values; only a text column shows its string.
            m_t.Cells[c][row + 1] = m_t.ColumnIsText[c] ? CellText(v * m_t.ShownFactor(c),
                                                                   m_t.ColumnDecimals[c], m_o.Shown)
                                                        : QString();
        }
        m_t.Cells[0][row + 1] = core::IntegerText(row);
        m_out.LastRow = std::max(m_out.LastRow, row);
        m_out.LastColumn = std::max(m_out.LastColumn, c);
    }

    TableColumns& m_t;
    const PasteOptions& m_o;
    const int m_start;
    qsizetype m_column;
    qsizetype m_row;
    const bool m_intoNames;
    qsizetype m_maxColumn = 0;
    qsizetype m_maxRow = 0;
    bool m_firstLine = true;
    std::uint32_t m_reached = 0;  // bit c: the first line put a cell into column c
    std::uint32_t m_named = 0;    // bit c: ... and it was a name
    PasteOutcome m_out;
};

}  // namespace

QChar PasteDecimal(QStringView text, QChar decimal, QChar list) {
    if (text.contains(decimal))
        return decimal;
    const QChar other = decimal == u',' ? QChar(u'.') : QChar(u',');
    return other == list ? decimal : other;
}

PasteOutcome PasteIntoTable(TableColumns& t, QStringView text, const PasteOptions& options) {
    return Paster(t, options).Run(text);
}

QString PasteMessage(const PasteOutcome& outcome, int startColumn) {
    if (outcome.ColumnsLeftOut == 0 && outcome.RowsLeftOut == 0)
        return QString();
    const QString lineBreak = QStringLiteral("\n\r");
    QString text = QStringLiteral("Blok for stor!");
    if (outcome.ColumnsLeftOut > 0) {
        text += lineBreak + core::IntegerText(outcome.ColumnsLeftOut) +
                QStringLiteral(" søjler ikke indsat");
    }
    if (outcome.RowsLeftOut > 0) {
        text += lineBreak + core::IntegerText(outcome.RowsLeftOut) +
                QStringLiteral(" rækker ikke indsat");
    }
    if (outcome.ColumnsLeftOut > 0 && startColumn != 1) {
        text += lineBreak + QStringLiteral("sæt cursor i søjle A og prøv igen");
    }
    return text;
}

bool HoldsSeveralCells(QStringView text, QChar list) {
    while (!text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.chop(1);
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(u'\t') ||
           text.contains(list);
}

void PasteText(core::AppState& state, QStringView text, int startRow) {
    auto& t = state.TableData;
    PasteOptions options;
    options.StartColumn = std::clamp(t.CurrentColumn, 1, core::ColumnCount);
    options.StartRow = startRow;
    options.List = state.Config.ListSeparator;
    options.Shown = state.Config.DecimalSeparator;
    options.Decimal = PasteDecimal(text, state.Config.DecimalSeparator, options.List);
    options.KeepText = state.Shell.ApparatusNumber == TextPasteApparatus;
    const PasteOutcome outcome = PasteIntoTable(t, text, options);
    RefreshTable(state);
    const QString message = PasteMessage(outcome, options.StartColumn);
    if (!message.isEmpty()) {
        core::MessageDialog(state, message, core::KindInformation, core::BtnOK);
    }
}

QString SelectionText(const TableColumns& t, core::TableRect s, QChar decimal, QChar list) {
    s.Left = std::max(s.Left, 1);
    s.Right = std::min({s.Right, t.ColCount - 1, core::TableGridColumnLimit - 1});
    s.Top = std::max(s.Top, 2);  // the names go in the first line, whatever the selection
    s.Bottom = std::min({s.Bottom, t.RowCount - 1, core::TableGridRowCapacity - 1});
    if (s.Left > s.Right)
        return QString();
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    const int rows = std::max(0, s.Bottom - s.Top + 1);
    text.reserve(static_cast<qsizetype>(rows + 1) * (s.Right - s.Left + 1) * 12);
    for (int c = s.Left; c <= s.Right; ++c) {
        if (c > s.Left)
            text += list;
        const QString& name = t.Cells[c][1];
        text += name.isEmpty() ? QStringLiteral("y/") : name;
    }
    text += lineEnd;
    for (int r = s.Top; r <= s.Bottom; ++r) {
        for (int c = s.Left; c <= s.Right; ++c) {
            if (c > s.Left)
                text += list;
            if (t.ColumnIsText[c]) {
                text += t.Cells[c][r];
            } else {
                const double f = t.ColumnFactor[c] != 0.0 ? t.ColumnFactor[c] : 1.0;
                text += ClipboardNumberText(t.ColumnValues[c][r - 1] * f, decimal);
            }
        }
        text += lineEnd;
    }
    return text;
}

}  // namespace velora::table
