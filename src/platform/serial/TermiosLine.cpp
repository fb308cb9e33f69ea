// termios flag arithmetic for the serial layer.

#include "platform/serial/TermiosLine.h"

#include <array>
#include <utility>

namespace velora::platform {

namespace {
// Only these rates are accepted; BaudConstant returns nothing for any other rate.
constexpr std::array<std::pair<std::int32_t, speed_t>, 11> kBauds = {{
    {300, B300},
    {600, B600},
    {1200, B1200},
    {1800, B1800},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};
}  // namespace

std::optional<speed_t> BaudConstant(std::int32_t baud) {
    for (const auto& [rate, constant] : kBauds) {
        if (rate == baud)
            return constant;
    }
    return std::nullopt;
}

void MakeRawLine(termios& t) {
    cfmakeraw(&t);
    // Beyond cfmakeraw, software flow control, parity checking and parity marking are cleared, and
    // breaks are ignored rather than read as bytes.
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | PARMRK);
    t.c_iflag |= IGNBRK;
    t.c_cflag |= CLOCAL | CREAD;
    // Without HUPCL, closing the port does not drop the modem lines.
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | HUPCL);
    // With both at zero a read returns at once, with 0 when nothing is waiting.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

bool ApplyLineRequest(termios& t, const acquisition::LineRequest& request) {
    const auto speed = BaudConstant(request.baudRate);
    if (!speed)
        return false;
    termios n = t;
    cfsetispeed(&n, *speed);
    cfsetospeed(&n, *speed);
    if (request.dataBits) {
        static constexpr std::array<tcflag_t, 4> kSizes = {CS5, CS6, CS7, CS8};
        n.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
        // Data bits 5 to 8 map to CS5 to CS8; for example 7 gives index 2, which is CS7.
        n.c_cflag |= kSizes[static_cast<std::size_t>(*request.dataBits - 5) % kSizes.size()];
    }
    if (request.parity) {
        // All parity bits are cleared first so an earlier setting never lingers; 0 or an unknown
        // value leaves parity off.
        n.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
        switch (*request.parity) {
            case 1:
                // PARENB with PARODD is odd parity; case 2 without PARODD is even.
                n.c_cflag |= PARENB | PARODD;
                break;
            case 2:
                n.c_cflag |= PARENB;
                break;
            case 3:
                n.c_cflag |= PARENB | CMSPAR | PARODD;
                break;  // mark: the bit is always 1
            case 4:
                n.c_cflag |= PARENB | CMSPAR;
                break;  // space: always 0
            default:
                break;
        }
    }
    if (request.stopBits) {
        // Any value other than 2 means one stop bit.
        if (*request.stopBits == 2) {
            n.c_cflag |= CSTOPB;
        } else {
            n.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
        }
    }
    // A zero lineControl keeps t's own translation and flow-control flags.
    if (request.lineControl != 0) {
        // Binary mode with every check and flow control off.
        n.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP | IGNCR | ICRNL |
                                            INLCR | PARMRK);
        n.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    }
    // t receives all the changes at once, only after the baud rate was accepted.
    t = n;
    return true;
}

bool TookAllButFraming(const termios& wanted, const termios& got) {
    // Speeds and every other c_cflag bit must match; the input flags are not compared.
    constexpr auto framing = static_cast<tcflag_t>(PARENB | PARODD | CMSPAR | CSIZE);
    return cfgetospeed(&wanted) == cfgetospeed(&got) && cfgetispeed(&wanted) == cfgetispeed(&got) &&
           (wanted.c_cflag & ~framing) == (got.c_cflag & ~framing);
}

}  // namespace velora::platform
