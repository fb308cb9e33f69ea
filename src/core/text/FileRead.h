#pragma once
// The one bounded read of a user's file (regular files of at most MaxDataFileBytes only), and the
// run-time error codes of a failed file operation with their texts. Below every subsystem: the
// data files, the list files and the titration lists read through it.

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include "platform/RegularFile.h"

namespace velora::core::text {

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
}  // namespace velora::core::text
