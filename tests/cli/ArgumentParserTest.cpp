// The command line's argument parser on a small declaration: the values it produces, the one
// line it says for each kind of mistake, and the usage and help written from the declaration.

#include <gtest/gtest.h>

#include "cli/ArgumentParser.h"

namespace velora::cli {
namespace {

using namespace Qt::StringLiterals;

// One declaration shared by the tests below: a required positional FILE, a required text option
// -o, an integer bounded to 1..10, a number, a text option with its own check and message, a
// repeating option and a flag that takes no value.
const VerbSpec& Demo() {
    // Built on the first call as a function-local static and returned by reference, so every test
    // parses against the same object.
    static const VerbSpec spec{
        .Name = "demo",
        .Summary = "Shows the parser.",
        .Positionals = {{.Name = "FILE", .Help = "a file", .Missing = "no file given"}},
        .Options =
            {{.Name = "-o",
              .Kind = ValueKind::Text,
              .ValueName = "OUT",
              .Help = "the output",
              .Required = true,
              .Missing = "no output given"},
             {.Name = "--count",
              .Kind = ValueKind::Integer,
              .ValueName = "N",
              .Help = "a count",
              .Min = 1,
              .Max = 10},
             {.Name = "--x", .Kind = ValueKind::Number, .ValueName = "X", .Help = "a number"},
             {.Name = "--size",
              .Kind = ValueKind::Text,
              .ValueName = "WxH",
              .Help = "a size",
              .Problem = "--size needs WxH",
              .Accepts = [](const QString& v) { return v.contains(u'x'); }},
             {.Name = "--column",
              .Kind = ValueKind::Text,
              .ValueName = "C",
              .Help = "a column",
              .Repeats = true},
             {.Name = "--flag", .Help = "a flag"}},
    };
    return spec;
}

// Splits on single spaces and drops empty pieces, so "a  b" gives two words; a word cannot hold a
// space.
QStringList Words(const char* text) {
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

TEST(ArgumentParser, EachMistakeIsOneLineWithTheUsage) {
    // Each case pairs the typed words with the message expected after "velora-cli demo: ". "F
    // --what -o" reports the unknown word, not -o's missing value, so the first mistake met is the
    // one said. "F -o out -- -G" makes "-G" a second positional after "--", and "--flag=1" fails
    // because a flag takes no value.
    const struct {
        const char* Words;
        const char* Problem;
    } cases[] = {
        {"F -o out --what", "unexpected '--what'"},
        {"F --what -o", "unexpected '--what'"},
        {"F -o", "-o needs a value"},
        {"F -o out --count", "--count needs a value"},
        {"F -o out --count 0", "--count needs a whole number from 1 to 10"},
        {"F -o out --count 2.5", "--count needs a whole number from 1 to 10"},
        {"F -o out --x abc", "--x needs a number, not 'abc'"},
        {"F -o out --x inf", "--x needs a number, not 'inf'"},
        {"F -o out --size 640", "--size needs WxH"},
        {"-o out", "no file given"},
        {"F G -o out", "unexpected 'G'"},
        {"F -o out -- -G", "unexpected '-G'"},
        {"F", "no output given"},
        {"F -o out --flag=1", "unexpected '--flag=1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Words);
        const ParseResult r = Parse(Demo(), Words(c.Words));
        // A mistake gives no Args, exit code 2, nothing on Out, and two lines on Err: the problem,
        // then the usage written from the declaration, with the required -o unbracketed and the
        // repeating --column marked "...".
        ASSERT_FALSE(r.Args);
        EXPECT_EQ(r.Error.ExitCode, 2);
        EXPECT_EQ(r.Error.Out, "");
        EXPECT_EQ(r.Error.Err, "velora-cli demo: " + std::string(c.Problem) +
                                   "\nusage: velora-cli demo FILE -o OUT [--count N] [--x X] "
                                   "[--size WxH] [--column C]... [--flag]\n");
    }
}

TEST(ArgumentParser, ProducesTheValuesInTheirKinds) {
    // Both "--count=3" and "--count 4" are accepted, and "-o -out.png" takes the dashed word as
    // -o's value because -o needs one.
    const ParseResult r = Parse(
        Demo(), Words("--column a F --count=3 -o -out.png --x -2,5 --flag --column b --count 4"));
    ASSERT_TRUE(r.Args) << r.Error.Err;
    const ParsedArgs& a = *r.Args;
    EXPECT_EQ(a.Positional(0), u"F"_s);
    // A positional index past the declared ones reads as an empty string, not a failure.
    EXPECT_EQ(a.Positional(1), QString());
    EXPECT_EQ(a.Text("-o"), u"-out.png"_s);  // a value may start with "-"
    EXPECT_EQ(a.Integer("--count"), 4);      // the last one counts
    EXPECT_EQ(a.Number("--x"), -2.5);        // a decimal comma reads
    EXPECT_TRUE(a.Has("--flag"));
    EXPECT_FALSE(a.Has("--size"));
    // An option that was not typed reads as nullopt.
    EXPECT_EQ(a.Integer("--size"), std::nullopt);
    EXPECT_EQ(a.Texts("--column"), (QStringList{u"a"_s, u"b"_s}));
    const std::vector<std::pair<QString, QString>> typed = {
        {u"--column"_s, u"a"_s}, {u"--count"_s, u"3"_s},   {u"-o"_s, u"-out.png"_s},
        {u"--x"_s, u"-2,5"_s},   {u"--flag"_s, QString()}, {u"--column"_s, u"b"_s},
        {u"--count"_s, u"4"_s}};
    // Sequence keeps every option in typed order with its value as written ("3", "-2,5"), the flag
    // with an empty value, and no positionals.
    EXPECT_EQ(a.Sequence(), typed);
}

// A word such as "-t/4" is the expression when the verb's word takes one, wherever it stands;
// an option's name stays an option and an unknown "--" word stays a mistake.
TEST(ArgumentParser, AnExpressionMayStartWithADash) {
    const VerbSpec spec{
        .Name = "calc",
        .Positionals = {{.Name = "EXPR", .TakesDashWords = true, .Missing = "no expression"}},
        .Options = {{.Name = "--t", .Kind = ValueKind::Number, .ValueName = "T"}},
    };
    // "-t/4" comes before any option and fills EXPR; "--t 1" is the option with its value.
    const ParseResult before = Parse(spec, Words("-t/4 --t 1"));
    ASSERT_TRUE(before.Args) << before.Error.Err;
    EXPECT_EQ(before.Args->Positional(0), u"-t/4"_s);
    EXPECT_EQ(before.Args->Number("--t"), 1.0);
    // "-1" is the value --t needs; the following "-t" is not an option name, so it becomes the
    // expression.
    const ParseResult after = Parse(spec, Words("--t -1 -t"));
    ASSERT_TRUE(after.Args) << after.Error.Err;
    EXPECT_EQ(after.Args->Positional(0), u"-t"_s);
    EXPECT_EQ(after.Args->Number("--t"), -1.0);
    // An unknown "--" word stays a mistake even where EXPR takes dash words, and in "1 -2" EXPR is
    // already filled, so "-2" is unexpected.
    EXPECT_NE(Parse(spec, Words("1 --a0 2")).Error.Err.find("unexpected '--a0'"),
              std::string::npos);
    EXPECT_NE(Parse(spec, Words("1 -2")).Error.Err.find("unexpected '-2'"), std::string::npos);
}

// The help is the usage, a blank line, the summary, a blank line, then one line per positional and
// option, padded to one column: "--size WxH" is 10 characters, so each help text starts at column
// 14, and required options add "(needed)".
TEST(ArgumentParser, TheHelpHasALineForEachWordAndOption) {
    EXPECT_EQ(HelpText(Demo()),
              "usage: velora-cli demo FILE -o OUT [--count N] [--x X] [--size WxH] [--column "
              "C]... [--flag]\n"
              "\n"
              "Shows the parser.\n"
              "\n"
              "  FILE        a file\n"
              "  -o OUT      the output (needed)\n"
              "  --count N   a count\n"
              "  --x X       a number\n"
              "  --size WxH  a size\n"
              "  --column C  a column\n"
              "  --flag      a flag\n");
}

}  // namespace
}  // namespace velora::cli
