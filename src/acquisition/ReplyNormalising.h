#pragma once
// The control bytes of the binary exchanges, and the cleaning of a reply before the probe
// compares it: control bytes and frame headers taken off.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace velora::acquisition {

inline constexpr char Stx = '\x02';
inline constexpr char Etx = '\x03';
inline constexpr char Enq = '\x05';
inline constexpr char Ack = '\x06';

// Replies of five bytes or fewer stay as they are. Otherwise: a frame (STX and a length byte
// above 5) is read as far as its length says and the bytes received reach, at most 100 bytes;
// of those, the bytes 32..150 are kept, and a leading '&' goes when more than one remains.
QByteArray CleanReply(QByteArrayView reply);

}  // namespace velora::acquisition
