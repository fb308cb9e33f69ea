// The settings dialog's logic: entries read by the reader's rule, each bound to its own line,
// and a write-back that changes only the state fields that changed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "core/AppState.h"
#include "files/ListFiles.h"
#include "files/SettingsEditor.h"
#include "files/SettingsReader.h"
#include "support/StateFixture.h"
#include "support/TempFiles.h"

namespace velora::test {
namespace {

// Only 7 has a name; other numbers get an empty one, and entries then show "Apparat N", as the
// starter test below shows.
QString NameOf(int n) {
    return n == 7 ? QStringLiteral("Katalogets syv") : QString();
}

// Line numbers count from 0 at the title. 199 yields no entry, and the line after the empty one is
// not read as a setting.
const QByteArray kFile =
    "velora.ini fra skolen\r\n"
    "SEPARATOR,;\r\n"
    "APPARAT,123,ON :Langt nummer\r\n"  // ON after the 13th character
    "APPARAT,7,on\r\n"                  // lower case is on for the reader
    "APPARAT,12,OFF :Multimeter\n"      // an LF line end in a CR LF file
    "APPARAT,12,ON :Multimeter\r\n"     // the same text twice: each keeps its line
    "APPARAT,199,ON :uden for listen\r\n"
    "DEFAULTAPPARAT,12,\r\n"
    "\r\n"
    "APPARAT,5,OFF :efter den tomme linje\r\n";

TEST(SettingsEditor, EntriesFollowTheReader) {
    const files::SettingsEditor editor(kFile, NameOf);
    struct Expected {
        const char* text;
        int number;
        bool enabled;
        int line;
    };
    const Expected expected[] = {
        {"Katalogets syv", 7, true, 3},
        {"Langt nummer", 123, true, 2},
        {"Multimeter", 12, false, 4},
        {"Multimeter", 12, true, 5},
    };
    // Four entries: 199 and the APPARAT,5 line after the empty line are left out.
    ASSERT_EQ(editor.Entries().size(), std::size(expected));
    core::Settings read;
    files::ApplySettingsText(kFile, read);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const files::SettingsEntry& e = editor.Entries()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.Text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(e.Number, expected[i].number);
        EXPECT_EQ(e.Enabled, expected[i].enabled);
        EXPECT_EQ(e.Line, expected[i].line);
    }
    EXPECT_EQ(read.ApparatusEnabled[123], 1);
    EXPECT_EQ(read.ApparatusEnabled[7], 1);
}

TEST(SettingsEditor, WritesOnlyTheChangedStateFields) {
    files::SettingsEditor editor(kFile, NameOf);
    // With no changes, Bytes gives back the input exactly, mixed line ends included.
    EXPECT_EQ(editor.Bytes(), kFile);  // nothing changed: the same bytes
    // Indexes are positions in the sorted entry list, not file lines.
    editor.SetEnabled(1, false);       // 123
    editor.SetEnabled(2, true);        // the first 12
    editor.SetEnabled(0, false);       // 7, whose state is "on"
    const QByteArray written = editor.Bytes();
    QByteArray expected = kFile;
    // Only the state word changes, including the lower-case "on". Each line keeps its own ending,
    // so the lone LF line stays LF.
    expected.replace("APPARAT,123,ON :Langt", "APPARAT,123,OFF :Langt");
    expected.replace("APPARAT,7,on\r\n", "APPARAT,7,OFF\r\n");
    expected.replace("APPARAT,12,OFF :Multimeter\n", "APPARAT,12,ON :Multimeter\n");
    EXPECT_EQ(written, expected);
    // What the reader makes of it is what the dialog showed.
    core::Settings read;
    files::ApplySettingsText(written, read);
    EXPECT_EQ(read.ApparatusEnabled[123], 0);
    EXPECT_EQ(read.ApparatusEnabled[7], 0);
    EXPECT_EQ(read.ApparatusEnabled[5], 1);  // after the empty line: not a setting
    core::Settings applied;
    editor.ApplyTo(applied);
    // Both 12 lines now read ON, so the editor's own ApplyTo must agree with the reader on it.
    EXPECT_EQ(applied.ApparatusEnabled[12], read.ApparatusEnabled[12]);
}

TEST(SettingsEditor, StateWordsOfEveryShape) {
    struct Case {
        const char* line;
        bool on;
        const char* written;
    };
    // An empty or unknown state word gets OFF or ON written in. Text that is no state word stays
    // after it, as "JA" does, and the reader then sees the new word.
    const Case cases[] = {
        {"APPARAT,3,", false, "APPARAT,3,OFF"},
        {"APPARAT,3,:navn", false, "APPARAT,3,OFF:navn"},
        {"APPARAT,3,Of", true, "APPARAT,3,ON"},
        {"APPARAT,3, OFF :x", false, "APPARAT,3,OFF :x"},  // " O" reads on
        {"APPARAT,3,JA", false, "APPARAT,3,OFF JA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // No line end after the entry: the output must not gain one.
        files::SettingsEditor editor(QByteArray("VELORA.INI\n") + c.line, {});
        ASSERT_EQ(editor.Entries().size(), 1u);
        editor.SetAll(c.on);
        const QByteArray out = editor.Bytes();
        EXPECT_EQ(out, QByteArray("VELORA.INI\n") + c.written);
        core::Settings read;
        files::ApplySettingsText(out, read);
        EXPECT_EQ(read.ApparatusEnabled[3], c.on ? 1 : 0);
    }
}

TEST(SettingsEditor, ANumberTheReaderRefusesIsNoEntry) {
    // Byte 133 is "..." to the reader, but white space when read as Latin-1: the number field
    // "12" followed by it is no number, for the dialog as for the reader.
    const QByteArray file("VELORA.INI\r\nAPPARAT,12\x85,OFF :Multimeter\r\nAPPARAT,8,ON\r\n");
    const files::SettingsEditor editor(file, {});
    core::Settings read;
    ASSERT_TRUE(files::ApplySettingsText(file, read));
    EXPECT_EQ(read.ApparatusEnabled[12], 1);
    // Only APPARAT,8 becomes an entry. The flag the reader leaves for 12 is not tied to that line.
    ASSERT_EQ(editor.Entries().size(), 1u);
    EXPECT_EQ(editor.Entries()[0].Number, 8);
}

TEST(SettingsEditor, StarterFileNamesEveryInstrument) {
    const int numbers[] = {7, 9};
    // One ON line per number, named by NameOf; 9 gets an empty name after the colon.
    const QByteArray file = files::StarterSettingsFile(numbers, NameOf);
    EXPECT_EQ(file, "VELORA.INI\r\nAPPARAT,7,ON :Katalogets syv\r\nAPPARAT,9,ON :\r\n");
    const files::SettingsEditor editor(file, NameOf);
    // Entries are sorted by shown text, so "Apparat 9" comes before "Katalogets syv".
    EXPECT_EQ(editor.Entries()[0].Text, QStringLiteral("Apparat 9"));
}

class SettingsSave : public StateFixture {};

TEST_F(SettingsSave, FailedWriteKeepsTheFileAndTheFlags) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velora.ini"));
    files::SettingsEditor editor(kFile, NameOf);
    editor.SetAll(false);
    // The file does not exist yet, so the save fails and names the file as not found.
    EXPECT_FALSE(files::SaveSettingsEdits(state, path, editor));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("velora.ini ikke fundet"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFile);
    }
    // A hook taking a save step and a size that returns an errno value: here ENOSPC for the write
    // and 0 for every other step.
    const auto failing = [](platform::SaveStep step, qsizetype) {
        return step == platform::SaveStep::Write ? ENOSPC : 0;
    };
    EXPECT_FALSE(files::SaveSettingsEdits(state, path, editor, failing));
    EXPECT_EQ(dialog.Texts().back(),
              QStringLiteral("Værdierne kan ikke skrives\n\ri filen »velora.ini«"));
    // The editor set everything off, but a failed save leaves both the state flag and the file's
    // bytes as they were.
    EXPECT_EQ(state.Config.ApparatusEnabled[12], 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kFile);
}

