/*
 * Splits a settings file into lines that keep their own line ends and turns each APPARAT line
 * before the first empty line into an entry with a tick. The file is written back by rewriting
 * only the state word of entries whose tick now differs from what was read. The constructor fills
 * m_lines, then m_entries sorted by text, then m_read in that same sorted order, so m_read[k]
 * belongs to entry k. SettingsSourceForDialog supplies the bytes, either a found file or a starter
 * file. SaveSettingsEdits writes them and copies the ticks into the settings only after the write
 * succeeded.
 */
#include "files/SettingsEditor.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/text/Windows1252.h"
#include "files/SettingsReader.h"
#include "files/TextFile.h"

namespace velora::files {

namespace {

// ASCII letters only; they end the state word that WithState replaces.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "APPARAT,<n>,<state>...": the number and where the state field starts; nullopt for any other
// line and for numbers the reader ignores.
struct ApparatusLine {
    int Number = 0;
    qsizetype StateAt = 0;
};
// The number is read from the text as the settings reader decodes it, so that a byte that is
// white space in one encoding and not in the other cannot make the two see different numbers.
std::optional<ApparatusLine> ParseApparatusLine(QByteArrayView line, bool utf8) {
    // Case-sensitive, like the reader's comparison of the key "APPARAT".
    if (!line.startsWith(QByteArrayView("APPARAT,")))
        return std::nullopt;
    // The length of "APPARAT,".
    const qsizetype from = 8;
    // Without a second comma the reader drops the line, so it gets no entry either.
    const qsizetype comma = line.indexOf(',', from);
    if (comma < 0)
        return std::nullopt;
    const QByteArrayView field = line.sliced(from, comma - from);
    // For "APPARAT,12,ON :Vægt" the field is "12", n is 12 and StateAt is 11, the byte just after
    // the comma.
    const auto n =
        core::ParseInteger(utf8 ? QString::fromUtf8(field) : core::text::DecodeWindows1252(field));
    if (!n || *n < 1 || *n > core::ApparatusNumberLimit)
        return std::nullopt;
    return ApparatusLine{static_cast<int>(*n), comma + 1};
}

// Mirrors the reader: only the first two bytes count, upper-cased. "off" is disabled, while "ON",
// an empty state, a single byte and " OFF" (leading space) all read as enabled.
bool ReadsEnabled(QByteArrayView state) {
    const QByteArray two =
        state.first(std::min<qsizetype>(2, state.size())).toByteArray().toUpper();
    return two != "OF";
}

// For "APPARAT,3, off :Vægt" with at 10, the space is skipped and "off" is replaced together with
// that space, giving "APPARAT,3,ON :Vægt". Dropping the spaces matters because the reader looks at
// the two bytes right after the comma.
QByteArray WithState(const QByteArray& line, qsizetype at, bool on) {
    const QByteArray token = on ? "ON" : "OFF";
    qsizetype end = at;
    while (end < line.size() && line[end] == ' ')
        ++end;
    const qsizetype word = end;
    while (end < line.size() && IsLetter(line[end]))
        ++end;
    const QByteArray old = line.mid(word, end - word).toUpper();
    if (old == "ON" || old == "OF" || old == "OFF")
        return line.left(at) + token + line.mid(end);
    // No state word: the new one goes first, where the reader looks.
    const QByteArray rest = line.mid(at);
    // A space is added only when the old text would otherwise run straight on from the new word.
    // For example, "X" becomes "ON X", but ":Vægt" becomes "ON:Vægt".
    const bool apart = rest.isEmpty() || rest[0] == ' ' || rest[0] == ':' || rest[0] == ',';
    return line.left(at) + token + (apart ? QByteArray() : QByteArray(" ")) + rest;
}

}  // namespace

SettingsEditor::SettingsEditor(QByteArrayView bytes, const std::function<QString(int)>& nameOf) {
    m_utf8 = bytes.startsWith(QByteArrayView("\xEF\xBB\xBF"));
    const bool utf8 = m_utf8;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < bytes.size() && bytes[next] == '\r')
            ++next;
        // A "\n" is taken as part of this line end only when it comes alone or right after a "\r".
        // For "a\r\nb" this gives ("a", "\r\n") and ("b", ""), so joining Text and End reproduces
        // the input exactly.
        if (next < bytes.size() && bytes[next] == '\n' && (next == end || bytes[end] == '\r'))
            ++next;
        m_lines.push_back({bytes.sliced(at, end - at).toByteArray(),
                           bytes.sliced(end, next - end).toByteArray()});
        at = next;
    }
    // Line 0 is the file's mark; the settings end at the first empty line, as the reader's do.
    for (std::size_t i = 1; i < m_lines.size() && !m_lines[i].Text.isEmpty(); ++i) {
        const QByteArray& text = m_lines[i].Text;
        const auto parsed = ParseApparatusLine(text, utf8);
        if (!parsed)
            continue;
        SettingsEntry e;
        e.Number = parsed->Number;
        e.Line = static_cast<int>(i);
        e.Enabled = ReadsEnabled(QByteArrayView(text).sliced(parsed->StateAt));
        // The description starts after the first ':' anywhere in the line, then is decoded and
        // trimmed.
        const qsizetype colon = text.indexOf(':');
        if (colon >= 0) {
            const QByteArray d = text.mid(colon + 1);
            e.Text = (utf8 ? QString::fromUtf8(d) : core::text::DecodeWindows1252(d)).trimmed();
        }
        if (e.Text.isEmpty() && nameOf)
            e.Text = nameOf(e.Number);
        if (e.Text.isEmpty())
            e.Text = QStringLiteral("Apparat ") + core::IntegerText(e.Number);
        m_entries.push_back(e);
    }
    // Stable, so entries with equal text keep their file order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const SettingsEntry& a, const SettingsEntry& b) {
                         return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
                     });
    // Filled after the sort, so m_read is indexed like m_entries.
    for (const SettingsEntry& e : m_entries)
        m_read.push_back(e.Enabled);
}

