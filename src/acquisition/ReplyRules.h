#pragma once
// The per-instrument numbers of reply handling: how long to pause between polls, how long to
// wait for stragglers after a reply is complete, which instruments keep every byte, and how
// many waiting bytes mean that a reply is complete. Read from the instrument table.

#include <cstdint>

#include "core/SerialState.h"

namespace velora::acquisition {

// At most this many bytes are taken per poll; the rest waits for the next poll.
inline constexpr int ReplyChunkLimit = 250;

// Pause before each poll, by the chosen instrument's number. The fastest instruments are
// polled every millisecond, so that the wait still sleeps.
int PollPauseMs(std::uint16_t apparatusNumber);

// Extra wait and one more read after a reply is complete; 0 for none.
int SettlePauseMs(std::uint16_t apparatus);

// Instruments whose replies keep CR, LF and the terminator.
bool IsRawInstrument(std::uint16_t apparatus);

// How long a line must have been quiet before a request may follow a reply that timed out or
// ran over, so that nothing still on its way of that reply is taken for the next one: longer
// than the instrument's straggler pause, than ten characters at the line's speed and than twice
// the longest gap seen inside the reply that went wrong; never under 20 ms.
std::int64_t LateByteQuietMs(std::uint16_t apparatus, const core::LineSettings& line,
                             std::int64_t longestGapMs);

// The waiting-byte count above which a reply counts as complete (kitReplyLength is the
// setting of the turbidity kit's dialog).
int ReplyExceedsLimit(std::uint16_t instrument, std::uint16_t kitReplyLength);

}  // namespace velora::acquisition
