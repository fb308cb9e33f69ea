#pragma once
// The settings dialog's logic: the APPARAT lines of the settings file as entries with a tick,
// and the file written back with only the changed entries' state fields rewritten. Every other
// byte of the file (other lines, line ends, encoding, lines after the empty line that ends the
// settings) stays as it was.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "core/Settings.h"
#include "files/TextFile.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

struct SettingsEntry {
    int Number = 0;       // 1..198
    QString Text;         // the description after ":", else the catalogue's name, else "Apparat n"
    bool Enabled = true;  // the reader's rule: the state does not start with "OF"
    int Line = 0;         // the file line (from 0) this entry rewrites
};

class SettingsEditor {
  public:
    // nameOf gives the catalogue's name of a number (empty when it has none).
    SettingsEditor(QByteArrayView bytes, const std::function<QString(int)>& nameOf);

    // The entries sorted by their text.
    const std::vector<SettingsEntry>& Entries() const { return m_entries; }
    void SetEnabled(std::size_t entry, bool on);
    void SetAll(bool on);
    // The file with each entry's state field set to ON or OFF where it changed.
    QByteArray Bytes() const;
    // The enabled flags of the entries' numbers.
    void ApplyTo(core::Settings& settings) const;

  private:
    struct Line {
        QByteArray Text;
        QByteArray End;  // "\r\n", "\n", "\r" or nothing
    };
    std::vector<Line> m_lines;
    std::vector<SettingsEntry> m_entries;
    std::vector<bool> m_read;  // each entry's state as read, by entry
    bool m_utf8 = false;       // the file starts with a UTF-8 byte order mark
};

// A new settings file: the first line and one "APPARAT,n,ON :name" line per number.
QByteArray StarterSettingsFile(std::span<const int> numbers,
                               const std::function<QString(int)>& nameOf);

// What the dialog edits: the file the reader finds in folders, read; with none, and instruments
// to list, a starter file for newFolder (the user's configuration folder), kept in memory until
// OK, so a cancelled dialog leaves no file behind. Otherwise "velora.ini ikke fundet" (or the
// read error) is shown and Path is empty.
struct SettingsDialogSource {
    QString Path;
    QByteArray Bytes;
    bool IsNew = false;  // Path does not exist yet: OK creates it
};
SettingsDialogSource SettingsSourceForDialog(core::AppState& state, const QStringList& folders,
                                             const QString& newFolder, std::span<const int> numbers,
                                             const std::function<QString(int)>& nameOf);

// OK of the dialog: writes the edited file atomically (making its folder when the file is new)
// and sets the enabled flags. A failure shows "Værdierne kan ikke skrives" / "i filen
// »velora.ini«" and changes nothing. True on success. Tests pass a fault that makes it fail.
bool SaveSettingsEdits(core::AppState& state, const QString& path, const SettingsEditor& editor,
                       const platform::SaveFault& fault = {}, bool isNew = false);

}  // namespace velora::files
