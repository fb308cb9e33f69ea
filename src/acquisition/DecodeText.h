#pragma once
// The text operations the reply decoders share. Every position is clamped to the text, so a
// short or empty reply never reads outside it.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <optional>

namespace velora::acquisition {

inline constexpr char ErrorWord[] = "error";

// Every character other than '+', '-', '.' and the digits goes.
QByteArray KeepNumeric(QByteArrayView text);
QByteArray RemoveSpaces(QByteArrayView text);
QByteArray TrimLeadingSpaces(QByteArrayView text);
// length characters from the 1-based position from, as far as the text reaches.
QByteArray Mid1(QByteArrayView text, qsizetype from, qsizetype length = -1);
// The comma-separated fields, at most 30, each without its leading spaces.
QList<QByteArray> Fields(QByteArrayView text, char separator = ',');
// Field k (1-based) or an empty text.
QByteArray FieldAt(const QList<QByteArray>& fields, qsizetype k);
// v with the given decimals and '.'; "error" when v is not finite.
QByteArray Fixed(double v, int decimals);
// The shortest text that reads back as v; "error" when v is not finite.
QByteArray Shortest(double v);
// The two decimal digits of a BCD byte, high four bits first.
int Bcd(std::uint8_t b);
std::uint8_t ByteAt(QByteArrayView text, qsizetype i);
// The scale of a unit prefix letter (1 for anything else).
double PrefixScaleOf(char letter);

// The strict number reader: optional leading and trailing blanks, a sign, digits with at most
// one point, an optional exponent; the first ',' counts as the point. No "inf", "nan", hex or
// trailing text, and the result must be finite.
std::optional<double> ReadStrictNumber(QByteArrayView text);

}  // namespace velora::acquisition
