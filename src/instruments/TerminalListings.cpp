/*
 * Reshapes what instruments send into terminal text. Tabulated and IonCheckLine turn one text line
 * into TAB-separated cells, and EnergyFloats appends one two-decimal line per float of a fixed
 * binary block. The three functions share no state and can be called in any order.
 */
#include "instruments/TerminalListings.h"

#include <QtEndian>
#include <cstdint>
#include <cstring>

#include "core/NumberText.h"

namespace velora::instruments::listing {

QString Tabulated(const QString& line) {
    QString out = line;
    // Every run of spaces collapses to one, so "  a   b " becomes " a b ". One edge space is then
    // trimmed on each side and the rest become TABs, giving "a\tb". A two-character string is left
    // as it is.
    while (out.size() > 2 && out.contains(QStringLiteral("  ")))
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (out.startsWith(u' '))
        out.remove(0, 1);
    if (out.endsWith(u' '))
        out.chop(1);
    out.replace(u' ', u'\t');
    return out;
}

QString IonCheckLine(const QString& line) {
    constexpr char16_t kEtx = u'\x03';
    QString text = line;
    // A lone ETX is kept, because the loop stops once the text is one character long.
    while (text.size() > 1 && text.contains(kEtx))
        text.remove(text.indexOf(kEtx), 1);
    if (const qsizetype star = text.indexOf(u'*'); star >= 0)
        text.insert(star + 1, u' ');
    QString out;
    // Unlike Tabulated, a single space survives here. Only runs of two or more become one TAB, so
    // "*12   3" turns into "* 12   3" and then "* 12\t3".
    for (qsizetype i = 0; i < text.size();) {
        qsizetype run = 0;
        while (i + run < text.size() && text[i + run] == u' ')
            ++run;
        if (run >= 2) {
            out += u'\t';
            i += run;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void EnergyFloats(QByteArrayView bytes, QChar decimal, QStringList& lines) {
    constexpr qsizetype kFloatBlock = 63;
    constexpr int kFloats = 13;
    constexpr int kFirstFloat = 9;
    // Any other length leaves lines untouched.
    if (bytes.size() != kFloatBlock)
        return;
    for (int k = 0; k < kFloats; ++k) {
        // Floats k = 0..12 start at bytes 9, 13, ..., 57, so the last one ends at byte 60, inside
        // the block. memcpy moves the bits into a float without aliasing.
        const auto raw = qFromLittleEndian<std::uint32_t>(bytes.data() + kFirstFloat + 4 * k);
        float v = 0.0F;
        std::memcpy(&v, &raw, sizeof v);
        lines.append(core::FixedText(static_cast<double>(v), 2, decimal));
    }
}

}  // namespace velora::instruments::listing
