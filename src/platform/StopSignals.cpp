/*
 * Turns SIGINT and SIGTERM into a polled flag: the constructor blocks both and opens a
 * non-blocking signalfd for them, Requested drains what is queued, and the destructor closes it
 * and restores the old mask.
 */
#include "platform/StopSignals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace velora::platform {

namespace {

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t set = StopSet();
    sigprocmask(SIG_BLOCK, &set, &m_previousMask);
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

StopSignals::~StopSignals() {
    if (m_fd >= 0)
        close(m_fd);
    sigprocmask(SIG_SETMASK, &m_previousMask, nullptr);
}

bool StopSignals::Requested() {
    if (m_seen || m_fd < 0)
        return m_seen;
    signalfd_siginfo info;
    // Reads until the descriptor is empty, so several queued signals count as one request.
    while (read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        m_seen = true;
    return m_seen;
}

}  // namespace velora::platform
