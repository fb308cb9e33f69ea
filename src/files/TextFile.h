#pragma once
// The text-file layer of the data files: the one bounded read of a user's file (regular files of
// at most MaxDataFileBytes only; the readers walk its lines with DataFileLines), lines written as
// Windows-1252 with CR LF, the run-time error codes of a failed file operation with their texts,
// the "CheckIO" message, an atomic save (a failed save leaves the old file as it was) and an
// append-only file for continuous saving.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringView>
#include "platform/AtomicSave.h"
#include "platform/GrowingFile.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

// Run-time error codes used by the file layer; IOErrorText has a text for each of them.
inline constexpr int IOFileNotFound = 2;
inline constexpr int IOPathNotFound = 3;
inline constexpr int IOTooManyFiles = 4;
inline constexpr int IOAccessDenied = 5;
inline constexpr int IOReadError = 100;
inline constexpr int IOWriteError = 101;
inline constexpr int IONotOpen = 103;
inline constexpr int IOWriteProtected = 150;
inline constexpr int IODiskNotReady = 152;
inline constexpr int IOHardwareError = 162;
inline constexpr int IOIsFolder = 170;
inline constexpr int IONotRegularFile = 171;
inline constexpr int IOFileTooBig = 172;

// Files larger than this are refused with IOFileTooBig before they are read.
inline constexpr qint64 MaxDataFileBytes = 64LL * 1024 * 1024;

// The error code for an errno value (0 gives 0; ENOSPC -> 101; EROFS -> 150; ENOENT -> 2;
// EACCES/EPERM -> 5; EISDIR -> 170; values without a code of their own 100 when reading, else
// 101), so that every code has a text.
int ErrnoToIOCode(int errnoValue, bool reading = false);
// The error code for a failed QFileDevice operation; errnoValue is errno right after the call.
// reading selects 100 or 101 for errors without an errno.
int FileErrorToIOCode(QFileDevice::FileError error, int errnoValue, bool reading);

// The error code of a problem met opening or reading a user's file.
int CodeOfProblem(platform::FileProblem problem, int errnoValue);

// The text of a code: the codes the file layer gives in Danish (2..5, 100, 101, 150, 152, 162,
// 170..172: "ingen adgang til filen", "disken er skrivebeskyttet"), the other old codes their
// old texts, and any other code right-aligned in two characters followed by ",unknown dos
// error" ("39,unknown dos error").
QString IOErrorText(int code);

// 0 gives false. Any other code shows IOErrorText(code) in the message dialog (kind "Besked",
// button "OK"), sets OperationFailed := 1 and gives true.
bool CheckIO(core::AppState& state, int code);

// CheckIO for a save: the message also says, in Danish, that nothing was saved and that a file
// of that name is as it was (a failed save never touches it).
bool CheckSave(core::AppState& state, int code);

struct TextFileRead {
    int ErrorCode = 0;   // 0, or the code of the failed open/read
    QByteArray Bytes;    // the whole file
    QDateTime Modified;  // the file's modification time
};
// Reads a whole regular file of at most MaxDataFileBytes. A folder, FIFO or device is refused
// before anything is read from it (IOIsFolder, IONotRegularFile), a larger file with IOFileTooBig.
TextFileRead ReadTextFile(const QString& path);
// The message that a file could not be read: "Filen", the path, and what is wrong ("findes
// ikke!", "er for stor ...", "er en mappe!", ...), lines broken by LF CR.
QString ReadFailureText(const QString& path, int code);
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
