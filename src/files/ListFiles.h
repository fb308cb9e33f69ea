#pragma once
// The one lookup of a list file ("vernier.ini", "multilog.ini", "diva.ini", "syredata.ini",
// "basedata.ini") for the commands that need one: found, or the user is told which is missing.

#include <QString>

namespace velora::core {
class AppState;
}

namespace velora::files {

// FindListFile from the start folder; when there is none "<name> ikke fundet" is shown (kind
// "Besked", "OK") and the answer is empty.
QString FindListFileOrSay(core::AppState& state, const QString& name);

}  // namespace velora::files
