/*
 * Builds and reads link packets. A packet is a head of machine id, command and little-endian
 * 16-bit data length, then the data and the 16-bit sum of its bytes; a length of 0 has no data or
 * checksum. Lists travel as a count word followed by fixed-size reals. Each real is a sign byte,
 * an exponent word offset by 0xFC00, and fourteen decimal digits packed two per byte.
 * EncodeLinkList and LinkPacket make what is sent; ReadLinkPacket, LinkListCount and
 * DecodeLinkElements read what comes back, reporting failure as std::nullopt or false.
 */
#include "instruments/LinkCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velora::instruments {

namespace {

constexpr int kDigits = 14;
constexpr std::uint16_t kExponentBias = 0xFC00;

std::uint8_t Byte(QByteArrayView bytes, qsizetype i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

// Words are written low byte first.
void AppendWord(QByteArray& out, std::uint16_t word) {
    out.append(static_cast<char>(word & 0xFF));
    out.append(static_cast<char>(word >> 8));
}

}  // namespace

std::uint16_t LinkChecksum(QByteArrayView bytes) {
    std::uint32_t sum = 0;
    for (const char c : bytes)
        sum += static_cast<std::uint8_t>(c);
    // The byte sum is kept to 16 bits: bytes 0xFF and 0x02 give 0x0101.
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

QByteArray LinkPacket(std::uint8_t command, QByteArrayView data) {
    QByteArray out;
    out.reserve(LinkHeadSize + data.size() + 2);
    out.append(static_cast<char>(LinkMachineId));
    out.append(static_cast<char>(command));
    AppendWord(out, static_cast<std::uint16_t>(data.size()));
    // Empty data gets neither data nor checksum, so a bare packet is the head alone.
    if (!data.isEmpty()) {
        out.append(data);
        AppendWord(out, LinkChecksum(data));
    }
    return out;
}

// The layout is size word, list type byte, name length byte and name: "L" with size 90 gives 5A
// 00, the type, 01 and 'L'.
QByteArray VariableHeaderData(std::uint16_t size, QByteArrayView name) {
    QByteArray out;
    AppendWord(out, size);
    out.append(static_cast<char>(LinkListType));
    out.append(static_cast<char>(name.size()));
    out.append(name);
    return out;
}

LinkPacketRead ReadLinkPacket(QByteArrayView bytes) {
    LinkPacketRead r;
    // Too short for a head, so r stays as constructed.
    if (bytes.size() < LinkHeadSize)
        return r;
    r.Machine = Byte(bytes, 0);
    r.Command = Byte(bytes, 1);
    const qsizetype length = Byte(bytes, 2) | (Byte(bytes, 3) << 8);
    // A length of 0 is complete with the head alone.
    if (length == 0) {
        r.Status = PacketStatus::Complete;
        r.Size = LinkHeadSize;
        return r;
    }
    // While the data or checksum has not all come, r keeps its constructed status with machine and
    // command filled in.
    if (bytes.size() < LinkHeadSize + length + 2)
        return r;
    r.Data = bytes.sliced(LinkHeadSize, length);
    const qsizetype at = LinkHeadSize + length;
    const std::uint16_t sent =
        static_cast<std::uint16_t>(Byte(bytes, at) | (Byte(bytes, at + 1) << 8));
    r.Size = at + 2;
    // Size covers head, data and checksum. The status says whether the sent sum matches the data.
    r.Status = sent == LinkChecksum(r.Data) ? PacketStatus::Complete : PacketStatus::BadChecksum;
    return r;
}

std::optional<LinkReal> EncodeLinkReal(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // "d.ddddddddddddde+XX": the rounding to 14 digits is to_chars's, never the locale's.
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, std::fabs(value),
                                 std::chars_format::scientific, kDigits - 1);
    if (r.ec != std::errc())
        return std::nullopt;
    // With 13 digits after the point the text is "d.ddddddddddddde±XX", so e points at the 'e' 15
    // characters in. Any other shape is refused.
    const char* e = text + 1 + 1 + (kDigits - 1);
    if (text[1] != '.' || *e != 'e')
        return std::nullopt;
    int exponent = 0;
    // A '+' is skipped; a '-' is read by from_chars as part of the exponent.
    const char* digitsFrom = e + 1 + (e[1] == '+' ? 1 : 0);
    if (std::from_chars(digitsFrom, r.ptr, exponent).ec != std::errc() ||
        std::abs(exponent) > LinkMaxExponent) {
        return std::nullopt;
    }
    char digits[kDigits];
    // Leaving out the decimal point gives the 14 mantissa digits.
    digits[0] = text[0];
    for (int i = 1; i < kDigits; ++i)
        digits[i] = text[i + 1];
    LinkReal real{};
    // -0.0 is not below 0, so it is sent unsigned.
    real[0] = value < 0 ? 0x80 : 0x00;
    // For example, 12.5 becomes "1.2500000000000e+01" with exponent 1, so biased is 0xFC01, stored
    // as 01 FC, and the digit bytes are 12 50 00 00 00 00 00.
    const auto biased = static_cast<std::uint16_t>(kExponentBias + exponent);
    real[1] = static_cast<std::uint8_t>(biased & 0xFF);
    real[2] = static_cast<std::uint8_t>(biased >> 8);
    // Two digits go in each byte, the first in the high nibble.
    for (int k = 0; k < kDigits / 2; ++k) {
        real[static_cast<std::size_t>(3 + k)] =
            static_cast<std::uint8_t>(((digits[2 * k] - '0') << 4) | (digits[2 * k + 1] - '0'));
    }
    return real;
}

std::optional<double> DecodeLinkReal(QByteArrayView bytes) {
    if (bytes.size() < LinkRealSize)
        return std::nullopt;
    // Rebuilt as the text "-d.ddddddddddddde-XXXXX" so that from_chars rounds it once.
    char text[40];
    char* p = text;
    if (Byte(bytes, 0) >= 0x80)
        *p++ = '-';
    for (int k = 0; k < kDigits / 2; ++k) {
        const std::uint8_t b = Byte(bytes, 3 + k);
        const int high = b >> 4;
        const int low = b & 0x0F;
        // A nibble above 9 is not a decimal digit, and the real is refused.
        if (high > 9 || low > 9)
            return std::nullopt;
        *p++ = static_cast<char>('0' + high);
        if (k == 0)
            *p++ = '.';
        *p++ = static_cast<char>('0' + low);
    }
    // This undoes the bias: bytes 01 FC give 256 × 0 + 1 = 1, and FE FB give 256 × (−1) + 254 =
    // −2.
    const int exponent = 256 * (Byte(bytes, 2) - 252) + Byte(bytes, 1);
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof text, exponent).ptr;
    double value = 0.0;
    const auto r = std::from_chars(text, p, value);
    // The whole text must be consumed and the result finite.
    if (r.ec != std::errc() || r.ptr != p || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QByteArray> EncodeLinkList(std::span<const double> values) {
    // The count must fit the 16-bit count word.
    if (values.size() > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    QByteArray out;
    out.reserve(2 + LinkRealSize * static_cast<qsizetype>(values.size()));
    AppendWord(out, static_cast<std::uint16_t>(values.size()));
    for (const double v : values) {
        const auto real = EncodeLinkReal(v);
        if (!real)
            return std::nullopt;
        out.append(reinterpret_cast<const char*>(real->data()), LinkRealSize);
    }
    return out;
}

std::optional<std::uint16_t> LinkListCount(QByteArrayView data) {
    if (data.size() < 2)
        return std::nullopt;
    // The count is read low byte first.
    return static_cast<std::uint16_t>(Byte(data, 0) | (Byte(data, 1) << 8));
}

bool DecodeLinkElements(QByteArrayView data, int count, std::vector<double>& out) {
    out.clear();
    // The data must hold the count word plus count reals; elements are read from after the count
    // word.
    if (count < 0 || data.size() < 2 + static_cast<qsizetype>(count) * LinkRealSize)
        return false;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto v =
            DecodeLinkReal(data.sliced(2 + static_cast<qsizetype>(i) * LinkRealSize, LinkRealSize));
        // Decoding stops with false at the first element that does not decode.
        if (!v)
            return false;
        out.push_back(*v);
    }
    return true;
}

}  // namespace velora::instruments
