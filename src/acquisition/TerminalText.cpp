/*
 * Turns bytes received from an instrument into memo lines and builds the dialog line, the status
 * line and the clipboard text. Per-instrument behaviour comes from the instrument's terminal row,
 * looked up by number on each call, so the functions keep no state. SplitReceived calls
 * AppendListings when the number listings are wanted.
 */
#include "acquisition/TerminalText.h"

#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "core/text/Windows1252.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// Appends the bytes twice. First each value goes in decimal, right-justified in 5, ten to a line.
// Then each goes as a space and two upper-case hex digits, twenty to a line. An empty view adds no
// lines.
void AppendListings(QByteArrayView bytes, QStringList& lines) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    QString row;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        row += core::IntegerText(static_cast<std::uint8_t>(bytes[i])).rightJustified(5);
        // A partial last row is flushed too: 23 bytes give decimal rows of 10, 10 and 3 values.
        if ((i + 1) % 10 == 0 || i + 1 == bytes.size()) {
            lines.append(row);
            row.clear();
        }
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        row += u' ';
        // High nibble first, then low nibble: byte 171 becomes " AB".
        row += QChar(kHex[b >> 4]);
        row += QChar(kHex[b & 15]);
        if ((i + 1) % 20 == 0 || i + 1 == bytes.size()) {
            lines.append(row);
            row.clear();
        }
    }
}

}  // namespace

QStringList SplitReceived(int number, QByteArrayView bytes, QChar decimal, bool listNumbers) {
    const instruments::TerminalRow& row = instruments::Instrument(number).Term;
    QStringList lines;
    // The block lines are appended before any split line, so they head the list.
    if (row.Block != nullptr)
        row.Block(bytes, decimal, lines);
    const auto tidied = [](instruments::LineTidyFn tidy, const QString& line) {
        return tidy != nullptr ? tidy(line) : line;
    };
    QByteArray current;
    for (const char c : bytes) {
        // CR always ends a line. LF ends one only when LineFeedEnds is set and is dropped
        // otherwise, so without that flag CR LF gives one line, not an extra empty one.
        if (c == '\r' || (c == '\n' && row.LineFeedEnds)) {
            lines.append(tidied(row.Tidy, core::text::DecodeWindows1252(current)));
            current.clear();
        } else if (c != '\n') {
            current.append(c);
        }
    }
    if (listNumbers)
        AppendListings(bytes, lines);
    // Only the unterminated tail is trimmed; completed lines keep their trailing spaces. A tail of
    // nothing but spaces adds no line.
    while (current.endsWith(' '))
        current.chop(1);
    if (!current.isEmpty()) {
        // The tail is tidied with TidyRest rather than Tidy.
        lines.append(tidied(row.TidyRest, core::text::DecodeWindows1252(current)));
    }
    return lines;
}

QString DialogLine(int index, double seconds, const QString& reply, QChar decimal) {
    return core::IntegerText(index).rightJustified(5) + u';' +
           core::FixedText(seconds, 2, decimal).rightJustified(8) + QStringLiteral("; ") + reply;
}

QString StatusLine(int waiting) {
    return QStringLiteral("bytes ind: ") + core::IntegerText(waiting).rightJustified(2);
}

QString CopyText(const QString& text, qsizetype selectionStart, qsizetype selectionLength,
                 int number, QChar listSeparator) {
    if (selectionStart > 0 && selectionLength > 0 && selectionLength < text.size())
        return text.mid(selectionStart, selectionLength);
    if (text.isEmpty())
        return {};
    const QChar field = QLatin1Char(instruments::Instrument(number).Term.CopyField);
    QString out;
    for (QString line : text.split(u'\n')) {
        line.replace(field, listSeparator);
        out += line + QStringLiteral("\r\n");
    }
    return out + listSeparator;
}

}  // namespace velora::acquisition
