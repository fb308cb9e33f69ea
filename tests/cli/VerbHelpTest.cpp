// "velora-cli help VERB" and "VERB --help" as a user asks: every verb's help is written from its
// declaration, and the whole usage has an entry for each verb.

#include <gtest/gtest.h>

#include <QProcess>

#include "support/CliProcess.h"

namespace velora::cli {
namespace {

using test::CliRun;
using test::RunCli;

TEST(VerbHelp, EveryVerbHasItsOwnHelp) {
    const CliRun whole = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(whole.ExitCode, 0);
    const char* const verbs[] = {"eval",    "plot",    "measure",   "simulate", "info",
                                 "regress", "analyse", "fit",       "probe",    "decode",
                                 "log",     "link",    "apparatus", "convert",  "spectrum",
                                 "picture", "table",   "titrate",   "logger",   "print"};
    for (const char* verb : verbs) {
        SCOPED_TRACE(verb);
        const QByteArray head = QByteArray("usage: velora-cli ") + verb + " ";
        EXPECT_TRUE(whole.Out.contains("\n       velora-cli " + QByteArray(verb) + " "));
        const CliRun help = RunCli({QStringLiteral("help"), QString::fromLatin1(verb)});
        EXPECT_EQ(help.ExitCode, 0);
        EXPECT_TRUE(help.Out.startsWith(head)) << help.Out.constData();
    }
    // An option's line of help, as declared; "VERB --help" is the same text.
    const CliRun decode = RunCli({QStringLiteral("help"), QStringLiteral("decode")});
    EXPECT_TRUE(decode.Out.contains("\n  --apparatus N ")) << decode.Out.constData();
    EXPECT_EQ(RunCli({QStringLiteral("decode"), QStringLiteral("--help")}).Out, decode.Out);
}

// A usage error says the problem and the verb's usage on stderr, with exit code 2.
TEST(VerbHelp, AUsageErrorEndsWithTheVerbsUsage) {
    const CliRun r =
        RunCli({QStringLiteral("spectrum"), QStringLiteral("a.wav"), QStringLiteral("--peaks")});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_EQ(r.Out, QByteArray());
    EXPECT_TRUE(
        r.Err.startsWith("velora-cli spectrum: --peaks needs a value\n"
                         "usage: velora-cli spectrum FILE.wav|FILE.LYD [--peaks N]"))
        << r.Err.constData();
}

}  // namespace
}  // namespace velora::cli
