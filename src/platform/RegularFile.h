#pragma once
// Opening a user's file without trusting its name. Only a regular file is read: a FIFO would
// block the open forever and a device such as /dev/zero never ends. The kind is checked before
// the open and again on the open descriptor (the name may be swapped in between), and never more
// than the caller's cap is read, however large the file claims or grows to be.
//
// Header-only so that the logic library, which must not depend on the platform library, can
// call it; the system calls still live here and nowhere else.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>

namespace velora::platform {

enum class FileProblem {
    None,
    NotFound,      // no such file (or a folder on the way is missing)
    Folder,        // the name is a folder
    NotRegular,    // a FIFO, a device, a socket
    NoPermission,  // the file or a folder on the way may not be read
    TooBig,        // more bytes than the cap
    Unreadable,    // any other failure (a symlink loop, an I/O error)
};

struct FileBytes {
    FileProblem Problem = FileProblem::None;
    int Errno = 0;  // errno of the failed call, 0 when the problem has none
    QByteArray Bytes;
    QDateTime Modified;
};

inline FileProblem ProblemOfErrno(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            return FileProblem::NotFound;
        case EACCES:
        case EPERM:
            return FileProblem::NoPermission;
        case EISDIR:
            return FileProblem::Folder;
        case EFBIG:
        case EOVERFLOW:
            return FileProblem::TooBig;
        default:
            return FileProblem::Unreadable;
    }
}

inline FileProblem ProblemOfMode(mode_t mode) {
    if (S_ISDIR(mode))
        return FileProblem::Folder;
    return S_ISREG(mode) ? FileProblem::None : FileProblem::NotRegular;
}

namespace detail {

inline FileBytes Failed(FileProblem problem, int e = 0) {
    FileBytes r;
    r.Problem = problem;
    r.Errno = e;
    return r;
}

inline QDateTime ModifiedOf(const struct stat& st) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

// Reads at most limit bytes from fd into bytes (sized first by the file's size, which may be
// wrong for a growing file); returns 0 or errno.
inline int ReadUpTo(int fd, qint64 expected, qint64 limit, QByteArray& bytes) {
    constexpr qint64 kStep = 1 << 20;
    bytes.resize(static_cast<qsizetype>(std::min(expected + 1, limit)));
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used >= limit)
                break;
            bytes.resize(static_cast<qsizetype>(std::min(used + kStep, limit)));
        }
        const ssize_t got =
            ::read(fd, bytes.data() + used, static_cast<size_t>(bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        used += got;
    }
    bytes.truncate(static_cast<qsizetype>(used));
    return 0;
}

}  // namespace detail

// The bytes of a regular file of at most maxBytes bytes, or the problem that stopped the read.
inline FileBytes ReadRegularFile(const QString& path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return detail::Failed(FileProblem::NotFound);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return detail::Failed(ProblemOfErrno(errno), errno);
    if (const FileProblem p = ProblemOfMode(st.st_mode); p != FileProblem::None)
        return detail::Failed(p);
    if (st.st_size > maxBytes)
        return detail::Failed(FileProblem::TooBig);
    // O_NONBLOCK: should the name have become a FIFO since the stat, the open returns at once.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return detail::Failed(ProblemOfErrno(errno), errno);
    FileBytes r;
    if (::fstat(fd, &st) != 0) {
        r = detail::Failed(ProblemOfErrno(errno), errno);
    } else if (const FileProblem p = ProblemOfMode(st.st_mode); p != FileProblem::None) {
        r = detail::Failed(p);
    } else if (st.st_size > maxBytes) {
        r = detail::Failed(FileProblem::TooBig);
    } else if (const int e = detail::ReadUpTo(fd, st.st_size, maxBytes + 1, r.Bytes); e != 0) {
        r = detail::Failed(ProblemOfErrno(e) == FileProblem::TooBig ? FileProblem::TooBig
                                                                    : FileProblem::Unreadable,
                           e);
    } else if (r.Bytes.size() > maxBytes) {
        r = detail::Failed(FileProblem::TooBig);
    } else {
        r.Modified = detail::ModifiedOf(st);
    }
    ::close(fd);
    return r;
}

struct SaveTarget {
    FileProblem Problem = FileProblem::None;  // Folder or NotRegular: do not replace it
    bool WouldBlock = false;                  // a FIFO or socket: opening it waits for a peer
    QString Path;                             // where to write: a symlink's target
};

// Where a save to path must write. A symlink to a regular file is written through, so the link
// stays a link; an existing folder, FIFO, device or socket is refused and left alone. A missing
// file (or a link to one) is no problem: the save creates it.
inline SaveTarget ResolveSaveTarget(const QString& path) {
    SaveTarget t;
    t.Path = path;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return t;
    t.Problem = ProblemOfMode(st.st_mode);
    t.WouldBlock = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
    if (t.Problem == FileProblem::None) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            t.Path = canonical;
    }
    return t;
}

// A regular file opened for reads at chosen offsets: a WAVE file is read by its chunks and the
// frames that are kept, never whole. The same checks as ReadRegularFile, without the size cap.
class RegularFileReader {
  public:
    explicit RegularFileReader(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        if (name.isEmpty()) {
            m_problem = FileProblem::NotFound;
            return;
        }
        struct stat st {};
        if (::stat(name.constData(), &st) != 0) {
            Fail(ProblemOfErrno(errno), errno);
            return;
        }
        if (const FileProblem p = ProblemOfMode(st.st_mode); p != FileProblem::None) {
            m_problem = p;
            return;
        }
        do {
            m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        } while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0) {
            Fail(ProblemOfErrno(errno), errno);
            return;
        }
        if (::fstat(m_fd, &st) != 0) {
            Fail(ProblemOfErrno(errno), errno);
        } else if (const FileProblem p = ProblemOfMode(st.st_mode); p != FileProblem::None) {
            Fail(p, 0);
        } else {
            m_size = st.st_size;
            m_modified = detail::ModifiedOf(st);
        }
    }
    ~RegularFileReader() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    FileProblem Problem() const { return m_problem; }
    int Errno() const { return m_errno; }
    qint64 Size() const { return m_size; }
    QDateTime Modified() const { return m_modified; }

    // Up to count bytes from offset; the number read (short at the end of the file), or -1.
    qint64 ReadAt(qint64 offset, char* into, qint64 count) const {
        if (m_fd < 0 || offset < 0 || count < 0)
            return -1;
        qint64 used = 0;
        while (used < count) {
            const ssize_t got = ::pread(m_fd, into + used, static_cast<size_t>(count - used),
                                        static_cast<off_t>(offset + used));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            if (got == 0)
                break;
            used += got;
        }
        return used;
    }

  private:
    void Fail(FileProblem problem, int e) {
        m_problem = problem;
        m_errno = e;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
    FileProblem m_problem = FileProblem::None;
    int m_errno = 0;
    qint64 m_size = 0;
    QDateTime m_modified;
};

}  // namespace velora::platform
