/*
 * Converts between raw bytes and caret text one byte or character at a time. Everything outside
 * the caret pairs goes through the Windows-1252 codec.
 */
#include "acquisition/CaretText.h"

#include <cstdint>

#include "core/text/Windows1252.h"

namespace velora::acquisition {

namespace {

constexpr char16_t kCaret = u'^';

}  // namespace

QString CaretText(QByteArrayView bytes) {
    QString out;
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 32) {
            out += QChar(kCaret);
            // CR (13) becomes '^' followed by 'M' (77).
            out += QChar(static_cast<char16_t>(b + 64));
        } else {
            out += core::text::DecodeWindows1252(QByteArrayView(&c, 1));
        }
    }
    return out;
}

QByteArray FromCaretText(QStringView text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == kCaret && i + 1 < text.size()) {
            const char16_t next = text[i + 1].unicode();
            if (next >= u'@' && next <= u'_') {
                // '^J' gives 'J' (74) - 64 = 10, which is LF.
                out.append(static_cast<char>(next - 64));
                ++i;
                continue;
            }
        }
        out += core::text::EncodeWindows1252(text.mid(i, 1));
    }
    return out;
}

char TerminatorFromCaret(QStringView text, char current) {
    const QByteArray bytes = FromCaretText(text);
    // Only the first decoded byte counts, so '^M^J' gives CR.
    return bytes.isEmpty() ? current : bytes.front();
}

}  // namespace velora::acquisition
