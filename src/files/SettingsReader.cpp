/*
 * Finds VELORA.INI in an ordered list of folders and reads at most MaxSettingsFileSize bytes of
 * it, only when it is a regular file. Each "KEY,value" line up to the first empty line is then
 * applied to state.Config. Unknown keys and malformed values are passed over silently.
 * ApplySettingsText checks the first line, then sends each line through ApplyLine to a helper for
 * its key. ReadSettings then copies the default apparatus and the simulation switch into
 * state.Shell. ReadLocale must run before ReadSettings, since it overwrites ListSeparator and
 * ApplySettingsText compares the file's separator with DecimalSeparator.
 */
#include "files/SettingsReader.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <optional>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/text/SharedDataFiles.h"
#include "core/text/TextLines.h"
#include "core/text/Windows1252.h"
#include "platform/RegularFile.h"

namespace velora::files {

Q_LOGGING_CATEGORY(lcSettings, "velora.files.settings")

namespace {

using core::Settings;

// Upper-cases a..z only, as the file's keys and first line are compared.
QString AsciiUpper(QString s) {
    // Other characters, including accented letters, are left as they are.
    for (QChar& c : s) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return s;
}

// The text before the next ","; nothing when the comma is missing (the line then has no effect).
std::optional<QString> UpToComma(const QString& value) {
    // Splits at the first comma.
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    return value.left(comma);
}

std::optional<int> ApparatusNumberIn(const QString& text) {
    const auto v = core::ParseInteger(text);
    if (!v || *v < 1 || *v > core::ApparatusNumberLimit)
        return std::nullopt;
    return static_cast<int>(*v);
}

// Only the first character counts. "#" gives a tab, "," or ";" gives itself, and anything else
// keeps the earlier value.
void ApplySeparator(const QString& value, Settings& s) {
    if (value.isEmpty())
        return;
    const QChar c = value[0];
    if (c == u'#')
        s.ConfiguredSeparator = QLatin1Char('\t');
    if (c == u',' || c == u';')
        s.ConfiguredSeparator = c;
}

void ApplyApparatus(const QString& line, const QString& value, Settings& s) {
    const auto numberText = UpToComma(value);
    if (!numberText)
        return;
    const auto number = ApparatusNumberIn(*numberText);
    if (!number)
        return;
    // For "APPARAT,7,off :Termometer" the state is "off :Termometer", whose first two letters
    // upper-case to "OF", so 7 is disabled.
    const QString state = value.mid(numberText->size() + 1);
    s.ApparatusEnabled[*number] = AsciiUpper(state.left(2)) != QStringLiteral("OF") ? 1 : 0;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // Taken from the whole line and kept with its colon, giving ":Termometer".
    if (colon >= 0)
        s.ApparatusDescription[*number] = line.mid(colon);
}

// ALSA names may hold commas ("hw:1,0"): the name runs to the line's last comma.
void ApplySoundDevice(const QString& value, Settings& s) {
    // "hw:1,0,x" gives "hw:1,0". A name that is empty after trimming keeps the current
    // SoundDevice.
    const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    const QString name = value.left(comma).trimmed();
    if (!name.isEmpty())
        s.SoundDevice = name;
}

void ApplyScanRange(const QString& value, Settings& s) {
    // Cleared first, so a malformed value leaves every port unscanned.
    s.ScanRange.Fill(0);
    const auto text = UpToComma(value);
    if (!text)
        return;
    const auto number = core::ParseInteger(*text);
    if (!number)
        return;
    // Bit k−1 selects port k: 5 selects ports 1 and 3. A negative number converts modulo 2^64, so
    // -1 selects all ports.
    const auto bits = static_cast<unsigned long long>(*number);
    for (int k = 1; k <= core::ComPortCount; ++k)
        s.ScanRange[k] = (bits >> (k - 1)) & 1u;
}

void ApplyComPort(const QString& value, Settings& s) {
    const auto numberText = UpToComma(value);
    if (!numberText)
        return;
    const auto number = core::ParseInteger(*numberText);
    if (!number || *number < 1 || *number > core::ComPortCount)
        return;
    // The path needs a comma after it. "COMPORT,2,/dev/ttyUSB0," sets port 2, while the same line
    // without the last comma sets nothing.
    const auto path = UpToComma(value.mid(numberText->size() + 1));
    if (!path || path->trimmed().isEmpty())
        return;
    s.ComPortPath[*number] = path->trimmed();
}

void ApplyLine(const QString& line, Settings& s) {
    // The key is everything before the first comma, compared case-sensitively and untrimmed.
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    const QString key = line.left(comma);
    const QString value = line.mid(comma + 1);

    if (key == QStringLiteral("SEPARATOR")) {
        ApplySeparator(value, s);
    } else if (key == QStringLiteral("VALGAPPARATNR")) {
        // Only the first character is read, so "12" gives 1.
        if (!value.isEmpty() && value[0] >= u'1' && value[0] <= u'8') {
            s.ApparatusListView = static_cast<std::uint16_t>(value[0].unicode() - u'0');
        }
    } else if (key == QStringLiteral("STI")) {
        // The whole rest of the line, commas and spaces included.
        s.InitialFolder = value;
    } else if (key == QStringLiteral("APPARAT")) {
        ApplyApparatus(line, value, s);
    } else if (key == QStringLiteral("DEFAULTAPPARAT")) {
        if (const auto text = UpToComma(value)) {
            if (const auto number = ApparatusNumberIn(*text)) {
                s.DefaultApparatus = static_cast<std::uint16_t>(*number);
            }
        }
    } else if (key == QStringLiteral("SCANCOMOFF")) {
        if (const auto text = UpToComma(value))
            s.PortScanOff = *text == QStringLiteral("1");
    } else if (key == QStringLiteral("SCANCOMRANGE")) {
        ApplyScanRange(value, s);
    } else if (key == QStringLiteral("SIMULATION")) {
        if (const auto text = UpToComma(value))
            s.SimulationOn = *text == QStringLiteral("1");
    } else if (key == QStringLiteral("XAKSENAVN")) {
        // An empty name keeps the default.
        if (const auto text = UpToComma(value); text && !text->isEmpty())
            s.DefaultXName = *text;
    } else if (key == QStringLiteral("COMPORT")) {
        ApplyComPort(value, s);
    } else if (key == QStringLiteral("LYDENHED")) {
        ApplySoundDevice(value, s);
    }
}

}  // namespace

bool ApplySettingsText(QByteArrayView bytes, Settings& settings) {
    // An editor on Linux may have put a UTF-8 byte-order mark in front; the text is then UTF-8.
    const bool utf8 = bytes.startsWith(QByteArrayView("\xEF\xBB\xBF"));
    if (utf8)
        bytes = bytes.sliced(3);
    const auto lines = core::text::SplitLines(bytes);
    const auto decode = [utf8](const QByteArray& line) {
        return utf8 ? QString::fromUtf8(line) : core::text::DecodeWindows1252(line);
    };
    // Only the first ten characters are compared, so "velora.ini extra" is accepted.
    if (lines.empty() || AsciiUpper(decode(lines[0]).left(10)) != QStringLiteral("VELORA.INI")) {
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            break;  // an empty line ends the settings
        ApplyLine(decode(lines[i]), settings);
    }
    // The clipboard's list separator follows the file's, but never becomes the decimal character.
    if (!settings.ConfiguredSeparator.isNull() &&
        settings.ConfiguredSeparator != settings.DecimalSeparator) {
        settings.ListSeparator = settings.ConfiguredSeparator;
    }
    return true;
}

// Earlier folders win. Within a folder, the exact name "VELORA.INI" beats other cases, and
// otherwise the first match in name order is taken. Empty folder strings are skipped rather than
// read as the current folder.
QString FindSettingsFile(const QStringList& folders) {
    const QString wanted = QStringLiteral("VELORA.INI");
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        QString match;
        const auto names = dir.entryList(QDir::Files | QDir::Hidden | QDir::Readable, QDir::Name);
        for (const QString& name : names) {
            if (name.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (match.isEmpty() || name == wanted)
                match = name;
        }
        if (!match.isEmpty())
            return dir.filePath(match);
    }
    return {};
}

QStringList SettingsFolders() {
    return QStringList{QDir::currentPath()} + core::text::ConfigFolders();
}

void ReadSettings(core::AppState& state, const QStringList& folders) {
    auto& settings = state.Config;
    if (settings.StartFolder.isEmpty())
        settings.StartFolder = QDir::currentPath();
    const QString path = FindSettingsFile(folders);
    if (!path.isEmpty()) {
        // Only a regular file is read, checked after following a link: a link to a FIFO would
        // wait in the open for a writer for ever.
        const platform::RegularFileReader file(path);
        // A longer file is cut at this size.
        QByteArray bytes(MaxSettingsFileSize, Qt::Uninitialized);
        const qint64 got = file.Problem() == platform::FileProblem::None
                               ? file.ReadAt(0, bytes.data(), bytes.size())
                               : -1;
        // A file that cannot be opened or read leaves the settings untouched and shows nothing.
        if (got >= 0) {
            bytes.truncate(static_cast<qsizetype>(got));
            const bool used = ApplySettingsText(bytes, settings);
            qCDebug(lcSettings) << (used ? "read" : "ignored (first line)") << path;
        }
    }
    // 0 means the file named no default, and the shell keeps its apparatus.
    if (settings.DefaultApparatus != 0)
        state.Shell.ApparatusNumber = settings.DefaultApparatus;
    // Copied even when no file was read.
    state.Shell.SimulationOn = settings.SimulationOn;
}

void ReadSettings(core::AppState& state) {
    ReadSettings(state, SettingsFolders());
}

LocaleSeparators SeparatorsForDecimalPoint(const QString& decimalPoint) {
    // "." gives "." and ","; "," or an empty point gives "," and ";".
    const QChar decimal = decimalPoint.isEmpty() ? QChar(u',') : decimalPoint[0];
    return {decimal, decimal == u',' ? QChar(u';') : QChar(u',')};
}

void ReadLocale(core::AppState& state) {
    const auto seps = SeparatorsForDecimalPoint(QLocale::system().decimalPoint());
    state.Config.DecimalSeparator = seps.Decimal;
    state.Config.ListSeparator = seps.List;
}

}  // namespace velora::files
