#include "acquisition/TerminalText.h"

#include <QtEndian>
#include <cstring>

#include "acquisition/ApparatusNumbers.h"
#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "core/text/Windows1252.h"

namespace velora::acquisition {

namespace {

constexpr int kHitachi = 44;
constexpr int kEnergyGenerator = 72;
constexpr int kPrema = 74;
constexpr char16_t kEtx = u'\x03';

// 44 sends columns separated by spaces: they become TABs, so a paste lands in cells.
QString Tabulated(QString line) {
    while (line.size() > 2 && line.contains(QStringLiteral("  ")))
        line.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (line.startsWith(u' '))
        line.remove(0, 1);
    if (line.endsWith(u' '))
        line.chop(1);
    line.replace(u' ', u'\t');
    return line;
}

QString IonCheckLine(QString line) {
    while (line.size() > 1 && line.contains(kEtx))
        line.remove(line.indexOf(kEtx), 1);
    if (const qsizetype star = line.indexOf(u'*'); star >= 0)
        line.insert(star + 1, u' ');
    QString out;
    for (qsizetype i = 0; i < line.size();) {
        qsizetype run = 0;
        while (i + run < line.size() && line[i + run] == u' ')
            ++run;
        if (run >= 2) {
            out += u'\t';
            i += run;
        } else {
            out += line[i++];
        }
    }
    return out;
}

QString Tidied(int number, const QString& line) {
    if (number == kHitachi)
        return Tabulated(line);
    if (number == apparatus::IONcheck)
        return IonCheckLine(line);
    return line;
}

void AppendListings(QByteArrayView bytes, QStringList& lines) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    QString row;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        row += core::IntegerText(static_cast<std::uint8_t>(bytes[i])).rightJustified(5);
        if ((i + 1) % 10 == 0 || i + 1 == bytes.size()) {
            lines.append(row);
            row.clear();
        }
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        row += u' ';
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
    QStringList lines;
    constexpr qsizetype kFloatBlock = 63;
    constexpr int kFloats = 13;
    if (number == kEnergyGenerator && bytes.size() == kFloatBlock) {
        for (int k = 0; k < kFloats; ++k) {
            const auto raw = qFromLittleEndian<std::uint32_t>(bytes.data() + 9 + 4 * k);
            float v = 0.0F;
            std::memcpy(&v, &raw, sizeof v);
            lines.append(core::FixedText(static_cast<double>(v), 2, decimal));
        }
    }
    QByteArray current;
    for (const char c : bytes) {
        if (c == '\r' || (c == '\n' && number == kPrema)) {
            lines.append(Tidied(number, core::text::DecodeWindows1252(current)));
            current.clear();
        } else if (c != '\n') {
            current.append(c);
        }
    }
    if (listNumbers)
        AppendListings(bytes, lines);
    while (current.endsWith(' '))
        current.chop(1);
    if (!current.isEmpty()) {
        const QString rest = core::text::DecodeWindows1252(current);
        lines.append(number == kHitachi ? Tabulated(rest) : rest);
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
    const QChar field = number == apparatus::WpaLightwave ? u',' : u';';
    QString out;
    for (QString line : text.split(u'\n')) {
        line.replace(field, listSeparator);
        out += line + QStringLiteral("\r\n");
    }
    return out + listSeparator;
}

}  // namespace velora::acquisition
