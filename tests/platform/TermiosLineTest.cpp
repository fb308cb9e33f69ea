/*
 * Checks the termios helpers on plain structs, with no device behind them. MakeRawLine must give
 * raw, non-blocking settings. ApplyLineRequest must map data bits, parity, stop bits and baud rate
 * onto the flags. TookAllButFraming compares a requested line with the one a device returned. Each
 * case starts from RawLine, so results depend only on the request applied to a known base.
 */
#include <gtest/gtest.h>

#include "platform/serial/TermiosLine.h"

namespace velora::platform {
namespace {

using acquisition::LineRequest;

// Zero-initialised first, so any field MakeRawLine leaves alone is 0.
termios RawLine() {
    termios t{};
    MakeRawLine(t);
    return t;
}

TEST(TermiosLine, RawLineReadsAtOnceWithoutFlowControl) {
    const termios t = RawLine();
    // In non-canonical mode, VMIN and VTIME of 0 make read return at once with whatever has
    // arrived.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(t.c_cflag & (CRTSCTS | HUPCL), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

TEST(TermiosLine, FramesAsRequested) {
    struct Case {
        const char* name;
        // An empty optional means "keep what the line has", as tested after the loop.
        std::optional<std::uint8_t> dataBits, parity, stopBits;
        tcflag_t size, parityFlags, stop;
    };
    const tcflag_t kParity = PARENB | PARODD | CMSPAR;
    // The table gives the parity codes: 0 none, 1 odd, 2 even, 3 mark (PARENB|PARODD|CMSPAR), 4
    // space (PARENB|CMSPAR).
    const std::vector<Case> cases = {
        {"8N1", 8, 0, 1, CS8, 0, 0},
        {"7E1", 7, 2, 1, CS7, PARENB, 0},
        {"7O2", 7, 1, 2, CS7, PARENB | PARODD, CSTOPB},
        {"mark", 8, 3, 1, CS8, PARENB | PARODD | CMSPAR, 0},
        {"space", 8, 4, 1, CS8, PARENB | CMSPAR, 0},
        {"5 data bits", 5, 0, 1, CS5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        termios t = RawLine();
        LineRequest r;
        r.dataBits = c.dataBits;
        r.parity = c.parity;
        r.stopBits = c.stopBits;
        ASSERT_TRUE(ApplyLineRequest(t, r));
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ(t.c_cflag & kParity, c.parityFlags);
        EXPECT_EQ(t.c_cflag & CSTOPB, c.stop);
        EXPECT_EQ(t.c_iflag & INPCK, 0u);  // parity is sent, never checked
    }

    // Empty fields keep what the line had.
    termios t = RawLine();
    LineRequest odd;
    odd.dataBits = 7;
    odd.parity = 1;
    odd.stopBits = 2;
    ASSERT_TRUE(ApplyLineRequest(t, odd));
    // The empty request must leave the 7O2 framing set just before.
    ASSERT_TRUE(ApplyLineRequest(t, LineRequest{}));
    EXPECT_EQ(t.c_cflag & (CSIZE | kParity | CSTOPB),
              static_cast<tcflag_t>(CS7 | PARENB | PARODD | CSTOPB));
}

// What a pseudo-terminal gives back for a request of parity and 7 bits: everything but those.
TEST(TermiosLine, ALineWithoutParityOrCharacterSizeTookTheRest) {
    termios wanted = RawLine();
    LineRequest r;
    r.baudRate = 1200;
    r.dataBits = 7;
    r.parity = 1;
    r.stopBits = 2;
    ASSERT_TRUE(ApplyLineRequest(wanted, r));
    // Mimics the returned line: character size and parity enable cleared, CS8 forced; speed and
    // stop bits kept.
    termios pty = wanted;
    pty.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    pty.c_cflag |= CS8;
    EXPECT_TRUE(TookAllButFraming(wanted, pty));
    EXPECT_TRUE(TookAllButFraming(wanted, wanted));
    termios slower = pty;
    // A changed speed or a lost stop bit must count as not taken.
    cfsetospeed(&slower, B300);
    EXPECT_FALSE(TookAllButFraming(wanted, slower));
    termios oneStop = pty;
    oneStop.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
    EXPECT_FALSE(TookAllButFraming(wanted, oneStop));
}

TEST(TermiosLine, EveryBaudFrom300To115200AndNoOther) {
    // The eleven accepted rates and their constants; input and output speed are both set.
    const std::vector<std::pair<std::int32_t, speed_t>> bauds = {
        {300, B300},     {600, B600},     {1200, B1200},    {1800, B1800},
        {2400, B2400},   {4800, B4800},   {9600, B9600},    {19200, B19200},
        {38400, B38400}, {57600, B57600}, {115200, B115200}};
    for (const auto& [rate, constant] : bauds) {
        SCOPED_TRACE(rate);
        termios t = RawLine();
        LineRequest r;
        r.baudRate = rate;
        ASSERT_TRUE(ApplyLineRequest(t, r));
        EXPECT_EQ(cfgetispeed(&t), constant);
        EXPECT_EQ(cfgetospeed(&t), constant);
    }
    // Zero, negative and unlisted rates are refused. Parity 2 is in the request too, and the
    // unchanged c_cflag shows nothing of a refused request is applied.
    for (const std::int32_t rate : {0, 110, 14400, 230400, -9600}) {
        SCOPED_TRACE(rate);
        termios t = RawLine();
        const termios before = t;
        LineRequest r;
        r.baudRate = rate;
        r.parity = 2;
        EXPECT_FALSE(ApplyLineRequest(t, r));
        EXPECT_EQ(t.c_cflag, before.c_cflag);
    }
}

}  // namespace
}  // namespace velora::platform
