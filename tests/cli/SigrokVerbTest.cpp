// "velora-cli sigrok --scan" and "velora-cli log --sigrok" on libsigrok's demo driver, run as a
// user runs them: the device lines, the points and the saved file, and the exit codes of a
// driver that does not exist and of a device without an analog channel.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "support/CliProcess.h"

namespace velora::cli {
namespace {

// One CLI run; Err is only a part of stderr, and an empty Err places no demand on it because every
// output contains the empty string.
struct CliCase {
    const char* Name;
    std::vector<std::string> Args;
    int Exit;
    const char* Out;  // the whole standard output
    const char* Err;  // a part of the standard error
};

QStringList Words(const std::vector<std::string>& words) {
    QStringList out;
    for (const std::string& w : words)
        out << QString::fromStdString(w);
    return out;
}

// Runs one case and reports it by Name, since the callers loop over cases without a trace.
void Check(const CliCase& c) {
    const test::CliRun r = test::RunCli(Words(c.Args));
    // An unfinished run has no meaningful exit code or output, so the case stops here.
    ASSERT_TRUE(r.Finished) << c.Name;
    EXPECT_EQ(r.ExitCode, c.Exit) << c.Name << ": " << r.Err.constData();
    EXPECT_EQ(r.Out.toStdString(), c.Out) << c.Name;
    EXPECT_TRUE(r.Err.contains(c.Err)) << c.Name << ": " << r.Err.constData();
}

// Each device line gives driver, model and channel names; analog_channels=2 after the driver name
// cuts the list to A0,A1, while an unknown driver or an option the driver lacks ends with exit 1
// and no stdout.
TEST(SigrokVerbTest, ScanPrintsOneLinePerDeviceAndRefusesWhatDoesNotExist) {
    const CliCase cases[] = {
        {"demo",
         {"sigrok", "--scan", "--driver", "demo"},
         0,
         "device: demo - Demo_device - A0,A1,A2,A3,A4\n",
         ""},
        {"two channels",
         {"sigrok", "--scan", "--driver", "demo:analog_channels=2"},
         0,
         "device: demo - Demo_device - A0,A1\n",
         ""},
        {"unknown driver",
         {"sigrok", "--scan", "--driver", "nosuchdriver"},
         1,
         "",
         "velora-cli sigrok: Ukendt driver \"nosuchdriver\""},
        {"bad option",
         {"sigrok", "--scan", "--driver", "demo:baud=9600"},
         1,
         "",
         "Ukendt indstilling \"baud\""},
        {"no --scan", {"sigrok", "--driver", "demo"}, 2, "", "--scan is missing"},
    };
    for (const CliCase& c : cases)
        Check(c);
}

TEST(SigrokVerbTest, LogMeasuresTheDemoChannelLikeASerialInstrument) {
    // QTemporaryDir removes the directory, and with it the saved file, when the test ends.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("DEMO.DAT"));
    const test::CliRun r =
        test::RunCli(Words({"log", "--sigrok", "demo", "--channel", "A0", "--interval", "0.1",
                            "--count", "5", "-o", out.toStdString()}));
    ASSERT_TRUE(r.Finished);
    EXPECT_EQ(r.ExitCode, 0) << r.Err.constData();
    const QList<QByteArray> lines = r.Out.split('\n');
    // Seven pieces at least: five point lines, the points: 5 line, and the empty piece that split
    // leaves after the final newline.
    ASSERT_GE(lines.size(), 7) << r.Out.constData();
    for (int k = 0; k < 5; ++k) {
        // A point line splits into four words: point:, the 1-based point number, and two values,
        // of which the fourth is checked.
        const QList<QByteArray> w = lines[k].split(' ');
        ASSERT_EQ(w.size(), 4) << lines[k].constData();
        EXPECT_EQ(w[0], "point:");
        EXPECT_EQ(w[1].toInt(), k + 1);
        // Only the magnitude is checked, so a reading of either +10 or -10 passes.
        EXPECT_EQ(std::abs(w[3].toDouble()), 10.0) << lines[k].constData();
    }
    EXPECT_EQ(lines[5], "points: 5");
    EXPECT_TRUE(QFile::exists(out));
}

TEST(SigrokVerbTest, LogRefusesAnUnknownDriverAndADeviceWithoutAnalogChannel) {
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("X.DAT")).toStdString();
    // Driver and device errors exit 1; combining --sigrok with --port is a usage error and exits
    // 2.
    const CliCase cases[] = {
        {"unknown driver",
         {"log", "--sigrok", "nosuchdriver:conn=/dev/ttyUSB0", "--interval", "1", "--count", "2",
          "-o", out},
         1,
         "",
         "velora-cli log: Ukendt driver \"nosuchdriver\""},
        {"no analog channel",
         {"log", "--sigrok", "demo:analog_channels=0:logic_channels=2", "--interval", "1",
          "--count", "2", "-o", out},
         1,
         "",
         "Enheden har ingen analog kanal og kan ikke bruges til målinger"},
        {"with a port",
         {"log", "--sigrok", "demo", "--port", "COM1", "--interval", "1", "--count", "2", "-o",
          out},
         2,
         "",
         "--sigrok takes neither --port nor --apparatus"},
    };
    for (const CliCase& c : cases)
        Check(c);
    // None of the three refused runs may leave the output file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
}

}  // namespace
}  // namespace velora::cli
