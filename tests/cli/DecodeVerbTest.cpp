// The command line's "decode" verb: a reply given as hex bytes or escaped text, through the
// instrument's decoder after its reading defaults; the frames are those the simulator sends.

#include <gtest/gtest.h>

#include "cli/DecodeVerb.h"
#include "core/AppState.h"
#include "sim/SimScriptReader.h"

namespace velora::acquisition {
namespace {

// One parameterised case; Name also becomes the gtest name through the lambda at the end of the
// instantiation, so it must be a valid identifier, written in CamelCase here.
struct DecodeCase {
    const char* Name;
    QStringList Args;
    // In these cases 0 means decoded, 1 an undecodable reply, and 2 a usage error whose stdout
    // must be empty and whose stderr carries the verb's usage.
    int Exit;
    std::string Out;  // empty: not checked
};

// Builds the verb's argument list from UTF-8 literals so each case reads as a plain list of words.
QStringList Words(std::initializer_list<const char*> words) {
    QStringList out;
    for (const char* w : words)
        out << QString::fromUtf8(w);
    return out;
}

class DecodeVerbTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeVerbTest, PrintsValueUnitAndSecond) {
    const DecodeCase& c = GetParam();
    // A fresh AppState per case, so reading defaults set up for one apparatus never carry over
    // into the next case.
    core::AppState state;
    // The simulator's own Unescape is handed in, so a --text reply is read with the same escapes
    // the simulator scripts use.
    const expr::VerbOutput r = cli::RunDecodeVerb(state, c.Args, sim::Unescape);
    EXPECT_EQ(r.ExitCode, c.Exit) << r.Err;
    if (!c.Out.empty()) {
        EXPECT_EQ(r.Out, c.Out);
    }
    if (c.Exit == 2) {
        EXPECT_TRUE(r.Out.empty());
        EXPECT_NE(r.Err.find("usage: velora-cli decode"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DecodeVerbTest,
    ::testing::Values(
        DecodeCase{
            "SegmentMeter",
            Words({"--apparatus", "89", "--hex", "1a 20 35 4d 5b 61 7f 82 97 a0 b0 c0 d4 e0"}), 0,
            "value: 1.234\nunit: U/V\nsecond: nan\n"},
        DecodeCase{"LightMeterInLux", Words({"--apparatus", "108", "--hex", "00 20 12 34 00"}), 0,
                   "value: 1234\nunit: lux\nsecond: nan\n"},
        DecodeCase{"ShortFrameIsUndecodable", Words({"--apparatus", "49", "--hex", "02 09"}), 1,
                   ""},
        DecodeCase{"NoApparatus", Words({"--hex", "00"}), 2, ""},
        DecodeCase{"NotAByte", Words({"--apparatus", "89", "--hex", "1a zz"}), 2, ""},
        DecodeCase{"TwoReplies", Words({"--apparatus", "89", "--hex", "00", "--text", "x"}), 2, ""},
        DecodeCase{"NumberOutOfRange", Words({"--apparatus", "199", "--hex", "00"}), 2, ""},
        DecodeCase{"ModeWithoutValue", Words({"--apparatus", "89", "--hex", "00", "--mode"}), 2,
                   ""}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.Name); });

// The frames the scripts of the frame-protocol meters send decode to what their comments say.
TEST(DecodeVerbFrames, ScriptFramesCarryTheirValues) {
    // Value and Second are looked for as whole lines anywhere in stdout, so neither the unit line
    // nor the order of the lines is checked.
    struct Expect {
        QStringList Args;
        const char* Value;
        const char* Second;
    };
    // The first two frames are identical; with --channel 2 the reading that the first prints as
    // second becomes the value as well.
    const Expect cases[] = {
        {Words({"--apparatus", "49", "--text", "\\x02\\x093\\x94\\x27\\xd7\\x00\\x03"}), "1013.2",
         "21.5"},
        {Words({"--apparatus", "49", "--channel", "2", "--text",
                "\\x02\\x093\\x94\\x27\\xd7\\x00\\x03"}),
         "21.5", "21.5"},
        {Words({"--apparatus", "51", "--text", "\\x02\\x093\\x00\\x00\\xd2\\x04\\x03"}), "1234",
         "nan"},
        {Words({"--apparatus", "55", "--text", "\\x02\\x0b3\\xbd\\x02\\xe1\\x00\\x03"}), "7.01",
         "22.5"},
    };
    for (const Expect& e : cases) {
        core::AppState state;
        const expr::VerbOutput r = cli::RunDecodeVerb(state, e.Args, sim::Unescape);
        // The joined arguments name the failing frame, since this loop has no SCOPED_TRACE.
        EXPECT_EQ(r.ExitCode, 0) << e.Args.join(u' ').toStdString();
        EXPECT_NE(r.Out.find(std::string("value: ") + e.Value + "\n"), std::string::npos) << r.Out;
        EXPECT_NE(r.Out.find(std::string("second: ") + e.Second + "\n"), std::string::npos)
            << r.Out;
    }
}

}  // namespace
}  // namespace velora::acquisition
