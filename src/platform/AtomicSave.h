#pragma once
// Replacing a file so that a failure leaves the old one exactly as it was. The bytes go to a new
// file beside the target; every write, the sync to the disk and the close are checked, and only
// then is the new file renamed over the old one. A full disk, a quota or an I/O error at any step
// removes the new file and reports errno: nothing is renamed.
//
// Header-only for the same reason as RegularFile.h: the logic library calls it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>

#include "platform/RegularFile.h"

namespace velora::platform {

// The steps of a save, in order; a test may make any of them fail.
enum class SaveStep { Create, Write, Sync, Close, Rename };

// Asked before each step (for Write before each block, with its index): an errno makes that step
// fail as the system would, 0 lets it run.
using SaveFault = std::function<int(SaveStep step, qsizetype block)>;

struct SaveOutcome {
    FileProblem Problem = FileProblem::None;  // Folder or NotRegular: the target was left alone
    int Errno = 0;                            // the failed step's errno; 0 with no problem: saved
    SaveStep Step = SaveStep::Create;         // the step that failed
    bool Ok() const { return Problem == FileProblem::None && Errno == 0; }
};

namespace detail {

// The process's umask, read without changing it (umask() would, for a moment, for every thread).
inline mode_t CurrentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        const qsizetype at = text.indexOf("Umask:");
        if (at >= 0) {
            const qsizetype end = text.indexOf('\n', at);
            bool ok = false;
            const uint mask =
                text.mid(at + 6, end < 0 ? -1 : end - at - 6).trimmed().toUInt(&ok, 8);
            if (ok)
                return static_cast<mode_t>(mask & 0777);
        }
    }
    return 022;
}

inline int WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, static_cast<size_t>(size));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (put == 0)
            return ENOSPC;
        data += put;
        size -= put;
    }
    return 0;
}

// Creates a new file beside target (absolute) for writing, named "." + its name + a random
// suffix; sets temporary to its name. It gets the target's permission bits, or 0666 less the
// umask for a new target. The descriptor, or -1 with errno.
inline int CreateBeside(const QFileInfo& target, QByteArray& temporary) {
    temporary = QFile::encodeName(target.absolutePath()) + "/." +
                QFile::encodeName(target.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        temporary.clear();
        return -1;
    }
    struct stat old {};
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    ::fchmod(fd, ::stat(finalName.constData(), &old) == 0
                     ? static_cast<mode_t>(old.st_mode & 07777)
                     : static_cast<mode_t>(0666 & ~CurrentUmask()));
    return fd;
}

inline void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace detail

// Saves bytes to path in blocks of blockSize. A symlink to a file is written through (the link
// stays); an existing folder, FIFO, device or socket is refused and left alone. An existing file
// keeps its permission bits; a new one gets 0666 less the umask.
inline SaveOutcome SaveAtomically(const QString& path, QByteArrayView bytes, qsizetype blockSize,
                                  const SaveFault& fault = {}) {
    SaveOutcome out;
    const SaveTarget target = ResolveSaveTarget(path);
    if (target.Problem != FileProblem::None) {
        out.Problem = target.Problem;
        return out;
    }
    if (blockSize <= 0)
        blockSize = std::max<qsizetype>(bytes.size(), 1);
    const QFileInfo info(target.Path);
    const QByteArray finalName = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    QByteArray temporary;

    const auto fail = [&](SaveStep step, int e) {
        out.Step = step;
        out.Errno = e != 0 ? e : EIO;
        return out;
    };
    const auto injected = [&](SaveStep step, qsizetype block) {
        return fault ? fault(step, block) : 0;
    };

    if (const int e = injected(SaveStep::Create, 0); e != 0)
        return fail(SaveStep::Create, e);
    const int fd = detail::CreateBeside(info, temporary);
    if (fd < 0)
        return fail(SaveStep::Create, errno);

    const auto abandon = [&](SaveStep step, int e, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporary.constData());
        return fail(step, e);
    };
    qsizetype block = 0;
    for (qsizetype at = 0; at < bytes.size(); at += blockSize, ++block) {
        const qsizetype n = std::min(blockSize, bytes.size() - at);
        int e = injected(SaveStep::Write, block);
        if (e == 0)
            e = detail::WriteAll(fd, bytes.data() + at, n);
        if (e != 0)
            return abandon(SaveStep::Write, e, true);
    }
    int e = injected(SaveStep::Sync, 0);
    // A file system that cannot sync (EINVAL) has nothing more to write.
    if (e == 0 && ::fdatasync(fd) != 0 && errno != EINVAL)
        e = errno;
    if (e != 0)
        return abandon(SaveStep::Sync, e, true);
    e = injected(SaveStep::Close, 0);
    if (e != 0)
        return abandon(SaveStep::Close, e, true);
    // Linux closes the descriptor even when close() reports an error; EINTR loses nothing.
    if (::close(fd) != 0 && errno != EINTR)
        return abandon(SaveStep::Close, errno, false);
    e = injected(SaveStep::Rename, 0);
    if (e == 0 && ::rename(temporary.constData(), finalName.constData()) != 0)
        e = errno;
    if (e != 0)
        return abandon(SaveStep::Rename, e, false);
    detail::SyncFolder(folder);
    return out;
}

}  // namespace velora::platform
