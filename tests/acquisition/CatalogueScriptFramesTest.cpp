// The frames the catalogue's simulator scripts send read as their comments say: a script of a
// meter that sends unasked, and of every balance, names what each of its frames shows in a line
// "# reads: 1.234 U/V | 1.250 U/V" (one entry per frame in turn, or one for all; "overload" for
// a frame that must not become a point). The frames go through the reply collector and the
// decoder as a reading does, so a script that drifts from its meter's layout shows here.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <set>

#include "acquisition/DecoderTable.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/ReplyCollector.h"
#include "acquisition/ReplyNormalising.h"
#include "core/IntegerText.h"
#include "core/text/NumberRead.h"
#include "instruments/InstrumentTable.h"
#include "sim/SimScriptReader.h"

namespace velora::acquisition {
namespace {

// The balances of the catalogue: each answers its query with one print line.
const std::set<int> kBalances = {9, 10, 13, 21, 27, 30, 36, 38, 43, 69, 92, 99, 105, 134};

struct ExpectedReading {
    bool Overload = false;
    double Value = 0.0;
    QString YName;  // empty: not checked
};

struct ScriptUnderTest {
    int Number = 0;
    QString Path;
    QByteArray Text;
};

std::vector<ScriptUnderTest> ScriptsInCatalogue() {
    std::vector<ScriptUnderTest> out;
    const QDir dir(QStringLiteral(VELORA_CATALOGUE_SCRIPTS));
    for (const QString& name : dir.entryList({QStringLiteral("*.sim")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const auto number = core::ParseInteger(name.left(name.size() - 4));
        out.push_back({number ? static_cast<int>(*number) : -1, file.fileName(), file.readAll()});
    }
    return out;
}

// The entries of the script's "# reads:" line; none when it has no such line.
std::vector<ExpectedReading> ReadsComment(const QByteArray& text) {
    static const QByteArray kMark = "# reads:";
    std::vector<ExpectedReading> out;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith(kMark))
            continue;
        for (const QByteArray& entry : line.mid(kMark.size()).split('|')) {
            const QList<QByteArray> words = entry.simplified().split(' ');
            ExpectedReading r;
            if (words.front() == "overload") {
                r.Overload = true;
            } else {
                r.Value = core::text::ReadNumber(words.front().toStdString()).value_or(NAN);
                if (words.size() > 1)
                    r.YName = QString::fromUtf8(words[1]);
            }
            out.push_back(r);
        }
    }
    return out;
}

// What the instrument sends for a reading: its unasked frames, or its answers to the reading
// query (each answer of a rule that cycles).
std::vector<QByteArray> ReadingFrames(const sim::SimScript& script, int number) {
    if (!script.unsolicited.empty())
        return script.unsolicited.front().frames;
    const instruments::ReadingRow* defaults = ReadingDefaultsOf(number);
    const ProbeProfile* profile = instruments::ProfileOf(number);
    if (defaults == nullptr || profile == nullptr)
        return {};
    QByteArray input = QByteArray(defaults->Query.data(), qsizetype(defaults->Query.size())) +
                       QByteArray(profile->Suffix.data(), qsizetype(profile->Suffix.size()));
    const auto request = sim::TakeRequest(script, input);
    const sim::ReplyRule* rule = request ? sim::FindRule(script, *request) : nullptr;
    if (rule == nullptr)
        return {};
    return rule->cycle.empty() ? std::vector<QByteArray>{rule->reply} : rule->cycle;
}

// The reply a reading hands to the decoder, collected from the frame as the line brings it.
QByteArray CollectedReply(int number, const QByteArray& frame) {
    const ProbeProfile* profile = instruments::ProfileOf(number);
    ReplyRule rule;
    rule.apparatus = static_cast<std::uint16_t>(number);
    rule.terminator = profile != nullptr ? profile->Terminator : '\r';
    rule.expectedReplyLength = static_cast<std::uint16_t>(frame.size());
    ReplyCollector collector(rule);
    collector.AddChunk(std::span(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                                 static_cast<std::size_t>(frame.size())));
    return collector.Reply();
}

TEST(CatalogueScriptFramesTest, ContinuousSendersAndBalancesSayWhatTheyShow) {
    const auto scripts = ScriptsInCatalogue();
    ASSERT_FALSE(scripts.empty());
    const InstrumentMenuValues menus;
    int checked = 0;
    for (const ScriptUnderTest& s : scripts) {
        SCOPED_TRACE(s.Path.toStdString());
        QString error;
        const auto script = sim::ReadSimScript(s.Text, error);
        ASSERT_TRUE(script.has_value()) << error.toStdString();
        const std::vector<ExpectedReading> expected = ReadsComment(s.Text);
        const bool mustSay = !script->unsolicited.empty() || kBalances.contains(s.Number);
        if (expected.empty()) {
            EXPECT_FALSE(mustSay) << "no \"# reads:\" line";
            continue;
        }
        const std::vector<QByteArray> frames = ReadingFrames(*script, s.Number);
        ASSERT_FALSE(frames.empty());
        ASSERT_TRUE(expected.size() == 1 || expected.size() == frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i + 1);
            const ExpectedReading& e = expected[std::min(i, expected.size() - 1)];
            const ParsedReading p =
                ParseReading(s.Number, {CollectedReply(s.Number, frames[i]), menus, false});
            if (e.Overload) {
                EXPECT_TRUE(p.Failed) << p.Decoding.Text.constData();
                continue;
            }
            EXPECT_FALSE(p.Failed) << p.Decoding.Text.constData();
            EXPECT_NEAR(p.Value * p.Decoding.PrefixScale, e.Value, 1e-9 * std::fabs(e.Value));
            if (!e.YName.isEmpty()) {
                EXPECT_EQ(p.Decoding.YName.value_or(QString()), e.YName);
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace velora::acquisition
