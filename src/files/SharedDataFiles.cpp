#include "files/SharedDataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velora::files {

QString FindShippedFile(const QString& relativePath) {
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QStringList roots = {
        exeDir + QStringLiteral("/../share/velora"),
        exeDir + QStringLiteral("/../../data"),  // build/src/velora in a source checkout
        qEnvironmentVariable("VELORA_SOURCE_DIR") + QStringLiteral("/data"),
    };
    for (const QString& root : roots) {
        const QFileInfo info(QDir(root).filePath(relativePath));
        if (info.isFile()) return info.canonicalFilePath();
    }
    return {};
}

}  // namespace velora::files
