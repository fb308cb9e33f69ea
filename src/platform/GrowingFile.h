#pragma once
// A file written while a run measures: a header, then one row at a time. It is written under a
// new name beside the target and takes the target's name only once its first row is on the disk,
// so a run that dies or meets a full disk before that leaves the old file as it was. Each row
// goes to the kernel at once (no buffer in the process: a killed program loses no row written).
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

#include "platform/AtomicSave.h"

namespace velora::platform {

class GrowingFile {
  public:
    GrowingFile() = default;
    ~GrowingFile() { Discard(); }
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Starts the file with its header: 0, or the problem (Folder, NotRegular for a FIFO or
    // socket) or errno. A device (/dev/null) is written as it is.
    SaveOutcome Create(const QString& path, QByteArrayView header) {
        Discard();
        SaveOutcome out;
        const SaveTarget target = ResolveSaveTarget(path);
        if (target.WouldBlock || target.Problem == FileProblem::Folder) {
            out.Problem = target.Problem;
            return out;
        }
        const QFileInfo info(target.Path);
        m_final = QFile::encodeName(info.absoluteFilePath());
        if (target.Problem == FileProblem::NotRegular) {
            m_fd = ::open(m_final.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            m_swapped = true;
        } else {
            m_fd = detail::CreateBeside(info, m_temporary);
        }
        if (m_fd < 0)
            return Failed(out, SaveStep::Create, errno);
        if (const int e = detail::WriteAll(m_fd, header.data(), header.size()); e != 0)
            return Failed(out, SaveStep::Write, e);
        m_size = header.size();
        return out;
    }

    // Appends bytes. The first append after the header is synced and then renamed over the
    // target; with sync every later one is synced too.
    SaveOutcome Append(QByteArrayView bytes, bool sync) {
        SaveOutcome out;
        if (m_fd < 0)
            return Failed(out, SaveStep::Write, EBADF);
        // A file removed under the run (its folder deleted, a stick's file erased) would take
        // the rows without a word and lose them all: that is a failed write.
        struct stat st {};
        if (::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 0)
            return Failed(out, SaveStep::Write, ENOENT);
        if (const int e = detail::WriteAll(m_fd, bytes.data(), bytes.size()); e != 0) {
            // A row cut by a full disk is taken back, so the file ends with whole rows.
            if (m_swapped && ::ftruncate(m_fd, static_cast<off_t>(m_size)) == 0)
                ::fdatasync(m_fd);
            return Failed(out, SaveStep::Write, e);
        }
        m_size += bytes.size();
        if (!m_swapped)
            return SwapIn(out);
        if (sync && ::fdatasync(m_fd) != 0 && errno != EINVAL)
            return Failed(out, SaveStep::Sync, errno);
        return out;
    }

    // Syncs and closes; a file that got no row yet replaces the target now.
    SaveOutcome Close() {
        SaveOutcome out;
        if (m_fd < 0)
            return out;
        if (!m_swapped) {
            out = SwapIn(out);
            if (!out.Ok())
                return out;
        } else if (::fdatasync(m_fd) != 0 && errno != EINVAL) {
            return Failed(out, SaveStep::Sync, errno);
        }
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0 && errno != EINTR)
            return Failed(out, SaveStep::Close, errno);
        return out;
    }

    bool IsOpen() const { return m_fd >= 0; }

  private:
    SaveOutcome SwapIn(SaveOutcome& out) {
        if (::fdatasync(m_fd) != 0 && errno != EINVAL)
            return Failed(out, SaveStep::Sync, errno);
        if (::rename(m_temporary.constData(), m_final.constData()) != 0)
            return Failed(out, SaveStep::Rename, errno);
        m_swapped = true;
        m_temporary.clear();
        const int slash = static_cast<int>(m_final.lastIndexOf('/'));
        detail::SyncFolder(m_final.left(slash > 0 ? slash : 1));
        return out;
    }
    // Records the failed step, closes the file and removes it unless it replaced the target.
    SaveOutcome Failed(SaveOutcome& out, SaveStep step, int e) {
        out.Step = step;
        out.Errno = e != 0 ? e : EIO;
        Discard();
        return out;
    }
    void Discard() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (!m_swapped && !m_temporary.isEmpty())
            ::unlink(m_temporary.constData());
        m_temporary.clear();
        m_swapped = false;
    }

    int m_fd = -1;
    qint64 m_size = 0;  // the bytes written so far: header and whole rows
    bool m_swapped = false;
    QByteArray m_temporary;  // the new file's name until it replaced the target
    QByteArray m_final;
};

}  // namespace velora::platform
