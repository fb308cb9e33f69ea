#pragma once
// Pieces the decoder families share: cutting a reply, reading its fields, the code page 437
// signs the meters send, and a failed reading.

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "acquisition/Decoded.h"
#include "instruments/DecodeText.h"

namespace velora::instruments::decoders {

using acquisition::Decoded;
using acquisition::DecodeInput;

// The meters' code page 437 signs.
constexpr char kDegree = '\xf8';
constexpr char kOhm = '\xea';
constexpr char kMicro = '\xe6';

inline bool Bit(std::uint8_t b, int bit) {
    return ((b >> bit) & 1) != 0;
}

// The text without the first occurrence of what.
QByteArray DeleteFirst(QByteArrayView text, QByteArrayView what);
// The text from character n on (nothing when it is shorter).
QByteArray DeleteLeading(QByteArrayView text, qsizetype n);
// The number text, or "error" when there is none.
QByteArray OrError(const std::optional<QByteArray>& number);
// The meter's numeric field, or "error" when it does not read as a number.
QByteArray FieldText(QByteArrayView field);
// Field k of a reply; in simulation field k reads as the number k.
QByteArray SimulatedField(const DecodeInput& in, const QList<QByteArray>& fields, qsizetype k);
std::optional<double> FieldValue(const DecodeInput& in, const QList<QByteArray>& fields,
                                 qsizetype k);
// Reply text as a name: the meters send code page 437, whose degree sign is 248.
QString NameText(QByteArrayView bytes);
// An unreadable frame: "error", and the reading failed.
void Fail(Decoded& out);

}  // namespace velora::instruments::decoders
