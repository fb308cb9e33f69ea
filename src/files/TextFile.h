#pragma once
// The text-file layer of the data files: the bounded read and the error codes (from core/text;
// the readers walk a file's lines with DataFileLines), lines written as Windows-1252 with CR LF,
// the "CheckIO" message, an atomic save (a failed save leaves the old file as it was) and an
// append-only file for continuous saving.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringView>
#include "core/text/FileRead.h"
#include "platform/AtomicSave.h"
#include "platform/GrowingFile.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

// The read half and the error codes live in core/text; the file layer speaks of them as its own.
using core::text::CodeOfProblem;
using core::text::ErrnoToIOCode;
using core::text::FileErrorToIOCode;
using core::text::IOAccessDenied;
using core::text::IODiskNotReady;
using core::text::IOErrorText;
using core::text::IOFileNotFound;
using core::text::IOFileTooBig;
using core::text::IOHardwareError;
using core::text::IOIsFolder;
using core::text::IONotOpen;
using core::text::IONotRegularFile;
using core::text::IOPathNotFound;
using core::text::IOReadError;
using core::text::IOTooManyFiles;
using core::text::IOWriteError;
using core::text::IOWriteProtected;
using core::text::MaxDataFileBytes;
using core::text::ReadFailureText;
using core::text::ReadTextFile;
using core::text::TextFileRead;

// 0 gives false. Any other code shows IOErrorText(code) in the message dialog (kind "Besked",
// button "OK"), sets OperationFailed := 1 and gives true.
bool CheckIO(core::AppState& state, int code);

// CheckIO for a save: the message also says, in Danish, that nothing was saved and that a file
// of that name is as it was (a failed save never touches it).
bool CheckSave(core::AppState& state, int code);

// Collects lines as Windows-1252 bytes, each ended by CR LF.
class LineWriter {
  public:
    void Add(QStringView line);
    // ASCII text that needs no conversion (numbers, separators), appended as it is.
    void AddAscii(QByteArrayView line);
    QByteArray& Bytes() { return m_bytes; }
    const QByteArray& Bytes() const { return m_bytes; }

  private:
    QByteArray m_bytes;
};

// Saves bytes to path: they go to a new file beside it, which replaces the old file only when
// every write, the sync to the disk and the close succeeded. Returns 0 or the error code (a full
// disk gives IOWriteError); on failure the old file is byte for byte as it was and the new one is
// gone. A target that is a folder, FIFO or device is refused (IOIsFolder, IONotRegularFile) and
// left as it is; a symlink to a file is written through, so the link stays.
// The bytes are written in blocks of blockSize (the WAVE file uses 2048). Tests pass a fault to
// make a step fail as a full disk would.
int SaveFileAtomically(const QString& path, QByteArrayView bytes, qsizetype blockSize = 65536,
                       const platform::SaveFault& fault = {});

// The file of a continuous save: created with its header lines, then one line appended per
// call, each handed to the system at once. Until its first line is on the disk the file is kept
// under a new name beside the target, so a run that dies or fails before then leaves the old
// file as it was. The first error is kept and every later call does nothing and returns it.
class AppendFile {
  public:
    // Creates the file with the header bytes; returns 0 or the error code.
    int Create(const QString& path, QByteArrayView header);
    // Appends one line (Windows-1252, CR LF); with syncEachLine it is also synced to the disk
    // (for long intervals, where a lost line is a long wait to measure again). Returns 0 or the
    // first error's code.
    int AppendLine(QStringView line, bool syncEachLine = false);
    // Syncs and closes the file; returns the first error's code (a failed close counts).
    int Close();
    int FirstError() const { return m_error; }
    bool IsOpen() const { return m_file.IsOpen(); }
    const QString& Path() const { return m_path; }

  private:
    int Fail(const platform::SaveOutcome& outcome);
    platform::GrowingFile m_file;
    QString m_path;
    int m_error = 0;
};

}  // namespace velora::files
