/*
 * The reply decoders' character tests, slicing, field splitting and number formatting. ScanNumber
 * is the one scanner behind both number readers. NumberField uses it on a whole field, with an
 * exponent allowed and only blanks around it. NumberAndUnit uses it on a number inside a reply,
 * without an exponent, and then checks the unit that follows. ReadField passes NumberField's text
 * on to ReadStrictNumber.
 */
#include "instruments/DecodeText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace velora::instruments::decoders {

namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

bool Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Sign(char c) {
    return c == '+' || c == '-';
}

// A character a number may start or go on with.
bool NumberCharacter(char c) {
    // A comma counts as well, so NumberAndUnit's head stops at a comma and a unit under kAnyUnit
    // may not contain one.
    return Sign(c) || Digit(c) || c == '.' || c == ',';
}

// Reads the number that starts at i: a sign, blanks after it where padding allows them, digits
// with at most one point, an exponent when allowed. Appends its characters without the blanks
// to out and returns the position after it; -1 when no digit stands there.
qsizetype ScanNumber(QByteArrayView t, qsizetype i, Padding padding, bool exponent,
                     QByteArray& out) {
    // "-  2.5" gives "-2.5" under AfterSign. Under Around the scan stops at the blank, finds no
    // digit and returns -1.
    if (i < t.size() && Sign(t[i])) {
        out.append(t[i++]);
        while (padding == Padding::AfterSign && i < t.size() && Blank(t[i]))
            ++i;
    }
    qsizetype digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (Digit(c))
            ++digits;
        else if ((c == '.' || c == ',') && !point)
            point = true;
        else
            break;
        out.append(c);
    }
    // A lone sign or point fails here even though out already holds it, and the callers then drop
    // out.
    if (digits == 0)
        return -1;
    // "1.5E-3" appends "E-3". "2e" or "2e+" fails the whole number instead of stopping before the
    // 'e'.
    if (exponent && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && Sign(t[j]))
            ++j;
        const qsizetype firstDigit = j;
        while (j < t.size() && Digit(t[j]))
            ++j;
        if (j == firstDigit)
            return -1;
        out.append(t.sliced(i, j - i));
        i = j;
    }
    return i;
}

qsizetype SkipBlanks(QByteArrayView t, qsizetype i) {
    while (i < t.size() && Blank(t[i]))
        ++i;
    return i;
}

}  // namespace

QByteArray RemoveSpaces(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != ' ')
            out.append(c);
    }
    return out;
}

QByteArray TrimLeadingSpaces(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return text.sliced(i).toByteArray();
}

QByteArray Mid1(QByteArrayView text, qsizetype from, qsizetype length) {
    // Mid1("ABCDE", 2, 3) gives "BCD". A from of 0 or less starts at the first character, a from
    // past the end gives "", and a negative length runs to the end.
    const qsizetype start = std::clamp<qsizetype>(from - 1, 0, text.size());
    qsizetype n = text.size() - start;
    if (length >= 0)
        n = std::min(n, length);
    return text.sliced(start, n).toByteArray();
}

QList<QByteArray> Fields(QByteArrayView text, char separator) {
    constexpr qsizetype kMaxFields = 30;
    QList<QByteArray> fields;
    qsizetype start = 0;
    // Empty text gives one empty field, and a trailing separator gives a trailing empty field.
    // After the thirtieth field everything left is dropped.
    while (fields.size() < kMaxFields) {
        const qsizetype end = text.indexOf(separator, start);
        const QByteArrayView part = end < 0 ? text.sliced(start) : text.sliced(start, end - start);
        fields.append(TrimLeadingSpaces(part));
        if (end < 0)
            break;
        start = end + 1;
    }
    return fields;
}

QByteArray FieldAt(const QList<QByteArray>& fields, qsizetype k) {
    return k >= 1 && k <= fields.size() ? fields[k - 1] : QByteArray();
}

