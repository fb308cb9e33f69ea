/*
 * Finds files that ship with the program by trying fixed roots relative to the executable and the
 * VELORA_SOURCE_DIR variable, in that order. FindListFile first searches the start folder and the
 * user's configuration folder by case-insensitive name. It falls back to FindShippedFile only when
 * neither holds the file.
 */
#include "files/SharedDataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
        if (info.isFile())
            return info.canonicalFilePath();
    }
    return {};
}

QString FindListFile(const QString& startFolder, const QString& name) {
    const QStringList folders = {
        startFolder,
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/velora"),
    };
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        // The first entry in the listing's order that matches without regard to case.
        for (const QString& entry : dir.entryList(QDir::Files)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return FindShippedFile(name);
}

}  // namespace velora::files
