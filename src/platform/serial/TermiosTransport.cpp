// open/ioctl/termios/read/write for one serial device.

#include "platform/serial/TermiosTransport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "acquisition/SerialLog.h"
#include "core/SerialState.h"
#include "platform/serial/TermiosLine.h"

namespace velora::platform {

using acquisition::lcSerial;

namespace {

// A write may wait this long for the kernel's output buffer to take the rest.
constexpr int kWriteBudgetMs = 1000;

// Why an open, or the checks after it, failed.
acquisition::OpenStatus StatusOfError(const QByteArray& path, int error) {
    using acquisition::OpenStatus;
    switch (error) {
        case ENOENT:
        case ENOTDIR: {
            // A link left behind by a device that went away: an unplugged adapter's, or a
            // simulator's that ended.
            struct stat st {};
            if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode))
                return OpenStatus::HungUp;
            return OpenStatus::Missing;
        }
        case EACCES:
        case EPERM:
            return OpenStatus::NoPermission;
        case EBUSY:
        case EWOULDBLOCK:
            return OpenStatus::Busy;
        case EIO:
        case ENXIO:
        case ENODEV:
            return OpenStatus::HungUp;
        case ENOTTY:
        case EISDIR:
            return OpenStatus::NotTerminal;
        default:
            return OpenStatus::Invalid;
    }
}

// The errors a device gives once its line is gone: a pseudo-terminal whose other end closed,
// a USB adapter pulled out.
bool LineGone(int error) {
    return error == EIO || error == ENXIO || error == ENODEV;
}

void CloseExclusive(int fd) {
    ::ioctl(fd, TIOCNXCL);  // the flag outlives our descriptor while others hold the line
    ::close(fd);
}

}  // namespace

acquisition::OpenResult TermiosTransport::Open(const QString& path) {
    acquisition::OpenResult result;
    const QByteArray native = path.toLocal8Bit();
    const int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        qCInfo(lcSerial) << "cannot open" << path << ::strerror(error);
        result.status = StatusOfError(native, error);
        return result;
    }
    termios line{};
    // Only a terminal device is a serial port; a mistyped path must never receive commands.
    // TIOCEXCL refuses other openers; root ignores it, hence the advisory lock as well.
    if (::tcgetattr(fd, &line) != 0 || ::ioctl(fd, TIOCEXCL) != 0 ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        qCInfo(lcSerial) << "cannot use" << path << ::strerror(error);
        ::close(fd);
        result.status = StatusOfError(native, error);
        return result;
    }
    MakeRawLine(line);
    if (::tcsetattr(fd, TCSANOW, &line) != 0) {
        qCWarning(lcSerial) << "cannot set up" << path << ::strerror(errno);
        CloseExclusive(fd);
        result.status = acquisition::OpenStatus::SetupFailed;
        return result;
    }
    ::tcflush(fd, TCIOFLUSH);
    result.status = acquisition::OpenStatus::Ok;
    result.transport.reset(new TermiosTransport(fd, line));
    return result;
}

TermiosTransport::TermiosTransport(int fd, const termios& line)
    : m_fd(fd), m_line(line), m_input(core::ReceiveBufferSize) {}

TermiosTransport::~TermiosTransport() {
    CloseExclusive(m_fd);
}

acquisition::LineOutcome TermiosTransport::ApplyLine(const acquisition::LineRequest& request) {
    acquisition::LineOutcome outcome;
    termios t{};
    if (::tcgetattr(m_fd, &t) != 0) {
        outcome.readOk = false;
        t = m_line;
    }
    if (!ApplyLineRequest(t, request)) {
        qCWarning(lcSerial) << "unsupported baud rate" << request.baudRate;
        outcome.writeOk = false;
        return outcome;
    }
    if (::tcsetattr(m_fd, TCSANOW, &t) != 0) {
        const int error = errno;
        termios now{};
        // A pseudo-terminal keeps 8 bits without parity: the speed and the rest are set.
        if (error != EINVAL || ::tcgetattr(m_fd, &now) != 0 || !TookAllButFraming(t, now)) {
            qCWarning(lcSerial) << "tcsetattr" << ::strerror(error);
            outcome.writeOk = false;
            return outcome;
        }
        qCDebug(lcSerial) << "the line takes no parity or character size (a pseudo-terminal)";
        t = now;
    }
    m_line = t;
    SetModemLines(request.lineControl);
    return outcome;
}

