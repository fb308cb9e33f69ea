/*
 * Converts between Windows-1252 bytes and UTF-16 text one unit at a time. Bytes below 0x80 and
 * from 0xA0 up keep their value as the code point. Bytes 0x80..0x9F are looked up in kHigh, and
 * EncodeOne searches that table in reverse.
 */
#include "core/text/Windows1252.h"

#include <array>

namespace velora::core::text {

namespace {

// 0x80..0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined and map to themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// A character found at kHigh[i] becomes byte 0x80 + i, so U+0081 comes back as 0x81; U+0080 is not
// in the table and becomes '?'.
char EncodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

QString DecodeWindows1252(QByteArrayView bytes) {
    QString out;
    // Every table entry is a single UTF-16 unit, so the text has exactly one unit per byte and is
    // filled in place.
    out.resize(bytes.size());
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QByteArray EncodeWindows1252(QStringView text) {
    QByteArray out;
    // One byte per UTF-16 unit, so a surrogate pair matches nothing and gives two '?'.
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = EncodeOne(text[i].unicode());
    return out;
}

}  // namespace velora::core::text
