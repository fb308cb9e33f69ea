#pragma once
// Files shipped with the program (the manual page, list files): found in the installed
// share/velora folder, or in the source tree's data folder when run from a build.

#include <QString>

namespace velora::files {

// The full path of a shipped file (relative to the data folder), or empty when not found.
QString FindShippedFile(const QString& relativePath);

// A list file ("vernier.ini", ...): the start folder, then the user's configuration folder (any
// mix of case in both), then the shipped copy. Empty when none exists.
QString FindListFile(const QString& startFolder, const QString& name);

}  // namespace velora::files
