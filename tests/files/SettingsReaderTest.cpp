/*
 * Checks how settings text is read into core::Settings and how the settings file is found and
 * applied to an AppState. Each text must open with a line that starts with VELORA.INI in any
 * letter case, and the lines after it set one key each. The main test is table-driven: Ini adds
 * the opening line, Apply reads the text into fresh defaults, and each case's check looks only at
 * the fields its lines touch. Other tests cover the opening line, how the list separator is kept
 * apart from the decimal character, and the fixture-based file lookup over an ordered list of
 * folders.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/AppState.h"
#include "files/SettingsReader.h"

namespace velora::files {
namespace {

using core::Settings;

// Starts from default-constructed settings, so a check that expects a default (0, null, 1) shows
// the line was refused rather than left over from an earlier case. The reader's result, which says
// whether the opening line was accepted, is dropped here.
Settings Apply(const QByteArray& text) {
    Settings s;
    ApplySettingsText(text, s);
    return s;
}

// The body follows the opening line directly, so its own line ends make up the remaining lines.
QByteArray Ini(const char* body) {
    return QByteArray("VELORA.INI\r\n") + body;
}

// Each case: the lines after the first, and what they must leave in the settings.
struct SettingsCase {
    // Shown by SCOPED_TRACE, because all cases run inside one test.
    const char* name;
    // Raw bytes, so cases can carry bytes that are not valid text, and any mix of CR, LF and CRLF
    // line ends.
    QByteArray lines;
    std::function<void(const Settings&)> check;
};

// A later line with the same key can lose to an earlier one: in "list view", 3 stays after
// VALGAPPARATNR,9. Keys that end in a number need a trailing comma to be taken, while APPARAT and
// STI do not. SCANCOMRANGE,5 expects ports 1 and 3, the set bits of 5 (1 + 4). A SCANCOMRANGE line
// whose value is not taken still leaves every port off, although the default turns port 8 on. The
// byte 0xE5 must come back as "å".
TEST(SettingsReader, KeysAndEdgeRules) {
    const std::vector<SettingsCase> cases = {
        {"separator tab", "SEPARATOR,#\r\n",
         [](const Settings& s) {
             EXPECT_EQ(s.ConfiguredSeparator, u'\t');
             EXPECT_EQ(s.ListSeparator, u'\t');
         }},
        {"separator semicolon", "SEPARATOR,;\r\n",
         [](const Settings& s) { EXPECT_EQ(s.ConfiguredSeparator, u';'); }},
        {"separator other or empty", "SEPARATOR,x\r\nSEPARATOR,\r\n",
         [](const Settings& s) { EXPECT_TRUE(s.ConfiguredSeparator.isNull()); }},
        {"list view", "VALGAPPARATNR,3\r\nVALGAPPARATNR,9\r\n",
         [](const Settings& s) { EXPECT_EQ(s.ApparatusListView, 3); }},
        {"folder keeps the rest of the line", "STI,C:\\DATA,2026\r\n",
         [](const Settings& s) { EXPECT_EQ(s.InitialFolder, QStringLiteral("C:\\DATA,2026")); }},
        {"apparatus off", "APPARAT,7,OFF :Multimeter\r\n",
         [](const Settings& s) {
             // The text after the on/off word, here ":Multimeter", is kept as the description, and
             // apparatus 8 keeps its default of 1.
             EXPECT_EQ(s.ApparatusEnabled[7], 0);
             EXPECT_EQ(s.ApparatusDescription[7], QStringLiteral(":Multimeter"));
             EXPECT_EQ(s.ApparatusEnabled[8], 1);
         }},
        {"apparatus on in lower case", "APPARAT,7,on\r\n",
         [](const Settings& s) { EXPECT_EQ(s.ApparatusEnabled[7], 1); }},
        {"apparatus 'of' in lower case switches off", "APPARAT,7,of\r\n",
         [](const Settings& s) { EXPECT_EQ(s.ApparatusEnabled[7], 0); }},
        {"apparatus without comma", "APPARAT,7\r\n",
         [](const Settings& s) { EXPECT_EQ(s.ApparatusEnabled[7], 1); }},
        {"apparatus out of range", "APPARAT,199,OFF\r\nAPPARAT,0,OFF\r\n",
         [](const Settings& s) { EXPECT_EQ(s.ApparatusEnabled[0], 1); }},
        {"default apparatus", "DEFAULTAPPARAT,12,\r\n",
         [](const Settings& s) { EXPECT_EQ(s.DefaultApparatus, 12); }},
        {"default apparatus without comma", "DEFAULTAPPARAT,12\r\n",
         [](const Settings& s) { EXPECT_EQ(s.DefaultApparatus, 0); }},
        {"default apparatus 199 ignored", "DEFAULTAPPARAT,199,\r\n",
         [](const Settings& s) { EXPECT_EQ(s.DefaultApparatus, 0); }},
        {"default apparatus not a number", "DEFAULTAPPARAT,1.5,\r\nDEFAULTAPPARAT,x,\r\n",
         [](const Settings& s) { EXPECT_EQ(s.DefaultApparatus, 0); }},
        {"scan off", "SCANCOMOFF,1,\r\n", [](const Settings& s) { EXPECT_EQ(s.PortScanOff, 1); }},
        {"scan off without comma", "SCANCOMOFF,1\r\n",
         [](const Settings& s) { EXPECT_EQ(s.PortScanOff, 0); }},
        {"scan range 5", "SCANCOMRANGE,5,\r\n",
         [](const Settings& s) {
             // Checks ports 1 to 8, so ports that were on by default and are not in the mask must
             // now be 0.
             for (int k = 1; k <= 8; ++k)
                 EXPECT_EQ(s.ScanRange[k], k == 1 || k == 3) << k;
         }},
        {"scan range without comma scans nothing", "SCANCOMRANGE,5\r\n",
         [](const Settings& s) {
             for (int k = 1; k <= 8; ++k)
                 EXPECT_EQ(s.ScanRange[k], 0) << k;
         }},
        {"scan range not a number scans nothing", "SCANCOMRANGE,abc,\r\n",
         [](const Settings& s) {
             for (int k = 1; k <= 8; ++k)
                 EXPECT_EQ(s.ScanRange[k], 0) << k;
         }},
        {"simulation", "SIMULATION,1,\r\n",
         [](const Settings& s) { EXPECT_EQ(s.SimulationOn, 1); }},
        {"x name", "XAKSENAVN,t/min,\r\n",
         [](const Settings& s) { EXPECT_EQ(s.DefaultXName, QStringLiteral("t/min")); }},
        {"sound device", "LYDENHED,hw:1,0,\r\n",
         [](const Settings& s) { EXPECT_EQ(s.SoundDevice, QStringLiteral("hw:1,0")); }},
        {"empty sound device keeps the default", "LYDENHED,,\r\n",
         [](const Settings& s) { EXPECT_EQ(s.SoundDevice, QStringLiteral("default")); }},
        {"com port", "COMPORT,2,/dev/ttyUSB0,\r\nCOMPORT,9,/dev/x,\r\nCOMPORT,3,/dev/y\r\n",
         [](const Settings& s) {
             // COMPORT,9 is not checked here, and COMPORT,3 without a trailing comma must leave
             // the path empty.
             EXPECT_EQ(s.ComPortPath[2], QStringLiteral("/dev/ttyUSB0"));
             EXPECT_TRUE(s.ComPortPath[3].isEmpty());
         }},
        {"an empty line ends the settings", "SCANCOMOFF,1,\r\n\r\nDEFAULTAPPARAT,12,\r\n",
         [](const Settings& s) {
             // The empty line stops reading, so DEFAULTAPPARAT,12 after it stays at the default 0.
             EXPECT_EQ(s.PortScanOff, 1);
             EXPECT_EQ(s.DefaultApparatus, 0);
         }},
        {"unknown keys, keys in lower case and garbage are ignored",
         "FOO,1,\r\ndefaultapparat,12,\r\n\x01\xff,,,\r\nno comma at "
         "all\r\n,\r\nDEFAULTAPPARAT,3,\r\n",
         [](const Settings& s) { EXPECT_EQ(s.DefaultApparatus, 3); }},
        {"LF and CR line ends", "SCANCOMOFF,1,\nDEFAULTAPPARAT,4,\rVALGAPPARATNR,2\r\n",
         [](const Settings& s) {
             // The three lines end with LF, CR and CRLF in turn, and each must still be read.
             EXPECT_EQ(s.PortScanOff, 1);
             EXPECT_EQ(s.DefaultApparatus, 4);
             EXPECT_EQ(s.ApparatusListView, 2);
         }},
        {"Windows-1252 text", "STI,C:\\M\xE5linger\r\n",
         [](const Settings& s) { EXPECT_EQ(s.InitialFolder, QStringLiteral("C:\\Målinger")); }},
    };
    // Cases share one settings object per run only through Apply, which makes a new one each time,
    // so no case sees another's values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ini takes a C string, so a case whose lines held a NUL byte would be cut there. The
        // garbage case has no NUL.
        c.check(Apply(Ini(c.lines.constData())));
    }
}

// The opening line is matched in any letter case, and text after VELORA.INI on that line is
// allowed.
TEST(SettingsReader, FirstLine) {
    Settings s;
    EXPECT_TRUE(ApplySettingsText("velora.ini skole\r\nDEFAULTAPPARAT,12,\r\n", s));
    EXPECT_EQ(s.DefaultApparatus, 12);

    Settings other;
    // A rejected opening line makes the call return false and reads no further lines, so
    // DefaultApparatus stays 0.
    EXPECT_FALSE(ApplySettingsText("[velora]\r\nDEFAULTAPPARAT,12,\r\n", other));
    EXPECT_EQ(other.DefaultApparatus, 0);
    EXPECT_FALSE(ApplySettingsText("", other));
    // "VELORA" without ".INI" and an empty text are both refused.
    EXPECT_FALSE(ApplySettingsText("VELORA", other));
}

TEST(SettingsReader, ListSeparatorNeverBecomesTheDecimalCharacter) {
    // The default decimal character is ','. SEPARATOR,, asks for ',' as separator, which is kept
    // as ConfiguredSeparator, while ListSeparator moves to ';'.
    Settings s;  // decimal ','
    ApplySettingsText(Ini("SEPARATOR,,\r\n"), s);
    EXPECT_EQ(s.ConfiguredSeparator, u',');  // files may still use it
    EXPECT_EQ(s.ListSeparator, u';');

    Settings dot;
    dot.DecimalSeparator = u'.';
    dot.ListSeparator = u',';
    // With a '.' decimal, ';' is taken as the list separator and replaces the ',' set before.
    ApplySettingsText(Ini("SEPARATOR,;\r\n"), dot);
    EXPECT_EQ(dot.ListSeparator, u';');
}

TEST(SettingsReader, LocaleSeparators) {
    // A ',' decimal pairs with ';' as list separator and a '.' decimal with ','. An empty decimal
    // string falls back to the ',' and ';' pair.
    EXPECT_EQ(SeparatorsForDecimalPoint(QStringLiteral(",")).Decimal, u',');
    EXPECT_EQ(SeparatorsForDecimalPoint(QStringLiteral(",")).List, u';');
    EXPECT_EQ(SeparatorsForDecimalPoint(QStringLiteral(".")).List, u',');
    EXPECT_EQ(SeparatorsForDecimalPoint(QString()).Decimal, u',');
    EXPECT_EQ(SeparatorsForDecimalPoint(QString()).List, u';');
}

class SettingsFileTest : public ::testing::Test {
  protected:
    // mkpath also makes any missing parent folders. ASSERT_TRUE in a void helper ends only the
    // helper, and the test goes on.
    void Write(const QString& folder, const QString& name, const QByteArray& bytes) {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Removed with all its contents when the fixture is destroyed, so each test starts with empty
    // folders.
    QTemporaryDir dir;
};

// The file is named "Velora.Ini" and must still be found. "here" exists but is empty, so the
// search goes on to "config".
TEST_F(SettingsFileTest, FoundCaseInsensitivelyInTheFirstFolderThatHasOne) {
    const QString here = dir.filePath(QStringLiteral("here"));
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(here);
    Write(config, QStringLiteral("Velora.Ini"), Ini("DEFAULTAPPARAT,21,\r\nSIMULATION,1,\r\n"));
    EXPECT_EQ(FindSettingsFile({here, config}),
              QDir(config).filePath(QStringLiteral("Velora.Ini")));

    core::AppState state;
    ReadSettings(state, {here, config});
    // The DEFAULTAPPARAT value from the file lands in state.Shell.ApparatusNumber.
    EXPECT_EQ(state.Shell.ApparatusNumber, 21);
    EXPECT_EQ(state.Shell.SimulationOn, 1);

    // Once "here" has its own file, it wins because it comes first in the list, even though
    // "config" still holds 21.
    Write(here, QStringLiteral("velora.ini"), Ini("DEFAULTAPPARAT,5,\r\n"));
    core::AppState second;
    ReadSettings(second, {here, config});
    EXPECT_EQ(second.Shell.ApparatusNumber, 5);
}

// A settings file that is no regular file is passed over without waiting: a FIFO (directly or
// behind a link) would block the open for ever, a device would never end.
TEST_F(SettingsFileTest, SpecialFilesAreNotRead) {
    // Each kind runs in its own temporary folder. The pipe is made every time, and only the
    // link-to-fifo case points at it.
    for (const char* kind : {"fifo", "link-to-fifo", "link-to-zero"}) {
        SCOPED_TRACE(kind);
        QTemporaryDir folder;
        const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("pipe")));
        // 0600 gives read and write to the owner only. A failed mkfifo ends this test.
        ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
        const QString ini = folder.filePath(QStringLiteral("VELORA.INI"));
        const std::string k = kind;
        if (k == "fifo")
            ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(
                k == "link-to-fifo" ? QString::fromUtf8(fifo) : QStringLiteral("/dev/zero"), ini));
        core::AppState state;
        // If the reader opened the FIFO, it would wait for a writer that never comes, so the test
        // would hang rather than fail.
        ReadSettings(state, {folder.path()});  // returns at once
        EXPECT_EQ(state.Shell.ApparatusNumber, 0);
    }
}

// The folder does not exist, so no file is found and every field keeps its default.
TEST_F(SettingsFileTest, MissingFileLeavesTheDefaults) {
    core::AppState state;
    ReadSettings(state, {dir.filePath(QStringLiteral("nowhere"))});
    EXPECT_EQ(state.Shell.ApparatusNumber, 0);
    // Scan port 8 and apparatus 198 default to on, the separator is not set, and a start folder is
    // always filled in.
    EXPECT_EQ(state.Config.ScanRange[8], 1);
    EXPECT_EQ(state.Config.ApparatusEnabled[198], 1);
    EXPECT_TRUE(state.Config.ConfiguredSeparator.isNull());
    EXPECT_FALSE(state.Config.StartFolder.isEmpty());
}

}  // namespace
}  // namespace velora::files
