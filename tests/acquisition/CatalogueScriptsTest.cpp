// The simulator scripts of the catalogue stay in step with the probe profiles: one per profile
// that talks to a serial instrument, at the profile's first line, answering its probe with a
// reply the probe accepts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <set>

#include "acquisition/ReplyNormalising.h"
#include "core/IntegerText.h"
#include "instruments/InstrumentTable.h"
#include "sim/SimScriptReader.h"

namespace velora::acquisition {
namespace {

using instruments::BuildFrame;

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// What the probe sends first, as the line carries it.
QByteArray ProbeBytes(const ProbeProfile& p) {
    if (p.Kind == ProbeKind::Frame)
        return BuildFrame(static_cast<std::uint8_t>(p.Command[0]));
    return Bytes(p.Command) + Bytes(p.Suffix);
}

// The instrument's reply to what the probe sends, or its unasked frames when it has no rule
// for it (the continuous senders).
QByteArray ReplyTo(const sim::SimScript& script, const QByteArray& sent) {
    QByteArray input = sent;
    QByteArray replies;
    while (const auto request = sim::TakeRequest(script, input)) {
        if (const sim::ReplyRule* rule = sim::FindRule(script, *request))
            replies += rule->reply;
    }
    if (replies.isEmpty()) {
        for (const auto& frame : script.unsolicited)
            replies += frame.frames.front();
    }
    return replies;
}

// Names the probe makes from the reply rather than finds in it: what the reply must hold.
const std::map<int, QByteArray>& MadeNames() {
    static const std::map<int, QByteArray> kMarks = {
        {28,
         "\x7f"
         "502"},                                   // becomes "Lambda2"
        {61, QByteArray("\x02\x05\x06\xf0\x03")},  // becomes "Skolelog 755"
        {119, "Ok"},                               // a polarimeter reading line
        {123, "\tpH\t"},                           // a reading with its unit
        {133, "21.4"},                             // a decoded temperature gets the name
    };
    return kMarks;
}

struct ScriptFile {
    int number = 0;
    QString path;
};

std::vector<ScriptFile> CatalogueScripts() {
    std::vector<ScriptFile> files;
    const QDir dir(QStringLiteral(VELORA_CATALOGUE_SCRIPTS));
    for (const QString& name : dir.entryList({QStringLiteral("*.sim")}, QDir::Files)) {
        const auto number = core::ParseInteger(name.left(name.size() - 4));
        files.push_back({number ? static_cast<int>(*number) : -1, dir.filePath(name)});
    }
    return files;
}

TEST(CatalogueScriptsTest, OneScriptPerSerialProfile) {
    std::set<int> scripted;
    for (const ScriptFile& f : CatalogueScripts()) {
        EXPECT_TRUE(scripted.insert(f.number).second) << f.path.toStdString();
        // Three digits, so that the folder lists them in number order.
        const QString expectedName =
            QStringLiteral("/%1.sim").arg(f.number, 3, 10, QLatin1Char('0'));
        EXPECT_TRUE(f.path.endsWith(expectedName)) << f.path.toStdString();
    }
    std::set<int> expected;
    for (int n = 1; n <= instruments::HighestRow; ++n) {
        if (instruments::ProfileOf(n) != nullptr && n != 40 && n != 132)
            expected.insert(n);
    }
    EXPECT_EQ(scripted, expected);
}

TEST(CatalogueScriptsTest, ScriptsTalkAtTheProfilesLineAndAnswerTheProbe) {
    const auto scripts = CatalogueScripts();
    ASSERT_FALSE(scripts.empty());
    for (const ScriptFile& f : scripts) {
        SCOPED_TRACE(f.path.toStdString());
        const ProbeProfile* p = instruments::ProfileOf(f.number);
        ASSERT_NE(p, nullptr);
        QFile file(f.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        const auto script = sim::ReadSimScript(file.readAll(), error);
        ASSERT_TRUE(script.has_value()) << error.toStdString();

        ASSERT_FALSE(script->lines.empty());
        const sim::SimLine first = script->lines.front();
        EXPECT_EQ(first,
                  (sim::SimLine{p->Line.Baud, p->Line.Parity, p->Line.DataBits, p->Line.StopBits}));

        const QByteArray command = Bytes(p->Command);
        const QByteArray reply = ReplyTo(*script, ProbeBytes(*p));
        const bool identifies = p->Kind == ProbeKind::Step || p->Kind == ProbeKind::Frame;
        if (identifies || !command.isEmpty()) {
            EXPECT_FALSE(reply.isEmpty());
            EXPECT_NE(reply.trimmed(), command);
        }
        if (identifies && !p->Accepted[0].empty()) {
            const auto made = MadeNames().find(p->Number);
            const bool holdsName =
                made != MadeNames().end()
                    ? reply.contains(made->second)
                    : std::any_of(p->Accepted.begin(), p->Accepted.end(), [&](auto prefix) {
                          return !prefix.empty() && reply.contains(Bytes(prefix));
                      });
            EXPECT_TRUE(holdsName) << reply.toStdString();
        }
    }
}

}  // namespace
}  // namespace velora::acquisition