QByteArray Fixed(double v, int decimals) {
    if (!std::isfinite(v))
        return ErrorWord;
    // When the digits do not fit, to_chars reports an error and the result is ErrorWord.
    std::array<char, 400> buf{};
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return ErrorWord;
    return QByteArray(buf.data(), r.ptr - buf.data());
}

QByteArray Shortest(double v) {
    if (!std::isfinite(v))
        return ErrorWord;
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return QByteArray(buf.data(), r.ptr - buf.data());
}

int Bcd(std::uint8_t b) {
    // For example, 0x47 gives 4*10+7 = 47.
    return (b >> 4) * 10 + (b & 15);
}

std::uint8_t ByteAt(QByteArrayView text, qsizetype i) {
    // A position outside the text reads as 0.
    return i >= 0 && i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
}

// Only 'k' is accepted in both cases, while 'M' and 'm' differ by case.
double PrefixScaleOf(char letter) {
    switch (letter) {
        case 'K':
        case 'k':
            return 1e3;
        case 'M':
            return 1e6;
        case 'm':
            return 1e-3;
        case 'u':
            return 1e-6;
        case 'n':
            return 1e-9;
        case 'p':
            return 1e-12;
        default:
            return 1.0;
    }
}

std::optional<QByteArray> NumberField(QByteArrayView field, Padding padding) {
    QByteArray out;
    const qsizetype end = ScanNumber(field, SkipBlanks(field, 0), padding, true, out);
    // " -3e2 " gives "-3e2". "2.5 V" gives none because something other than blanks follows the
    // number.
    if (end < 0 || SkipBlanks(field, end) != field.size())
        return std::nullopt;
    return out;
}

bool HoldsDigit(QByteArrayView text) {
    return std::any_of(text.begin(), text.end(), Digit);
}

std::optional<QByteArray> NumberAndUnit(QByteArrayView reply,
                                        std::span<const std::string_view> units, Padding padding) {
    // For example, "W  12.5 g\r\n" with the units {"g", ""}: the head "W  " is skipped, "12.5" is
    // scanned, "\r\n" is trimmed, and the unit "g" matches, giving "12.5".
    qsizetype start = 0;
    while (start < reply.size() && !NumberCharacter(reply[start]))
        ++start;
    // A letter right before the digits is one of them garbled ("O.12"), not the end of a word.
    if (start > 0 && Letter(reply[start - 1]))
        return std::nullopt;
    QByteArray out;
    const qsizetype end = ScanNumber(reply, start, padding, false, out);
    if (end < 0)
        return std::nullopt;
    qsizetype last = reply.size();
    // Blanks, CR, LF and other bytes up to a space are cut from the end of the unit.
    while (last > end && static_cast<std::uint8_t>(reply[last - 1]) <= ' ')
        --last;
    const qsizetype first = SkipBlanks(reply, end);
    // When only blanks and control bytes follow the number, first can lie past last, and the max
    // with 0 gives an empty unit.
    const QByteArrayView unit = reply.sliced(first, std::max<qsizetype>(last - first, 0));
    // With kAnyUnit the empty unit passes too. A list matches exactly, so it must contain "" to
    // accept a reply without a unit.
    const bool known =
        units.empty()
            ? std::none_of(unit.begin(), unit.end(),
                           [](char c) { return NumberCharacter(c) || Blank(c); })
            : std::find(units.begin(), units.end(),
                        std::string_view(unit.data(), static_cast<std::size_t>(unit.size()))) !=
                  units.end();
    if (!known)
        return std::nullopt;
    return out;
}

std::optional<double> ReadField(QByteArrayView field, Padding padding) {
    const std::optional<QByteArray> number = NumberField(field, padding);
    // A field that scans but that ReadStrictNumber rejects also gives none.
    return number ? ReadStrictNumber(*number) : std::nullopt;
}

}  // namespace velora::instruments::decoders