TEST_F(SettingsSave, StarterFileIsWrittenOnlyOnOk) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config/velora"));
    const int numbers[] = {7, 9};
    // VELORA.INI is in no searched folder, so a new one is offered in the config folder. The
    // folder itself is made only on save.
    const files::SettingsDialogSource source =
        files::SettingsSourceForDialog(state, {dir.path()}, folder, numbers, NameOf);
    ASSERT_TRUE(source.IsNew);
    EXPECT_EQ(source.Path, folder + QStringLiteral("/VELORA.INI"));
    EXPECT_EQ(source.Bytes, files::StarterSettingsFile(numbers, NameOf));
    EXPECT_FALSE(QFileInfo::exists(folder));  // a cancelled dialog leaves nothing behind

    files::SettingsEditor editor(source.Bytes, NameOf);
    ASSERT_EQ(editor.Entries()[1].Number, 7);  // listed by name: "Apparat 9" comes first
    editor.SetEnabled(1, false);
    // Saving with IsNew set creates the missing config folder and the file, and copies the edit
    // into state.Config.
    ASSERT_TRUE(files::SaveSettingsEdits(state, source.Path, editor, {}, source.IsNew));
    QFile f(source.Path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "VELORA.INI\r\nAPPARAT,7,OFF :Katalogets syv\r\nAPPARAT,9,ON :\r\n");
    EXPECT_EQ(state.Config.ApparatusEnabled[7], 0);

    // Found next time, read as it stands.
    const files::SettingsDialogSource again =
        files::SettingsSourceForDialog(state, {folder}, folder, numbers, NameOf);
    EXPECT_FALSE(again.IsNew);
    EXPECT_EQ(again.Bytes, editor.Bytes());
}

TEST_F(SettingsSave, MissingListFileIsNamed) {
    QTemporaryDir dir;
    state.Config.StartFolder = dir.path();
    WriteTestFile(dir, QStringLiteral("SyreData.INI"), "HCl\r\n");
    // The file is found in StartFolder although the name's case differs. Nothing is said when it
    // is found; a name that is missing is reported through the dialog.
    EXPECT_EQ(files::FindListFileOrSay(state, QStringLiteral("syredata.ini")),
              dir.filePath(QStringLiteral("SyreData.INI")));
    EXPECT_TRUE(dialog.Texts().isEmpty());
    EXPECT_TRUE(files::FindListFileOrSay(state, QStringLiteral("diva.ini")).isEmpty());
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("diva.ini ikke fundet")});
}

}  // namespace
}  // namespace velora::test
