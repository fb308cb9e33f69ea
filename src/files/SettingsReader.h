#pragma once
// Reading "VELORA.INI": the school's choice of instruments, ports, folders and separators, and
// the locale's separator characters. Read once at start-up; a missing or foreign file leaves
// every setting at its default, and no input can make the reader fail.

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>

#include "core/Settings.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

inline constexpr qsizetype MaxSettingsFileSize = 1 << 20;

// Applies the lines of a settings file (Windows-1252 bytes) to settings. Returns false when the
// first line does not start with "VELORA.INI" (the file is then ignored).
bool ApplySettingsText(QByteArrayView bytes, core::Settings& settings);

// The first folder that holds a file named "VELORA.INI" in any mix of case; empty if none does.
QString FindSettingsFile(const QStringList& folders);

// Where the settings file is looked for: the current folder, then the configuration folders,
// the user's before the system's.
QStringList SettingsFolders();

// ReadSettings: finds, reads and applies the settings file, then hands the instrument chosen at
// start, the simulation switch and the default x name to the rest of the program.
void ReadSettings(core::AppState& state, const QStringList& folders);
void ReadSettings(core::AppState& state);

// The decimal character and the list separator for a locale's decimal point: "," and ";" by
// default, and never the same character.
struct LocaleSeparators {
    QChar Decimal;
    QChar List;
};
LocaleSeparators SeparatorsForDecimalPoint(const QString& decimalPoint);

// ReadLocale: the separators of the system locale.
void ReadLocale(core::AppState& state);

}  // namespace velora::files
