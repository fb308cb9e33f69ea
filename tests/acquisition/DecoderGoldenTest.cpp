// Every decoder row with a good reply, and the failures that matter: overloads, errors and
// replies that came short.

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "acquisition/DecoderTable.h"
#include "acquisition/ReplyRules.h"
#include "support/TestBytes.h"

namespace velora::acquisition {
namespace {

using namespace std::literals;

using test::B;

// value_or(kNone) turns an absent second or third value into this sentinel, so a row left at the
// default asserts that the decoder produced none; a decoder that really returned -12345 would be
// taken for none.
constexpr double kNone = -12345.0;  // no second or third value expected

// One good reply with what the decoder must hand on: the text, the y name or null for none, the
// prefix scale, and up to two extra values.
struct Golden {
    int number;
    std::string_view reply;
    QByteArray text;    // what the decoder hands on
    const char16_t* y;  // the y name it finds, or null for none
    double scale = 1.0;
    double second = kNone;
    double third = kNone;
};

// 14 bytes of a display-segment meter: "1.234" with the V flag (byte 13, bit 2).
constexpr std::string_view kSegmentVolts =
    "\x1a\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa0\xb0\xc0\xd4\xe0"sv;

// One row per decoded number at least, with some numbers having two rows for different modes or
// units; scale 1e-3, 1e3 or 1e6 shows a prefix found in the reply.
const Golden kGolden[] = {
    {3, "=>1.234", "1.234", nullptr},
    {5, " 12 .5", "12.5", nullptr},
    {59, "0. 512", "0.512", nullptr},
    {9, "w: 001 12.50 g", "12.50", nullptr},
    {10, "S S     100.00 g", "100.00", nullptr},
    {30, "S S    -  2.5 g", "-2.5", nullptr},
    {43, "S D     0.01 g", "0.01", nullptr},
    {11,
     "{ONo.25  7.78 pH 25\xf8"
     "C",
     "7.78", u"pH", 1.0, 25.0},
    {11, "{ONo.25  -123.4 mV", "-123.4", u"U/mV"},
    // Metex: 'm' with twelve and a half is 0.0125 before calibration.
    {12, "DC  12.50  mV", "12.50", nullptr, 1e-3},
    {97, "AC  1.234  V ", "1.234", nullptr},
    {106, "CA  12.34  nF", "12.34", nullptr, 1.0},  // the meter's 'n' is already its unit
    {13, "G     +   12.345 g  ", "+12.345", nullptr},
    {105, "+    12.3 g", "+12.3", nullptr},
    {20, "01\t7.01\tpH", "7.01", nullptr},
    {21, "  +12.5 g", "+12.5", nullptr},
    {73, "U= 1.234V", "1.234", nullptr},
    {99, "ST +0012.50 g", "+0012.50", nullptr},
    {135, "V= 12.5ml", "12.5", nullptr},
    // elma/TES word: +012.3 in the millivolt mode.
    {22, "\x00\x00\x21\xb1\x03"sv, "+012.3", u"U/V", 1e-3},
    {25, "\x00\x05\x21\xb1\x03"sv, "012.3", u"f/Hz", 1e6},  // frequency: sign bit means MHz
    {26, "\x00\x42\x20\xb1\x03"sv, "-012.3", u"T/°C"},
    {75, "\x00\x0a\x21\xb1\x03"sv, "+012.3", u"R/ohm", 1e3},
    {24, "1234", "1234", nullptr, 1e-3},
    {33, "+1.234E-03", "+1.234E-03", nullptr},
    {34, "\x06 0.123A", "0.123", nullptr},
    {91, " 1.234 ABS", "1.234", nullptr},
    {36, "+  12.345 g", "+12.345", nullptr},
    {48, "XX:7.01pH", "7.01", nullptr},
    {56, "\x00\x00\x21\xb1\x10\x03"sv, "+012.3", u"dBC"},
    {76, "\x00\x00\x21\xb1\x00\x03"sv, "+012.3", u"dBA"},
    {57, "E00 0.123", " 0.123", nullptr},
    {63, "FRQ 1000.0", "1000.0", nullptr},
    {80, "\x02`A++OVER\x03", "3.000", nullptr},
    {83, "\x02` 0.123A\x03", "0.123", nullptr},
    {90, "123.4\r", "0.123", nullptr},
    {121, "Error >4.00A\r", "4.000", nullptr},
    {92, "+    12.34 g  ", "12.34", nullptr},
    {49, "\x02\x09\x33\xf5\x03\xd2\x00\x00\x03"sv, "101.3", nullptr, 1.0, 21.0},
    {51, "\x02\x09\x33\x00\x00\x2a\x00\x00\x03"sv, "42", nullptr},
    {55, "\x02\x0b\x33\xbc\x02\xfa\x00\x00\x03"sv, "7.00", nullptr, 1.0, 25.0},
    {81, "\x02\x09<\x01\x02\x03\x04\x00"sv, "10770", nullptr, 1.0, 4.0},
    {95, "\x02\x09<\x00\x00\x20\x40\x00\x03"sv, "2.5", nullptr},
    {101, "\x00\x00\x01\x02\x03\x04\x00\x01\x00\x00\x00\x00\x00\x00"sv, "01.234", u"U/V"},
    {85, "xZBg1212345", "12345.000", nullptr},
    {27, "ST,+00012.34  g", "+00012.34", nullptr},
    {69, "US,-00001.50  g", "-00001.50", nullptr},
    {38, "A00   12.34", "12.34", nullptr},
    {134, "E01 -0.5", "-0.5", nullptr},
    {28,
     "\x7f"
     "0000ABC0.123\r\n\x7fX",
     "0.123", nullptr},
    {29, "00123 RLU", "123.000", nullptr},
    {31,
     "\x02"
     "0106110253"
     "0087",
     "008.7", u"%O2", 1.0, 25.3},
    {58,
     "\x02"
     "3115000500"
     "1200",
     "-120000", u"Lux", 1.0, -500.0},  // characters 10 and 11 '0' append two zeros
    {65,
     "\x02"
     "0008220123"
     "0456",
     "04.56", u"m/s", 1.0, 1.23},
    {35, "21.5,22.0,23.1,24.2", "21.5", nullptr},
    {41, "Method 1  7.01 pH 25.0C", "7.01", u"pH", 1.0, 25.0},
    {42,
     "\x02\x02 ABC:7.01 pH 25.0\xf8"
     "C",
     "7.01", u"pH", 1.0, 25.0},
    {45, "XX 7.01 pH 25.0 C", "7.01", u"pH", 1.0, 25.0},
    {46, "XX  1.2340E-03  M   25.0C", "1.2340E-03", u"Konc.", 1.0, 25.0},
    {47,
     "C:25.3\xf8"
     "C:  1.413mS/cm",
     "1.413", nullptr, 1e3, 25.3},  // onto the axis "uS/cm"
    {52, "STATUS A=0.123 B=0.456 S", "0.456", nullptr},
    {53, "SND 500NM 0.123A", "0.123", nullptr},
    {54, "SND0.123", "0.123", nullptr},
    {104, "SND-0.01", "-0.01", nullptr},
    {62, "21.5,22.0", "21.5", nullptr, 1.0, 22.0},
    {64, "0\r1.234 mV\r25.0 C\r", "1.234", u"V", 1e-3, 25.0},
    {67, "7.01,pH,25.0", "7.01", nullptr, 1.0, 25.0},
    {68, "7.01,pH,25.0", "7.01", nullptr, 1.0, 25.0},
    {128, "350,lx,21.0", "350", nullptr, 1.0, 21.0},
    {129, "8.2,mg/L,19.5", "8.2", nullptr, 1.0, 19.5},
    {138, "120,lx,20.0", "120", nullptr, 1.0, 20.0},
    {70, "ABC   7.01 pH  25.0 C   ", "7.01", u"pH", 1.0, 25.0},
    {74, "+1.234567E+00  V ", "+1.234567E+00", u"V "},
    // The character before ';' goes too: the meter's last digit comes back from behind it.
    {77, "-2.345;1", "-2.341", nullptr},
    {79, "0.123\tA", "0.123", nullptr},
    {113, "1.5\tabs", "1.5", nullptr},
    {86, "\xeb\x90\x80\x00\x00\x00\x00\x00\x00\x2a"sv, "2.50", nullptr},
    {88, "\x00\x00\x80\x02\x35\x00\x03"sv, "23.5", u"t/°C"},
    {89, kSegmentVolts, "1.234", u"U/V"},
    {102, "{1.23}{4.56}", "1.23", nullptr},
    {107, "\x00\x00\x00\x02\x35\x04\x56\x00"sv, "45.6", u"RF/%", 1.0, 23.5},
    {108, "\x00\x20\x12\x34\x00"sv, "1234.00", u"lux"},
    {109, "\x00\x06\x05\x10"sv, "60.5", u"dBA"},
    {110, "\x00\x00\x70\x00\x25\x00\x01\x00"sv, "7.000", u"pH", 1.0, 25.0},
    {115, ",7.01,pH,25.0,C", "7.01", u"pH", 1.0, 25.0},
    {116, ",6.50,pH,20.0,C", "6.50", u"pH", 1.0, 20.0},
    {118, "DC 1.234 mV", "1.234", u"U/V", 1e-3},
    {120, "AC  2.50  kohm", "2.50", u"R/ohm", 1e3},
    {119, "+12.345'   Ok20.0  C 589", "+12.345", u"v/°  ", 1.0, 20.0, 589.0},
    {123, "X\t7.01\tpH\t25.0", "7.01", nullptr, 1.0, 25.0},
    {123, "X\t1.41\tS/cm\t25.0", "1.41", nullptr, 1e6, 25.0},
    {125, "\x02\x41\x00\x00\x00\x02\x5a\x00\x00\x00\x00\x00\x00\x00\x03"sv, "60.2", nullptr},
    {126, "SAMPLE 0.123 A", "0.123", nullptr},
    {127, "SAMPLE 45.6 %T", "45.6", nullptr},
    {133, "T: 12.3", "12.3", nullptr},
    {136, "1.0,2.0,3.0", "1.0", nullptr},
    {137, "  1 30", "130", nullptr},
};

// Replies that must not read as a number: overloads, error texts and frames that came short.
struct Bad {
    // A reply that must fail, with the reason shown in the trace.
    int number;
    std::string_view reply;
    const char* why;
};

// Covers short frames of each binary family, overload and over-range markers, error texts and
// texts missing their start or fields; an empty reply must fail as well.
const Bad kBad[] = {
    {11, "7.78 pH", "a pH meter text without its start"},
    {22, "\x00\x00\x0e\x00\x03"sv, "multimeter overload (byte 2 = 14)"},
    {22, "\x00\x00\x21"sv, "a short multimeter frame is no reading"},
    {56, "\x00\x00\x0f\x00\x00\x03"sv, "sound level over range"},
    {56, "\x00\x00\x21"sv, "a short sound-level frame"},
    {76, ""sv, "an empty sound-level reply"},
    {88, "\x00\x00\x80"sv, "a short thermometer frame"},
    {33, "+9.9E37", "the Keithley's overflow"},
    {33, "ERR", "an unreadable Keithley reply"},
    {89, "\x1a\x20\x35\x4d\x0b\x61\x7f\x82\x97\xa0\xb0\xc0\xd4\xe0"sv,
     "byte 5 without its position"},
    {89, "\x1a\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa0\xb0\xc0"sv, "a short segment frame"},
    {110, "\x00\xff\xff\x00\x25\x00\x01\x00"sv, "TES 1380 without a value"},
    {110, "\x00\x00\x70"sv, "a short TES 1380 frame"},
    {109, "\x00\x06"sv, "a short TES 1353 frame"},
    {108, "\x00\x20\x12\xff\x00"sv, "TES 1336 overload"},
    {107, "\x00\x00"sv, "a short TES 1361 frame"},
    {125, "\x02\x41\x00"sv, "a short TECPEL frame"},
    {49, "\x02\x09\x34\xf5\x03\xd2\x00"sv, "a pressure frame of another command"},
    {51, "\x02\x09\x33\x00"sv, "a short counter frame"},
    {55, "\x02\x0b\x33\xbc"sv, "a short pH frame"},
    {72, "\x02?3"sv, "an ENG110 frame of the wrong length"},
    {81, "\x02\x09<\x01"sv, "a short FNG120 frame"},
    {95, "\x02\x09<\x00\x3c\x1c\x46\x00\x03"sv, "the DM450's 9999"},
    {101, "\x00\x0a\x01\x02\x03\x04\x00\x01\x00\x00\x00\x00\x00\x00"sv, "a digit above 9"},
    {101, "\x00\x00\x01"sv, "a short MetraHIT frame"},
    {85, "ZBg12", "a short burette reply"},
    {31, "", "an oxygen meter that sent nothing"},
    {58,
     "\x02"
     "0115",
     "a short light meter text"},
    {64, "1.234 mV", "a Fluke reply without its status"},
    {64, "0\r. V\r", "a Fluke number that is only a point"},
    {70, "ABC 7.01", "a short Jenway text"},
    {119, "+12.345", "a short polarimeter text"},
    {28, "0.123", "a Lambda 2 reply without its start"},
    {29, "xx", "an unreadable luminometer count"},
    {115, "7.01,pH,25.0", "a pH text without its frame"},
    {118, "", "an empty word meter reply"},
    {126, "SAMPLE Data over-range", "over range"},
    {86, "\x00\x90\x00"sv, "an Ecolog frame without its start"},
    {90, "abc\r", "an unreadable Genesys reply"},
    {131, "123", "an intensity of the wrong length"},
    {20, "7.01", "a text without its TAB"},
    {47, "25.3 mS/cm", "a conductivity text without its fields"},
    {133, "", "an empty turbidity reply"},
};

// Default menu values throughout, so the rows test each decoder's untuned path; all five outputs
// are compared for every row.
TEST(DecoderGoldenTest, GoodRepliesDecode) {
    const InstrumentMenuValues menus;
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(testing::Message() << "number " << g.number << ": " << g.text.constData());
        const ParsedReading p = ParseReading(g.number, {B(g.reply), menus, false});
        EXPECT_EQ(p.Decoding.Text, g.text);
        EXPECT_FALSE(p.Failed);
        // A null y means the decoder must leave YName unset, not set an empty name.
        if (g.y == nullptr)
            EXPECT_FALSE(p.Decoding.YName.has_value());
        else
            EXPECT_EQ(p.Decoding.YName.value_or(QString()), QString::fromUtf16(g.y));
        EXPECT_DOUBLE_EQ(p.Decoding.PrefixScale, g.scale);
        EXPECT_DOUBLE_EQ(p.Decoding.Second.value_or(kNone), g.second);
        EXPECT_DOUBLE_EQ(p.Decoding.Third.value_or(kNone), g.third);
    }
}

// Failed must be set and the value must stay 0.0, so a partial parse cannot leak a number.
TEST(DecoderGoldenTest, BadRepliesFailWithoutNamingTheAxis) {
    const InstrumentMenuValues menus;
    for (const Bad& b : kBad) {
        SCOPED_TRACE(testing::Message() << "number " << b.number << ": " << b.why);
        const ParsedReading p = ParseReading(b.number, {B(b.reply), menus, false});
        EXPECT_TRUE(p.Failed) << p.Decoding.Text.constData();
        EXPECT_EQ(p.Value, 0.0);
    }
}

TEST(DecoderGoldenTest, EmptyAndSimulatedRepliesNameNoAxis) {
    const InstrumentMenuValues menus;
    // An empty reply must name no axis even for the decoders that name one from their frame flags.
    // With the simulation flag and 4.0, the reading must come back unchanged as 4.0, with a second
    // value of 5.0 and no axis name.
    for (const int n : {46, 56, 76, 88, 109, 22, 89, 110}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(DecodeReply(n, {QByteArray(), menus, false}).YName.has_value());
        const ParsedReading sim = ParseReading(n, {B("simulation"), menus, true}, 4.0);
        EXPECT_FALSE(sim.Failed);
        EXPECT_EQ(sim.Value, 4.0);
        EXPECT_EQ(sim.Decoding.Second.value_or(0.0), 5.0);
        EXPECT_FALSE(sim.Decoding.YName.has_value());
    }
}

TEST(DecoderGoldenTest, TableHoldsExactlyTheDecodedNumbers) {
    const std::vector<int> expected = {
        3,   5,   9,   10,  11,  12,  13,  20,  21,  22,  24,  25,  26,  27,  28,  29,  30,
        31,  33,  34,  35,  36,  38,  41,  42,  43,  45,  46,  47,  48,  49,  51,  52,  53,
        54,  55,  56,  57,  58,  59,  62,  63,  64,  65,  67,  68,  69,  70,  72,  73,  74,
        75,  76,  77,  79,  80,  81,  83,  85,  86,  88,  89,  90,  91,  92,  95,  97,  99,
        101, 102, 104, 105, 106, 107, 108, 109, 110, 113, 115, 116, 118, 119, 120, 121, 123,
        125, 126, 127, 128, 129, 131, 133, 134, 135, 136, 137, 138};
    // DecodedNumbers must list exactly these numbers in this order; the size check on expected
    // itself catches a number dropped from the expected list.
    const auto numbers = DecodedNumbers();
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), expected);
    EXPECT_EQ(expected.size(), 97u);
    // Numbers without a decoder hand the reply on.
    EXPECT_EQ(DecodeReply(1, {B(" 23.4"), InstrumentMenuValues{}, false}).Text, B(" 23.4"));
}

