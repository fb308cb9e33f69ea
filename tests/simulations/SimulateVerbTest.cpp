// "velora-cli simulate" as a user runs it: its exit codes, and one seed giving one file.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace velora::simulations {
namespace {

// Runs the built command line with "simulate" and the given arguments, waiting up to 60 s. It
// returns -1 on a timeout, which also kills the process, or on a crash. Otherwise it returns the
// exit code and standard output.
std::pair<int, QByteArray> Simulate(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(VELORA_CLI_PATH), QStringList{QStringLiteral("simulate")} + args);
    if (!cli.waitForFinished(60000)) {
        cli.kill();
        cli.waitForFinished();
        return {-1, {}};
    }
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            cli.readAllStandardOutput()};
}

TEST(SimulateVerb, ExitCodesTellInputFromUsage) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("h.DAT"));
    struct Case {
        QStringList args;
        int code;
    };
    const QString o = QStringLiteral("-o");
    // Exit code 0 means the run was done. Code 1 means a value out of range: count 4397,
    // background -1, Poisson count 30001, period 7. Code 2 means a usage fault: an unknown kind, a
    // missing -o, or a background given to Poisson.
    const Case cases[] = {
        {{QStringLiteral("halflife"), QStringLiteral("--count"), QStringLiteral("5"), o, out}, 0},
        {{QStringLiteral("halflife"), QStringLiteral("--count"), QStringLiteral("4397"), o, out},
         1},
        {{QStringLiteral("halflife"), QStringLiteral("--background"), QStringLiteral("-1"), o, out},
         1},
        {{QStringLiteral("poisson"), QStringLiteral("--count"), QStringLiteral("30001"), o, out},
         1},
        {{QStringLiteral("halflife"), QStringLiteral("--period"), QStringLiteral("7"), o, out}, 1},
        {{QStringLiteral("dice"), o, out}, 2},
        {{QStringLiteral("halflife")}, 2},
        {{QStringLiteral("poisson"), QStringLiteral("--background"), QStringLiteral("5"), o, out},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(Simulate(c.args).first, c.code);
    }
}

TEST(SimulateVerb, OneSeedGivesOneRun) {
    QTemporaryDir dir;
    QList<QByteArray> files;
    QList<QByteArray> outputs;
    for (const char* name : {"a.DAT", "b.DAT"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const auto [code, output] = Simulate({QStringLiteral("poisson"), QStringLiteral("--seed"),
                                              QStringLiteral("3"), QStringLiteral("--count"),
                                              QStringLiteral("500"), QStringLiteral("-o"), path});
        ASSERT_EQ(code, 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        files << f.readAll();
        // The stretch from "file:" up to "draws:" names the output path, which differs between the
        // two runs, so it is cut out before comparing.
        outputs << output.left(output.indexOf("file:")) + output.mid(output.indexOf("draws:"));
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(outputs[0], outputs[1]);
    // A count of 500 makes 501 draws, one draw more than the count.
    EXPECT_TRUE(outputs[0].contains("draws: 501\n"));
}

}  // namespace
}  // namespace velora::simulations
