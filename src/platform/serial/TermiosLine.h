#pragma once
// Line parameters as termios flags: the raw mode every port is opened in, and one application
// of baud rate, data bits, parity, stop bits and flow control. Pure, so the mapping can be
// checked without a device.

#include <termios.h>

#include <cstdint>
#include <optional>

#include "acquisition/ISerialTransport.h"

namespace velora::platform {

// The termios speed constant of a baud rate in 300..115200; nothing for any other rate.
std::optional<speed_t> BaudConstant(std::int32_t baud);

// Raw bytes both ways, receiver on, modem control lines ignored, no flow control, reads that
// return at once with what is there.
void MakeRawLine(termios& t);

// Applies the request on top of t (empty fields keep what t has). False, with t unchanged,
// when the baud rate cannot be set.
bool ApplyLineRequest(termios& t, const acquisition::LineRequest& request);

// True when the device took the speed and the control flags of wanted except its parity and
// character size: what a
// pseudo-terminal (the instrument simulator's line) does, which has neither. The C library
// reports that as a failure (EINVAL) although the speed and the rest were set.
bool TookAllButFraming(const termios& wanted, const termios& got);

}  // namespace velora::platform