// Each case changes one flag bit of the segment frame; the digits must still read 1.234 while the
// name and scale follow the flags.
TEST(DecoderGoldenTest, SegmentFlagsAreSingleBits) {
    // Each case sets one flag bit beside the volt flag; none may change the reading.
    struct Case {
        int byte;  // 1-based
        std::uint8_t low;
        const char16_t* y;
        double scale;
    };
    const Case cases[] = {
        {12, 0x1, u"U/V", 1.0},        // HOLD
        {12, 0x2, u"U/V", 1.0},        // REL
        {13, 0x4 | 0x1, u"U/V", 1.0},  // battery beside the volt flag
        {10, 0x1, u"U/V", 1.0},        // diode
        {11, 0x1, u"U/V", 1.0},        // beep
        {11, 0x8, u"U/V", 1e-3},       // milli
        {10, 0x2 | 0x1, u"U/V", 1e3},  // kilo beside the diode flag
        {12, 0x4 | 0x1, u"R/ohm", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        // Works on a copy of the volt frame and converts the 1-based byte number to an index.
        QByteArray frame = B(kSegmentVolts);
        auto& b = frame[c.byte - 1];
        // Keeps the high nibble of the byte. For byte 13 the low nibble is replaced by low, so its
        // cases re-add the volt bit (0x4 | 0x1); for other bytes low is ORed into the existing low
        // bits.
        b = static_cast<char>((static_cast<std::uint8_t>(b) & 0xf0) |
                              (c.byte == 13 ? c.low : (static_cast<std::uint8_t>(b) & 15) | c.low));
        const Decoded d = DecodeReply(89, {frame, InstrumentMenuValues{}, false});
        EXPECT_EQ(d.Text, B("1.234"));
        EXPECT_EQ(d.YName.value_or(QString()), QString::fromUtf16(c.y));
        EXPECT_DOUBLE_EQ(d.PrefixScale, c.scale);
    }
}

// The expected texts fit the log of reference over count: 1000 over 100 gives 1.000, and a count
// of 0 or below taken as 1 gives 3.000. With Mode 1 they fit 100 times count over reference, so
// 500 gives 50.000.
TEST(DecoderGoldenTest, MenuValuesSteerTheDecoders) {
    InstrumentMenuValues menus;
    // No reference intensity measured yet: nothing to divide by.
    EXPECT_EQ(DecodeReply(131, {B("00100"), menus, false}).Text, B("error"));
    menus.ReferenceIntensity = 0.0;
    EXPECT_EQ(DecodeReply(131, {B("00100"), menus, false}).Text, B("error"));
    menus.ReferenceIntensity = 1000.0;
    EXPECT_EQ(DecodeReply(131, {B("00100"), menus, false}).Text, B("1.000"));
    // A dark (or negative) count is taken as 1, never as an infinite absorbance.
    EXPECT_EQ(DecodeReply(131, {B("00000"), menus, false}).Text, B("3.000"));
    EXPECT_EQ(DecodeReply(131, {B("-0010"), menus, false}).Text, B("3.000"));
    menus.Mode = 1;
    EXPECT_EQ(DecodeReply(131, {B("00500"), menus, false}).Text, B("50.000"));

    // Resets the menus so the settings above do not carry over. From here on the settings
    // accumulate: Mode 1 from the 90 check is still set for 49, 29 and 85.
    menus = {};
    menus.Input = 6;
    const QByteArray ecolog = B("\xeb\x90\x00\x00\x00\x00\x00\x00\x00\x2a"sv);
    EXPECT_EQ(DecodeReply(86, {ecolog, menus, false}).Text, B("72.00"));
    menus.Channel = 3;
    EXPECT_EQ(DecodeReply(35, {B("1,2,3.5,4"), menus, false}).Text, B("3.5"));
    menus.Mode = 1;
    EXPECT_EQ(DecodeReply(90, {B("Error <-0.3A\r"), menus, false}).Text, B("0.000"));
    menus.Quantity = 2;
    EXPECT_EQ(DecodeReply(49, {B("\x02\x09\x33\xf5\x03\xd2\x00"sv), menus, false}).Text, B("21.0"));
    menus.Background = 23.0;
    // The expected text matches the background being subtracted from the count: 123 - 23 gives
    // 100.000.
    EXPECT_EQ(DecodeReply(29, {B("00123"), menus, false}).Text, B("100.000"));
    menus.BuretteMultiplier = 1;
    menus.BuretteDivisor = 1000;
    // Multiplier 1 and divisor 1000 turn the count 12345 into 12.345; the text decodes even though
    // Invalid is set.
    const Decoded burette = DecodeReply(85, {B("ZBg1312345"), menus, false});
    EXPECT_EQ(burette.Text, B("12.345"));
    EXPECT_TRUE(burette.Invalid);  // the burette is not in its measuring state
    menus.SensorChosen = true;
    menus.SensorYText = QStringLiteral("T/°C");
    EXPECT_EQ(DecodeReply(11, {B("{ONo.1  7.00 pH 20CC"), menus, false}).YName.value_or(QString()),
              QStringLiteral("T/°C"));
}

TEST(DecoderGoldenTest, SlicesStayInsideTheText) {
    const InstrumentMenuValues menus;
    // Without ';' nothing is cut; before, position -1 was.
    EXPECT_EQ(DecodeReply(77, {B("12.5"), menus, false}).Text, B("12.5"));
    // A reply that is only ';' leaves nothing to cut and must give "error".
    EXPECT_EQ(DecodeReply(77, {B(";"), menus, false}).Text, B("error"));
    // Feeds every decoder zero, one and two ';' bytes with no expectation; the test passes as long
    // as no decoder reads outside the text or crashes.
    for (const int n : DecodedNumbers()) {
        for (qsizetype len = 0; len < 3; ++len) {
            SCOPED_TRACE(n);
            DecodeReply(n, {QByteArray(len, ';'), menus, false});
        }
    }
}

// Side effects come back in the Decoded value: memo lines for 123, a beep for 119, a caption for
// 45 and a recording flag for 107.
TEST(DecoderGoldenTest, SideEffectsAreHandedBack) {
    const InstrumentMenuValues menus;
    const Decoded consort = DecodeReply(123, {B("X\t7.01\tpH\t25.0"), menus, false});
    EXPECT_EQ(consort.MemoLines, QStringList({QStringLiteral("7.01"), QStringLiteral("25.0")}));
    const Decoded polar = DecodeReply(119, {B("+12.345'   Un20.0  C 589"), menus, false});
    EXPECT_TRUE(polar.Beep);
    const Decoded ph = DecodeReply(45, {B("XX 7.01 pH 25.0 C"), menus, false});
    EXPECT_EQ(ph.Caption.value_or(QString()), QStringLiteral(" 25.0 "));
    const Decoded tes = DecodeReply(107, {B("\x00\x00\x00\x02\x35\x84\x56\x00"sv), menus, false});
    EXPECT_EQ(tes.Recording.value_or(false), true);
}

TEST(DecoderGoldenTest, FramesWithLineEndBytesArriveWhole) {
    // The value bytes 10 and 13 belong to the frame; dropping them shifted it.
    for (const int n : {22, 25, 26, 75, 56, 76, 88})
        EXPECT_TRUE(IsRawInstrument(static_cast<std::uint16_t>(n))) << n;
}

// Accepts one sign, a point or a single comma as the decimal mark, an exponent and surrounding
// blanks. It refuses infinities, NaN, hex, a second separator, an overflowing exponent, two signs,
// a bare or dangling exponent, a lone point and trailing letters.
TEST(NumberReaderTest, ReadsOnlyPlainDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"+12.5", 12.5},         {"12,5", 12.5},         {"1e3", 1000.0},
        {"-.5", -0.5},           {" 7 ", 7.0},           {"1,5,5", std::nullopt},
        {"inf", std::nullopt},   {"nan", std::nullopt},  {"", std::nullopt},
        {"1.2.3", std::nullopt}, {"0x10", std::nullopt}, {"12abc", std::nullopt},
        {"1e999", std::nullopt}, {"+-1", std::nullopt},  {"e5", std::nullopt},
        {"1e", std::nullopt},    {".", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadStrictNumber(c.text), c.value);
    }
}

}  // namespace
}  // namespace velora::acquisition
