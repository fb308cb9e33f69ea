#pragma once
// Files shipped with the program (the manual page, list files): found in the installed
// share/velora folder, or in the source tree's data folder when run from a build.

#include <QString>
#include <QStringList>

namespace velora::core::text {

// The configuration folders, the user's first (~/.config/velora, or under XDG_CONFIG_HOME), then
// the system's (/etc/xdg/velora, or under XDG_CONFIG_DIRS), where a school puts one settings
// file and one set of list files for every pupil.
QStringList ConfigFolders();

// The full path of a shipped file (relative to the data folder), or empty when not found.
QString FindShippedFile(const QString& relativePath);

// A list file ("vernier.ini", ...): the start folder, then the configuration folders (any mix of
// case in all of them), then the shipped copy. Empty when none exists.
QString FindListFile(const QString& startFolder, const QString& name);

}  // namespace velora::core::text
