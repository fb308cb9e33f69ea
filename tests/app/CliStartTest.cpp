// The command line's answers before a verb runs: the usage for every way of asking for it, and
// stderr free of Qt's notes that mean nothing to a user.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "app/CliStart.h"
#include "support/CliProcess.h"

namespace velora::app {
namespace {

TEST(CliStartTest, HelpIsAskedForInEveryUsualWay) {
    struct Case {
        QStringList Args;
        bool Help;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, true},
        {{QStringLiteral("-h")}, true},
        {{QStringLiteral("help")}, true},
        {{QStringLiteral("help"), QStringLiteral("measure")}, true},
        {{QStringLiteral("measure"), QStringLiteral("--help")}, true},
        {{QStringLiteral("plot"), QStringLiteral("a.DAT"), QStringLiteral("--help")}, true},
        {{QStringLiteral("fit"), QStringLiteral("-h")}, true},
        {{}, false},
        {{QStringLiteral("measure"), QStringLiteral("--simulate")}, false},
        // An expression is never taken for the option: only the verb's own argument list.
        {{QStringLiteral("eval"), QStringLiteral("t"), QStringLiteral("-h")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsksForHelp(c.Args), c.Help) << c.Args.join(u' ').toStdString();
}

// "help VERB" and "VERB --help" print the verb's own entries of the usage, continuation lines
// included; an unknown verb or a bare request gets the whole usage.
TEST(CliStartTest, HelpForAVerbPrintsItsEntries) {
    const std::string usage =
        "usage: velora-cli --version\n"
        "       velora-cli info FILE\n"
        "       velora-cli log --port P --count N\n"
        "       velora-cli log --port P --port P\n"
        "                      --count N\n"
        "       velora-cli logger --port P\n";
    EXPECT_EQ(UsageOf(usage, QStringLiteral("info")), "usage: velora-cli info FILE\n");
    EXPECT_EQ(UsageOf(usage, QStringLiteral("log")),
              "usage: velora-cli log --port P --count N\n"
              "       velora-cli log --port P --port P\n"
              "                      --count N\n");
    EXPECT_EQ(UsageOf(usage, QStringLiteral("logger")), "usage: velora-cli logger --port P\n");
    EXPECT_EQ(UsageOf(usage, QStringLiteral("lo")), usage);
    EXPECT_EQ(UsageOf(usage, QString()), usage);

    const struct {
        QStringList Args;
        const char* Verb;
    } asks[] = {
        {{QStringLiteral("help"), QStringLiteral("fit")}, "fit"},
        {{QStringLiteral("fit"), QStringLiteral("--help")}, "fit"},
        {{QStringLiteral("plot"), QStringLiteral("a.DAT"), QStringLiteral("--help")}, "plot"},
        {{QStringLiteral("--help")}, ""},
        {{QStringLiteral("help")}, ""},
        {{QStringLiteral("-h"), QStringLiteral("--version")}, ""},
    };
    for (const auto& a : asks)
        EXPECT_EQ(HelpVerb(a.Args), QString::fromLatin1(a.Verb)) << a.Args.join(u' ').toStdString();
}

TEST(CliStartTest, OnlyTheProgramsOwnMessagesAndQtsFailuresReachStderr) {
    EXPECT_TRUE(ShowsMessage(QtDebugMsg, "velora.wiring"));
    EXPECT_TRUE(ShowsMessage(QtWarningMsg, "velora.files"));
    EXPECT_FALSE(ShowsMessage(QtWarningMsg, "default"));
    EXPECT_FALSE(ShowsMessage(QtWarningMsg, "qt.qpa.fonts"));
    EXPECT_FALSE(ShowsMessage(QtInfoMsg, nullptr));
    EXPECT_TRUE(ShowsMessage(QtCriticalMsg, "default"));
}

using test::CliRun;

CliRun RunCli(const QStringList& args) {
    // Without a runtime folder Qt warns on stderr at start-up.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return test::RunCli(args, 20000, env);
}

TEST(CliStartTest, TheProgramPrintsTheUsageAndExitsZero) {
    const QList<QStringList> asks = {{QStringLiteral("--help")},
                                     {QStringLiteral("help"), QStringLiteral("measure")},
                                     {QStringLiteral("measure"), QStringLiteral("--help")},
                                     {QStringLiteral("plot"), QStringLiteral("--help")}};
    for (const QStringList& args : asks) {
        const CliRun r = RunCli(args);
        const std::string what = args.join(u' ').toStdString();
        EXPECT_EQ(r.ExitCode, 0) << what;
        EXPECT_TRUE(r.Out.startsWith("usage: velora-cli")) << what;
        EXPECT_EQ(r.Err, QByteArray()) << what;
    }
    // A verb's help is its own lines only.
    const CliRun fit = RunCli({QStringLiteral("help"), QStringLiteral("fit")});
    EXPECT_TRUE(fit.Out.startsWith("usage: velora-cli fit ")) << fit.Out.toStdString();
    EXPECT_FALSE(fit.Out.contains("velora-cli plot")) << fit.Out.toStdString();
}

}  // namespace
}  // namespace velora::app
