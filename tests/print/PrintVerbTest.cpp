// "velora-cli print" end to end: the graph, the data listing and the table written to PDF files
// that poppler reads back (pages, title, date line, page numbers), and the usage and input errors.
// Skips without poppler-utils.

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/LogicWiring.h"
#include "cli/MeasureVerb.h"
#include "core/AppState.h"

namespace velora::test {
namespace {

struct ProgramRun {
    // -1 stands for a run that timed out or did not exit normally.
    int ExitCode = -1;
    QString Out;
};

// XDG_RUNTIME_DIR is removed from the child's environment. After 60 seconds the child is killed
// and the result keeps ExitCode -1 with empty output. Only standard output is read.
ProgramRun RunProgram(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

ProgramRun Cli(const QStringList& args) {
    // VELORA_CLI_PATH must be defined by the build. Every call puts the "print" verb before args.
    return RunProgram(QStringLiteral(VELORA_CLI_PATH), QStringList{QStringLiteral("print")} + args);
}

class PrintVerb : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test is skipped when pdfinfo or pdftotext is missing, before any input is made.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            GTEST_SKIP() << "poppler-utils is not installed";
        }
        core::AppState state;
        app::LogicParts parts;
        app::FillLogicSlots(state, parts);
        // Makes puls.DAT from 30 simulated points at a 0.05 interval. The slots are cleared before
        // the exit code is checked.
        const auto made =
            cli::RunMeasureVerb(state, parts.Cycle,
                                {QStringLiteral("--simulate"), QStringLiteral("--interval"),
                                 QStringLiteral("0.05"), QStringLiteral("--count"),
                                 QStringLiteral("30"), QStringLiteral("-o"), Path("puls.DAT")});
        app::ClearAllSlots(state, parts.Cycle);
        ASSERT_EQ(made.ExitCode, 0) << made.Err;
        QFile table(Path("tabel.TXT"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        // tabel.TXT uses CRLF lines: a header line, a blank line, the names "t/s,U/V" and three
        // rows of values.
        table.write("VELORA,x\r\n\r\nt/s,U/V\r\n1,2.5\r\n2,4.5\r\n3,6.5\r\n");
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Reads the count from pdfinfo's "Pages:" line. Without that line it returns -1, which matches
    // no case.
    int Pages(const QString& pdf) const {
        const ProgramRun info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
        for (const QString& line : info.Out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        }
        return -1;
    }
    QString Text(const QString& pdf) const {
        // "-layout" keeps the line layout, and "-" sends the text to standard output.
        return RunProgram(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .Out;
    }
    QTemporaryDir dir;
};

TEST_F(PrintVerb, EachPrintoutWritesCopiesTimesItsPages) {
    struct Case {
        const char* Input;
        QStringList Options;
        int Pages;
        QStringList Texts;
    };
    // Copies multiply the pages. The table printed twice makes 2 PDF pages, yet it still reads
    // "side 1/1", so each copy is numbered on its own.
    const Case cases[] = {
        {"puls.DAT",
         {QStringLiteral("--copies"), QStringLiteral("3")},
         3,
         {QStringLiteral("Dato:")}},
        {"puls.DAT",
         {QStringLiteral("--data")},
         1,
         {QStringLiteral("Dato:"), QStringLiteral("side 1/1"), QStringLiteral("puls.DAT"),
          QStringLiteral("Titel"), QStringLiteral("nr")}},
        {"tabel.TXT",
         {QStringLiteral("--table"), QStringLiteral("--copies"), QStringLiteral("2")},
         2,
         {QStringLiteral("Dato:"), QStringLiteral("side 1/1"), QStringLiteral("U/V"),
          QStringLiteral("6")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Options.join(u' ').toStdString());
        const QString out = Path("ud.pdf");
        // Removing the output first keeps a file from the previous case from passing the page
        // check.
        QFile::remove(out);
        const ProgramRun r = Cli(QStringList{Path(c.Input), QStringLiteral("-o"), out} + c.Options);
        ASSERT_EQ(r.ExitCode, 0);
        // Standard output must be exactly "pages: N" and a newline, with N counting all copies.
        EXPECT_EQ(r.Out, QStringLiteral("pages: %1\n").arg(c.Pages));
        EXPECT_EQ(Pages(out), c.Pages);
        const QString text = Text(out);
        for (const QString& expected : c.Texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                                 << text.toStdString();
    }
}

TEST_F(PrintVerb, UsageAndInputErrors) {
    const QString out = Path("ud.pdf");
    // Exit code 2 covers usage errors: no output, an output that is not .pdf, both --table and
    // --data, and 11 copies. Exit code 1 covers a missing input and an output folder that does not
    // exist.
    const std::pair<QStringList, int> cases[] = {
        {{Path("puls.DAT")}, 2},
        {{Path("puls.DAT"), QStringLiteral("-o"), Path("ud.png")}, 2},
        {{Path("puls.DAT"), QStringLiteral("-o"), out, QStringLiteral("--table"),
          QStringLiteral("--data")},
         2},
        {{Path("puls.DAT"), QStringLiteral("-o"), out, QStringLiteral("--copies"),
          QStringLiteral("11")},
         2},
        {{Path("mangler.DAT"), QStringLiteral("-o"), out}, 1},
        {{Path("puls.DAT"), QStringLiteral("-o"), Path("ingen/mappe/ud.pdf")}, 1},
    };
    for (const auto& [args, code] : cases) {
        EXPECT_EQ(Cli(args).ExitCode, code) << args.join(u' ').toStdString();
    }
    // None of the failing runs may leave ud.pdf behind.
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
}  // namespace velora::test