// An index past the entries is ignored.
void SettingsEditor::SetEnabled(std::size_t entry, bool on) {
    if (entry < m_entries.size())
        m_entries[entry].Enabled = on;
}

void SettingsEditor::SetAll(bool on) {
    for (SettingsEntry& e : m_entries)
        e.Enabled = on;
}

QByteArray SettingsEditor::Bytes() const {
    std::vector<Line> lines = m_lines;
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        const SettingsEntry& e = m_entries[k];
        // An entry ticked and then unticked back to its read state leaves its line byte for byte
        // as it was.
        if (e.Enabled == m_read[k])
            continue;
        Line& line = lines[static_cast<std::size_t>(e.Line)];
        // The line parsed when the entry was made, and each line has at most one entry, so StateAt
        // is found again on the unchanged copy.
        line.Text = WithState(line.Text, ParseApparatusLine(line.Text, m_utf8)->StateAt, e.Enabled);
    }
    QByteArray out;
    for (const Line& line : lines)
        out += line.Text + line.End;
    return out;
}

void SettingsEditor::ApplyTo(core::Settings& settings) const {
    // In file order, so that of two lines for one number the last counts, as when read.
    std::vector<const SettingsEntry*> inOrder;
    for (const SettingsEntry& e : m_entries)
        inOrder.push_back(&e);
    // Lines are unique per entry, so this order is total.
    std::sort(inOrder.begin(), inOrder.end(),
              [](const SettingsEntry* a, const SettingsEntry* b) { return a->Line < b->Line; });
    // Only numbers that have an entry are written; every other ApparatusEnabled value keeps its
    // current value.
    for (const SettingsEntry* e : inOrder)
        settings.ApparatusEnabled[e->Number] = e->Enabled ? 1 : 0;
}

QByteArray StarterSettingsFile(std::span<const int> numbers,
                               const std::function<QString(int)>& nameOf) {
    LineWriter w;
    // A first line that passes the reader's "VELORA.INI" check.
    w.Add(QStringLiteral("VELORA.INI"));
    for (const int n : numbers) {
        const QString name = nameOf ? nameOf(n) : QString();
        // Number 5 named "Vægt" gives "APPARAT,5,ON :Vægt".
        w.Add(QStringLiteral("APPARAT,") + core::IntegerText(n) + QStringLiteral(",ON :") + name);
    }
    return w.Bytes();
}

SettingsDialogSource SettingsSourceForDialog(core::AppState& state, const QStringList& folders,
                                             const QString& newFolder, std::span<const int> numbers,
                                             const std::function<QString(int)>& nameOf) {
    SettingsDialogSource source;
    const QString found = FindSettingsFile(folders);
    if (!found.isEmpty()) {
        TextFileRead file = ReadTextFile(found);
        // A read error is reported through CheckIO, and the source comes back with an empty Path.
        if (file.ErrorCode != 0) {
            CheckIO(state, file.ErrorCode);
            return source;
        }
        source.Path = found;
        source.Bytes = std::move(file.Bytes);
        return source;
    }
    if (numbers.empty()) {
        core::MessageDialog(state, QStringLiteral("velora.ini ikke fundet"), core::KindInformation,
                            core::BtnOK);
        return source;
    }
    // Only a path: nothing is created on disk here.
    source.Path = QDir(newFolder).filePath(QStringLiteral("VELORA.INI"));
    source.Bytes = StarterSettingsFile(numbers, nameOf);
    source.IsNew = true;
    return source;
}

bool SaveSettingsEdits(core::AppState& state, const QString& path, const SettingsEditor& editor,
                       const platform::SaveFault& fault, bool isNew) {
    // An existing file that has vanished since the dialog opened is not recreated.
    if (!isNew && !QFileInfo(path).isFile()) {
        core::MessageDialog(state, QStringLiteral("velora.ini ikke fundet"), core::KindInformation,
                            core::BtnOK);
        return false;
    }
    // The folder is made only for a new file.
    const bool folderReady = !isNew || QDir().mkpath(QFileInfo(path).absolutePath());
    if (!folderReady || SaveFileAtomically(path, editor.Bytes(), 65536, fault) != 0) {
        core::MessageDialog(state,
                            QStringLiteral("Værdierne kan ikke skrives\n\ri filen »velora.ini«"),
                            core::KindInformation, core::BtnOK);
        return false;
    }
    // Reached only when the write returned 0, so a failed save leaves state.Config as it was.
    editor.ApplyTo(state.Config);
    return true;
}

}  // namespace velora::files
