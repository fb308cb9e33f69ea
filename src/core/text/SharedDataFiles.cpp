/*
 * Finds files the program reads from fixed places: shipped files beside the executable or in a
 * source tree, and list files that the user's or the system's configuration folders may hold.
 * FindListFile searches the start folder and ConfigFolders first and only then falls back to
 * FindShippedFile, so a copy found there wins over the shipped one.
 */
#include "core/text/SharedDataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velora::core::text {

QString FindShippedFile(const QString& relativePath) {
    // bin/velora installed, src/velora and tests/... in a build: the build copies the shipped
    // files to share/velora beside them, so one place relative to the program serves both.
    const QString exeDir = QCoreApplication::applicationDirPath();
    // The installed location is tried first; VELORA_SOURCE_DIR/data is searched only when that
    // variable is set and not empty.
    QStringList roots = {exeDir + QStringLiteral("/../share/velora")};
    const QString sourceDir = qEnvironmentVariable("VELORA_SOURCE_DIR");
    if (!sourceDir.isEmpty())
        roots << sourceDir + QStringLiteral("/data");
    for (const QString& root : roots) {
        const QFileInfo info(QDir(root).filePath(relativePath));
        if (info.isFile())
            return info.canonicalFilePath();
    }
    return {};
}

QStringList ConfigFolders() {
    QStringList folders;
    for (const QString& base :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        folders << base + QStringLiteral("/velora");
    return folders;
}

QString FindListFile(const QString& startFolder, const QString& name) {
    const QStringList folders = QStringList{startFolder} + ConfigFolders();
    for (const QString& folder : folders) {
        // An empty start folder is skipped rather than read as the current directory.
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return FindShippedFile(name);
}

}  // namespace velora::core::text
