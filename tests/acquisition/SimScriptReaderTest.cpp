/*
 * Tests the reader that turns simulator script text into a SimScript, along with the TakeRequest
 * and FindRule helpers that work on its result. Read parses a script and fails the test with the
 * reader's message when nothing comes back. Requests drives TakeRequest one byte at a time, as a
 * line would. The cases cover binary requests without a request ending, replies loaded from a file
 * beside the script, which files may be loaded, and the line-numbered errors of bad scripts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sim/SimScript.h"
#include "sim/SimScriptReader.h"

namespace velora::sim {
namespace {

// Parses text, with an optional folder for reply files. On failure the test is marked failed with
// the reader's error and an empty SimScript is returned, so later checks fail instead of reading
// an empty optional.
SimScript Read(const QByteArray& text, const QString& folder = QString()) {
    QString error;
    const auto script = ReadSimScript(text, error, folder);
    EXPECT_TRUE(script) << error.toStdString();
    return script.value_or(SimScript{});
}

// Feeds bytes one at a time, as a slow line delivers them, and collects the requests taken.
std::vector<QByteArray> Requests(const SimScript& script, const QByteArray& bytes) {
    std::vector<QByteArray> taken;
    QByteArray input;
    for (const char c : bytes) {
        input.append(c);
        // One appended byte can complete more than one request, so TakeRequest is called again and
        // again; the loop ends only when it returns nothing for the input as it stands.
        while (const auto request = TakeRequest(script, input))
            taken.push_back(*request);
    }
    return taken;
}

// With request-end none, requests are found by the rules alone. A rule with nothing after => takes
// its request but sends no reply.
TEST(SimScriptReaderTest, WithoutRequestEndRegexRulesTakeBinaryCommands) {
    const SimScript script = Read(
        "request-end none\n"
        "exact Y => y\n"
        "exact s => S\n"
        "regex X[\\s\\S]{2}$ =>\n"
        "regex D[\\s\\S]{6}$ =>\n");
    // "X" and two bytes, one of them 's', then "Y": neither blocks nor steals the other.
    const QByteArray id("X\0s", 3);
    // The bytes arrive as X, NUL, s, Y. The s inside the X request must not match the exact s
    // rule, and the Y that follows is taken on its own.
    const std::vector<QByteArray> taken = Requests(script, id + "Y");
    ASSERT_EQ(taken.size(), 2U);
    EXPECT_EQ(taken[0], id);
    EXPECT_EQ(taken[1], "Y");
    // Unknown bytes before a known request are dropped with it.
    EXPECT_EQ(Requests(script, "??Y"), std::vector<QByteArray>{"Y"});

    // The taken binary id resolves to the X regex rule, whose reply is empty.
    const ReplyRule* x = FindRule(script, id);
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->reply.isEmpty());  // taken, unanswered
    EXPECT_EQ(FindRule(script, "Y")->reply, "y");
}

TEST(SimScriptReaderTest, RuleRepliesComeFromAFileBesideTheScript) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(QDir(dir.path()).filePath(QStringLiteral("dump.bin")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray dump("\x00\x01\r\n\xFF", 5);
    file.write(dump);
    file.close();

    const SimScript script = Read("exact K => placeholder | other\nfrom dump.bin\n", dir.path());
    ASSERT_EQ(script.rules.size(), 1U);
    EXPECT_EQ(script.rules[0].reply, dump);
    EXPECT_TRUE(script.rules[0].cycle.empty());
}

// A script handed round may name any file: only a regular file in the script's folder or below
// it is read, never a FIFO (it would hang), a device (it never ends) or a file elsewhere.
TEST(SimScriptReaderTest, ReplyFilesOnlyFromTheScriptsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("scripts")));
    ASSERT_TRUE(root.mkdir(QStringLiteral("scripts/sub")));
    const QString folder = root.filePath(QStringLiteral("scripts"));
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(root.filePath(QStringLiteral("secret.txt")), "secret");
    put(root.filePath(QStringLiteral("scripts/sub/ok.bin")), "ok");
    // A FIFO inside the folder passes the folder check but must be refused as not a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath(QStringLiteral("scripts/pipe"))).constData(),
                       0600),
              0);
    // zero links to /dev/zero, and the expected error is the folder one, so the link's target is
    // judged, not the link's own place.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/zero"), root.filePath(QStringLiteral("scripts/zero"))));
    // link.txt sits in the folder but points at secret.txt above it, so it is refused like
    // ../secret.txt.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("secret.txt")),
                            root.filePath(QStringLiteral("scripts/link.txt"))));
    QFile big(root.filePath(QStringLiteral("scripts/big.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 1 << 20 is 1048576, so the file is one byte past the 1 MiB limit named in its error.
    ASSERT_TRUE(big.resize((1 << 20) + 1));
    big.close();
    struct Case {
        const char* name;
        const char* error;  // empty: read
    };
    for (const Case& c :
         {Case{"sub/ok.bin", ""},
          Case{"../secret.txt", "the reply file must lie in the script's folder"},
          Case{"link.txt", "the reply file must lie in the script's folder"},
          Case{"../../../../../../etc/passwd", "the reply file must lie in the script's folder"},
          Case{"pipe", "the reply file cannot be read (not a regular file)"},
          Case{"zero", "the reply file must lie in the script's folder"},
          Case{"big.bin", "the reply file cannot be read (larger than 1 MiB)"}}) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto script =
            ReadSimScript(QByteArray("exact K => k\nfrom ") + c.name + "\n", error, folder);
        EXPECT_EQ(script.has_value(), *c.error == 0);
        EXPECT_EQ(error,
                  *c.error ? QStringLiteral("line 2: ") + QString::fromLatin1(c.error) : QString());
    }
}

TEST(SimScriptReaderTest, BadScriptsSayWhichLine) {
    struct Case {
        QByteArray text;
        QString folder;
        const char* error;
    };
    const Case cases[] = {
        {"from dump.bin\n", QStringLiteral("/tmp"), "line 1: from follows a rule and names a file"},
        {"exact K => k\nfrom dump.bin\n", QString(), "line 2: from needs the script's folder"},
        {"exact K => k\nfrom missing.bin\n", QStringLiteral("/nonexistent"),
         "line 2: the reply file cannot be read (no such file)"},
        {"fault burst 2000000000 1\n", QString(),
         "line 1: the fault's size is a number up to 65536"},
        {"fault split 4 99999999\n", QString(),
         "line 1: the fault's gap is a number of ms up to 60000"},
        {"exact K\n", QString(), "line 1: a rule is: request => reply"},
        {"regex ( =>\n", QString(), "line 1: invalid regular expression"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString error;
        EXPECT_FALSE(ReadSimScript(c.text, error, c.folder));
        EXPECT_EQ(error, QString::fromLatin1(c.error));
    }
}

}  // namespace
}  // namespace velora::sim
