// posix_openpt and friends.

#include "sim/PtyPair.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace velora::sim {

// Only checks that posix_openpt succeeds; the master is closed at once, never granted or unlocked,
// so no slave device is left behind.
bool PtyPair::Available() {
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::optional<PtyPair> PtyPair::Create() {
    // O_NONBLOCK is set only on the master, so the simulator's reads return at once when the
    // program has sent nothing.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0)
        return std::nullopt;
    char name[128];
    // grantpt and unlockpt must succeed before the slave path can be opened; on any failure the
    // master is closed so no descriptor leaks.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return std::nullopt;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (slave < 0 || ::tcgetattr(slave, &t) != 0) {
        if (slave >= 0)
            ::close(slave);
        ::close(master);
        return std::nullopt;
    }
    // Raw mode turns off echo and line editing. CLOCAL makes the slave ignore modem lines, and
    // CREAD turns on its receiver.
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    ::tcsetattr(slave, TCSANOW, &t);
    return PtyPair(master, slave, QString::fromLocal8Bit(name));
}

PtyPair::PtyPair(int master, int slave, QString path)
    : m_master(master), m_slave(slave), m_slavePath(std::move(path)) {}

// The moved-from pair gets -1 in both descriptors, so its destructor and HangUp close nothing.
PtyPair::PtyPair(PtyPair&& other) noexcept
    : m_master(std::exchange(other.m_master, -1)),
      m_slave(std::exchange(other.m_slave, -1)),
      m_slavePath(std::move(other.m_slavePath)) {}

PtyPair& PtyPair::operator=(PtyPair&& other) noexcept {
    if (this != &other) {
        // The descriptors this pair already holds are closed before it takes the other's.
        HangUp();
        m_master = std::exchange(other.m_master, -1);
        m_slave = std::exchange(other.m_slave, -1);
        m_slavePath = std::move(other.m_slavePath);
    }
    return *this;
}

PtyPair::~PtyPair() {
    HangUp();
}

std::optional<termios> PtyPair::SlaveSettings() const {
    termios t{};
    if (m_slave < 0 || ::tcgetattr(m_slave, &t) != 0)
        return std::nullopt;
    return t;
}

// The slave is closed before the master. Each descriptor is set to -1 as it closes, so a second
// call does nothing.
void PtyPair::HangUp() {
    if (m_slave >= 0)
        ::close(std::exchange(m_slave, -1));
    if (m_master >= 0)
        ::close(std::exchange(m_master, -1));
}

}  // namespace velora::sim
