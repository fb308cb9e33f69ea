#pragma once
// The text operations the reply decoders share. Every position is clamped to the text, so a
// short or empty reply never reads outside it.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "acquisition/DecoderTable.h"

namespace velora::instruments::decoders {

using acquisition::ReadStrictNumber;

inline constexpr char ErrorWord[] = "error";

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

// Where a meter pads its numeric field with blanks, besides before and after it.
enum class Padding {
    Around,     // nowhere else
    AfterSign,  // also between the sign and the digits ("-  2.5"), as the balances do
};

// A meter's numeric field read strictly: blanks before and after it, a sign, digits with at most
// one point ('.' or ','), an optional exponent, and blanks between the sign and the digits where
// padding allows them. Returns the number's characters without the blanks, or none for anything
// else: a letter or a blank among the digits is a garbled reply, never a number.
std::optional<QByteArray> NumberField(QByteArrayView field, Padding padding = Padding::Around);
// The value of such a field.
std::optional<double> ReadField(QByteArrayView field, Padding padding = Padding::Around);

// True when text holds a digit: no unit does.
bool HoldsDigit(QByteArrayView text);

// Any unit the meter may show: a word without digits, signs, points or blanks.
inline constexpr std::span<const std::string_view> kAnyUnit;
// No unit at all.
inline constexpr std::string_view kNoUnit[] = {""};

// A reply "<head><number><unit>": the head holds no digit, sign, point or comma (a status
// word, a prompt, control bytes) and ends in no letter, the number is read as NumberField reads it
// but without an exponent, and the unit after it (blanks between them or not) is one of units, ""
// for none, or any unit with kAnyUnit. Blanks and control bytes may end the reply. Returns the
// number's characters, or none when anything else stands in the reply.
std::optional<QByteArray> NumberAndUnit(QByteArrayView reply,
                                        std::span<const std::string_view> units,
                                        Padding padding = Padding::Around);

}  // namespace velora::instruments::decoders
