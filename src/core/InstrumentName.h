#pragma once
// The instrument's name as text: its menu caption without the keyboard mnemonic.

#include <QString>

namespace velora::core {

// "&Keithley 2000" -> "Keithley 2000", " &pHM 92 pH meter" -> "pHM 92 pH meter",
// "A&&&D vægte" -> "A&D vægte": a doubled "&" is a literal one, any other "&" only marks the
// mnemonic. Blanks around the name go too.
QString NameWithoutMnemonic(const QString& caption);

}  // namespace velora::core
