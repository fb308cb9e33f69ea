/*
 * Maps the ways a file operation can fail onto one set of numeric codes and turns those codes into
 * messages for the user. ReadTextFile gets the bytes from the platform layer, and CodeOfProblem
 * turns the platform's problem and errno into a code. ReadFailureText then builds the message,
 * using IOErrorText's table for codes without wording of their own. FileErrorToIOCode serves
 * callers that went through QFileDevice. Both it and CodeOfProblem defer to ErrnoToIOCode whenever
 * errno is set, so the same system error gives the same code on every path.
 */
#include "core/text/FileRead.h"

#include <cerrno>

#include "core/IntegerText.h"

namespace velora::core::text {

namespace {

// A code with its text, kept as UTF-8 bytes that IOErrorText decodes with fromUtf8.
struct CodeText {
    int Code;
    const char* Text;
};

// The codes ErrnoToIOCode gives, which a user meets, are Danish; the others are never given.
constexpr CodeText kTexts[] = {
    {IOFileNotFound, "filen findes ikke"},
    {IOPathNotFound, "mappen findes ikke"},
    {IOTooManyFiles, "for mange åbne filer"},
    {IOAccessDenied, "ingen adgang til filen"},
    {100, "læsefejl på disken"},
    {101, "skrivefejl (disken kan være fuld)"},
    {102, "file not assigned"},
    {103, "file not open"},
    {104, "file not open for input"},
    {105, "file not open for output"},
    {106, "invalid numeric format"},
    {150, "disken er skrivebeskyttet"},
    {151, "unknown unit"},
    {152, "drevet er ikke klar"},
    {153, "unknown command"},
    {154, "CRC error in data"},
    {155, "bad drive request structure length"},
    {156, "disk seek error"},
    {157, "unknown medie"},
    {158, "sektor not found"},
    {159, "printer out of paper"},
    {160, "write error"},
    {161, "read error"},
    {162, "ind- og udlæsningsfejl på disken"},
    {IOIsFolder, "navnet er en mappe"},
    {IONotRegularFile, "ikke en almindelig fil"},
    {IOFileTooBig, "filen er for stor"},
};

}  // namespace

int CodeOfProblem(platform::FileProblem problem, int errnoValue) {
    switch (problem) {
        case platform::FileProblem::None:
            return 0;
        case platform::FileProblem::Folder:
            return IOIsFolder;
        case platform::FileProblem::NotRegular:
            return IONotRegularFile;
        case platform::FileProblem::TooBig:
            return IOFileTooBig;
        // Any other problem counts as a failed read: its errno is mapped with reading set. An
        // errno of 0, which ErrnoToIOCode turns into 0 (success), becomes IOReadError, so the read
        // is still reported as failed.
        default: {
            const int code = ErrnoToIOCode(errnoValue, true);
            return code != 0 ? code : IOReadError;
        }
    }
}

// Only errno 0 gives 0, so callers can treat 0 as success. ENOSPC gives 101 whether reading or
// not, while an errno not listed here gives 100 when reading and 101 otherwise.
int ErrnoToIOCode(int errnoValue, bool reading) {
    switch (errnoValue) {
        case 0:
            return 0;
        case ENOENT:
            return IOFileNotFound;
        case ENOTDIR:
            return IOPathNotFound;
        case EMFILE:
        case ENFILE:
            return IOTooManyFiles;
        case EACCES:
        case EPERM:
            return IOAccessDenied;
        case EISDIR:
            return IOIsFolder;
        case EROFS:
            return IOWriteProtected;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return IOWriteError;
        case EIO:
            return IOHardwareError;
        case ENXIO:
        case ENODEV:
            return IODiskNotReady;
        default:
            return reading ? IOReadError : IOWriteError;
    }
}

int FileErrorToIOCode(QFileDevice::FileError error, int errnoValue, bool reading) {
    if (error == QFileDevice::NoError && errnoValue == 0)
        return 0;
    // A nonzero errno wins over Qt's error kind, even when Qt reports NoError.
    if (errnoValue != 0)
        return ErrnoToIOCode(errnoValue, reading);
    switch (error) {
        case QFileDevice::ReadError:
            return IOReadError;
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return IOWriteError;
        case QFileDevice::PermissionsError:
            // Permission errors give 5, the value of IOAccessDenied; a failed open gives 2
            // (IOFileNotFound) when reading and 5 otherwise.
            return 5;
        case QFileDevice::OpenError:
            return reading ? 2 : 5;
        default:
            return reading ? IOReadError : IOWriteError;
    }
}

QString IOErrorText(int code) {
    for (const CodeText& t : kTexts) {
        if (t.Code == code)
            return QString::fromUtf8(t.Text);
    }
    // A code without an entry is padded on the left to two characters and never cut: 7 gives "
    // 7,unknown dos error", 1234 gives "1234,unknown dos error".
    return core::IntegerText(code).rightJustified(2, u' ') + QStringLiteral(",unknown dos error");
}

TextFileRead ReadTextFile(const QString& path) {
    TextFileRead result;
    platform::FileBytes file = platform::ReadRegularFile(path, MaxDataFileBytes);
    result.ErrorCode = CodeOfProblem(file.Problem, file.Errno);
    // Bytes and Modified are filled only on success, so after a failed read they stay empty and
    // null.
    if (result.ErrorCode == 0) {
        result.Bytes = std::move(file.Bytes);
        result.Modified = file.Modified;
    }
    return result;
}

QString ReadFailureText(const QString& path, int code) {
    QString what;
    switch (code) {
        case IOFileNotFound:
        case IOPathNotFound:
            what = QStringLiteral("findes ikke!");
            break;
        case IOFileTooBig:
            // The limit is shown in whole megabytes: 64 * 1024 * 1024 / (1024 * 1024) gives "over
            // 64 MB".
            what = QStringLiteral("er for stor (over ") +
                   core::IntegerText(MaxDataFileBytes / (1024 * 1024)) +
                   QStringLiteral(" MB) og hentes ikke!");
            break;
        case IOIsFolder:
            what = QStringLiteral("er en mappe, ikke en fil!");
            break;
        case IONotRegularFile:
            what = QStringLiteral("er ikke en almindelig fil og hentes ikke!");
            break;
        case IOAccessDenied:
            what = QStringLiteral("kan ikke læses: ingen adgang!");
            break;
        default:
            what = QStringLiteral("kan ikke læses (") + IOErrorText(code) + QStringLiteral(")!");
            break;
    }
    return QStringLiteral("Filen\n\r") + path + QStringLiteral("\n\r") + what;
}

}  // namespace velora::core::text