void TermiosTransport::SetModemLines(std::uint8_t lineControl) {
    if (lineControl == 0)
        return;
    int on = TIOCM_DTR;
    int off = 0;
    if (lineControl == 1) {
        on |= TIOCM_RTS;
    } else {
        off = TIOCM_RTS;
    }
    // Pseudo-terminals and some adapters have no modem lines; that is not an error here.
    const auto tolerate = [](const char* what) {
        if (errno != ENOTTY && errno != EINVAL) {
            qCWarning(lcSerial) << what << ::strerror(errno);
        }
    };
    if (::ioctl(m_fd, TIOCMBIS, &on) != 0)
        tolerate("TIOCMBIS");
    if (off != 0 && ::ioctl(m_fd, TIOCMBIC, &off) != 0)
        tolerate("TIOCMBIC");
}

std::int32_t TermiosTransport::BytesWaiting() {
    for (;;) {
        const auto space = m_input.TailSpace();
        if (space.empty())
            break;  // queue full: the rest stays in the kernel
        const ssize_t n = ::read(m_fd, space.data(), space.size());
        if (n > 0) {
            m_input.Commit(static_cast<std::int32_t>(n));
            // A short read took all the kernel held; asking again would only say so. This
            // halves the system calls of a dump, which wakes the reader for every few KB.
            if (static_cast<std::size_t>(n) < space.size())
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && LineGone(errno))
            NoteHangUp(errno);
        break;  // 0: nothing there (VMIN = VTIME = 0), or a hung-up line; EAGAIN likewise
    }
    return m_input.Size();
}

bool TermiosTransport::AwaitInput(int maxMs) {
    if (m_hungUp || m_input.Free() == 0)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, maxMs) <= 0)
        return false;
    if ((p.revents & (POLLHUP | POLLNVAL)) != 0) {
        NoteHangUp(0);
        return false;
    }
    return (p.revents & POLLIN) != 0 && (p.revents & POLLERR) == 0;
}

bool TermiosTransport::HungUp() {
    if (!m_hungUp) {
        // A hung-up line reads as an empty one (VMIN = 0); only poll tells them apart.
        pollfd p{m_fd, 0, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLNVAL)) != 0)
            NoteHangUp(0);
    }
    return m_hungUp;
}

void TermiosTransport::NoteHangUp(int error) {
    if (m_hungUp)
        return;
    m_hungUp = true;
    qCWarning(lcSerial) << "device hung up" << (error != 0 ? ::strerror(error) : "");
}

std::int32_t TermiosTransport::Read(std::span<std::uint8_t> dest) {
    if (static_cast<std::int32_t>(dest.size()) > m_input.Size())
        BytesWaiting();
    return m_input.Pop(dest);
}

acquisition::WriteOutcome TermiosTransport::Write(std::span<const std::uint8_t> bytes) {
    acquisition::WriteOutcome outcome;
    std::size_t done = 0;
    int budget = kWriteBudgetMs;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            outcome.ok = false;
            outcome.errorCode = errno;
            if (LineGone(errno))
                NoteHangUp(errno);
            break;
        }
        // The kernel's output buffer is full: wait for room, within the budget.
        if (budget <= 0)
            break;
        pollfd p{m_fd, POLLOUT, 0};
        const int step = std::min(budget, 50);
        ::poll(&p, 1, step);
        budget -= step;
    }
    outcome.written = static_cast<std::int32_t>(done);
    return outcome;
}

}  // namespace velora::platform
