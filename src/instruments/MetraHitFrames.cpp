/*
 * Builds the meter's request frame and turns its identity reply into text. A request is 14
 * characters: the mode, two fixed signs, three command codes taken from a table, and a 6-bit
 * checksum. Each character is then spread over three output bytes, one byte per bit pair. The
 * identity text takes the model code and the battery tenths from bytes 11 and 12 of the reply.
 */
#include "instruments/MetraHitFrames.h"

#include <array>
#include <cstdint>

namespace velora::instruments {

QByteArray MetraHitRequest(int command, int mode) {
    static constexpr std::array<std::array<std::uint8_t, 3>, 7> kByCommand = {
        {{6, 0, 0}, {6, 1, 1}, {6, 5, 5}, {6, 6, 6}, {0, 0, 0}, {8, 8, 0}, {3, 0, 0}}};
    // Command 4 and numbers outside 0..6 give an empty frame.
    if (command < 0 || command > 6 || command == 4)
        return {};
    std::array<std::uint8_t, 14> chars{};
    chars[0] = static_cast<std::uint8_t>(mode * 4 + 3);
    chars[1] = '+';
    chars[2] = '?';
    for (int i = 0; i < 3; ++i)
        chars[3 + i] = kByCommand[command][i];
    // Only the low six bits of each character count. The last character makes the total a multiple
    // of 64; for example a sum of 70 gives (0 - 70) & 63 = 58, and 70 + 58 = 128.
    unsigned sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += chars[i] & 63;
    chars[13] = static_cast<std::uint8_t>((0u - sum) & 63);
    QByteArray out;
    for (const std::uint8_t c : chars) {
        // Bit pairs go from low to high. Bit 0 sets the low nibble and bit 1 the high nibble, so 3
        // becomes 0xff, 0x00, 0x00. Bits 6 and 7 are not sent, and 14 characters make 42 bytes.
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

}  // namespace velora::instruments
