/*
 * Reads the simulator's files through the platform's regular-file reader and keeps reply files
 * inside a folder. ReadSimFile turns each problem the reader reports into a short reason text for
 * the caller's error. FileInsideFolder resolves the folder and the name to canonical paths before
 * it compares them.
 */
#include "sim/SimFiles.h"

#include <QDir>
#include <QFileInfo>

#include "platform/RegularFile.h"

namespace velora::sim {

std::optional<QByteArray> ReadSimFile(const QString& path, QString& error) {
    platform::FileBytes file = platform::ReadRegularFile(path, MaxSimFileBytes);
    switch (file.Problem) {
        case platform::FileProblem::None:
            return std::move(file.Bytes);
        case platform::FileProblem::NotFound:
            error = QStringLiteral("no such file");
            break;
        case platform::FileProblem::Folder:
            error = QStringLiteral("a folder, not a file");
            break;
        case platform::FileProblem::NotRegular:
            error = QStringLiteral("not a regular file");
            break;
        case platform::FileProblem::TooBig:
            // The text matches MaxSimFileBytes, which is 1 << 20 bytes.
            error = QStringLiteral("larger than 1 MiB");
            break;
        default:
            error = QStringLiteral("cannot be read");
            break;
    }
    return std::nullopt;
}

QString FileInsideFolder(const QString& folder, const QString& name) {
    // canonicalFilePath is empty for a path that does not exist, so a missing folder or file also
    // yields an empty text.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(QDir(folder).filePath(name)).canonicalFilePath();
    // The added '/' keeps "/a/bc" from passing as inside "/a/b", and it makes a name that resolves
    // to the folder itself fail.
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
        return QString();
    return file;
}

}  // namespace velora::sim
