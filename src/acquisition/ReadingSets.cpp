/*
 * Answers questions about instrument numbers from small constant tables, with SettleMs combining
 * two of them and InThirdValueSet testing a single number. It also builds and reads the MetraHIT's
 * exchange: MetraHitRequest packs a command and a mode into 14 six-bit characters ending in a
 * check character and spreads each character over three bytes, and MetraHitIdentity turns the
 * identity reply into text.
 */
#include "acquisition/ReadingSets.h"
#include "acquisition/TableValues.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velora::acquisition {

namespace {

constexpr std::array<std::uint8_t, 37> kFlush = {
    9,  11, 12, 28, 29, 31, 34, 38, 41, 42,  45,  46,  47,  49,  51,  53,  55,  58, 64,
    65, 70, 72, 80, 81, 83, 89, 90, 95, 101, 104, 106, 108, 115, 121, 126, 134, 135};
constexpr std::array<std::uint8_t, 10> kNoQuery = {31, 49, 51, 55, 58, 65, 85, 89, 101, 115};
constexpr std::array<std::uint8_t, 12> kSettle10 = {22, 25, 26, 47, 49, 51, 55, 56, 72, 75, 76, 81};
constexpr std::array<std::uint8_t, 3> kSettle100 = {11, 64, 72};
constexpr std::array<std::uint8_t, 2> kArrival = {89, 115};
constexpr std::array<std::uint8_t, 5> kReRead = {31, 49, 55, 58, 65};
constexpr std::array<std::uint8_t, 13> kSecond = {11, 31,  64,  65,  67,  68, 70,
                                                  81, 107, 110, 115, 119, 123};

}  // namespace

bool InFlushSet(int number) {
    return In(kFlush, number);
}

bool InNoQuerySet(int number) {
    return In(kNoQuery, number);
}

int SettleMs(int number) {
    // The two pauses add rather than one replacing the other, so a number that counts for both
    // tables gets 110 ms; 72 appears in both.
    return (In(kSettle10, number) ? 10 : 0) + (In(kSettle100, number) ? 100 : 0);
}

bool InArrivalStampSet(int number) {
    return In(kArrival, number);
}

bool InReReadSet(int number) {
    return In(kReRead, number);
}

bool InSecondValueSet(int number) {
    return In(kSecond, number);
}

bool InThirdValueSet(int number) {
    return number == 119;
}

QByteArray MetraHitRequest(int command, int mode) {
    static constexpr std::array<std::array<std::uint8_t, 3>, 7> kByCommand = {
        {{6, 0, 0}, {6, 1, 1}, {6, 5, 5}, {6, 6, 6}, {0, 0, 0}, {8, 8, 0}, {3, 0, 0}}};
    if (command < 0 || command > 6 || command == 4)
        return {};
    std::array<std::uint8_t, 14> chars{};
    chars[0] = static_cast<std::uint8_t>(mode * 4 + 3);
    chars[1] = '+';
    chars[2] = '?';
    for (int i = 0; i < 3; ++i)
        chars[3 + i] = kByCommand[command][i];
    // Only the low six bits count, and chars[13] makes the six-bit sum of all 14 characters a
    // multiple of 64: a sum of 50 gives a check character of 14.
    unsigned sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += chars[i] & 63;
    chars[13] = static_cast<std::uint8_t>((0u - sum) & 63);
    QByteArray out;
    for (const std::uint8_t c : chars) {
        // Each character goes low bit pair first; bit 0 of a pair sets the low nibble and bit 1
        // the high one, so '+' (43) becomes 0xFF, 0xF0, 0xF0, and the request is 42 bytes long.
        for (int pair = 0; pair < 3; ++pair) {
            const int bits = (c >> (2 * pair)) & 3;
            out.append(static_cast<char>(((bits & 1) ? 0x0f : 0) | ((bits & 2) ? 0xf0 : 0)));
        }
    }
    return out;
}

QByteArray MetraHitIdentity(QByteArrayView reply) {
    if (reply.isEmpty())
        return QByteArray("error") + QByteArray(27, ' ');
    if (reply.size() <= 13)
        return reply.toByteArray();
    static constexpr const char* kModels[] = {"26", "22", "23", "24", "25"};
    const auto b11 = static_cast<std::uint8_t>(reply[11]);
    const auto b12 = static_cast<std::uint8_t>(reply[12]);
    const int model = b12 & 31;
    const int tenths = b11 & 63;
    QByteArray text = "MetraHIT ";
    text += model >= 1 && model <= 5 ? kModels[model - 1] : "??";
    text += (b12 & 32) != 0 ? 'M' : 'S';
    text += ", batteri: ";
    // At most 6.3 V: one digit either side of the point.
    text += static_cast<char>('0' + tenths / 10);
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
    text += 'V';
    return text;
}

}  // namespace velora::acquisition
