#pragma once
// What the connection probe does to a reply before it compares it with the names it accepts:
// control bytes and frame headers taken off, per-instrument rewrites, readings decoded, and the
// firmware version read out of it. Also the binary frames some instruments talk in.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

inline constexpr char Stx = '\x02';
inline constexpr char Etx = '\x03';
inline constexpr char Enq = '\x05';
inline constexpr char Ack = '\x06';

// Replies of five bytes or fewer stay as they are. Otherwise: a frame (STX and a length byte
// above 5) is read as far as its length says and the bytes received reach, at most 100 bytes;
// of those, the bytes 32..150 are kept, and a leading '&' goes when more than one remains.
QByteArray CleanReply(QByteArrayView reply);

// STX, length, command, data, checksum, ETX: the length counts the whole frame, and the checksum
// makes all its bytes add up to 0 modulo 256. Data beyond 250 bytes is not sent.
QByteArray BuildFrame(std::uint8_t command, QByteArrayView data = {});

// The reading a continuous sender's reply holds, as the probe shows it: the instrument's decoder
// with its menus' defaults. A reply that decoded to a number names the y axis.
QByteArray DecodeForProbe(core::AppState& state, int number, const QByteArray& reply);

// The probe's rewrite of a reply by instrument number, before it is matched (memo takes the
// line number 119 writes).
QByteArray NormaliseReply(core::AppState& state, int number, QByteArray reply,
                          core::IMemoSink& memo);

// The firmware version in a matched reply, or none when the reply carries none.
std::optional<double> ProbeVersionOf(int number, QByteArrayView reply);

}  // namespace velora::acquisition
