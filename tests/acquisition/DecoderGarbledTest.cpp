// Garbled replies give no reading: a letter for a digit, a blank among the digits, a digit in
// the unit or a unit the axis does not show. Each family has such replies and good replies close
// to them that still decode.

#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "acquisition/DecoderTable.h"
#include "support/TestBytes.h"

namespace velora::acquisition {
namespace {

using namespace std::literals;

using test::B;

// A reply that must fail to decode. The why text only labels the trace, and jenwayModel goes into
// the menu values, defaulting to 3310.
struct Garbled {
    int number;
    std::string_view reply;
    const char* why;
    int jenwayModel = 3310;
};

// A reply that must decode, with the exact text the decoder hands on, sign and leading zeros
// included.
struct Good {
    int number;
    std::string_view reply;
    QByteArray text;
    int jenwayModel = 3310;
};

// All menu values keep their defaults except the model, and the last field is false, unlike the
// golden test's simulated readings, which pass true.
ParsedReading Parse(int number, std::string_view reply, int jenwayModel) {
    InstrumentMenuValues menus;
    menus.JenwayModel = jenwayModel;
    return ParseReading(number, {B(reply), menus, false});
}

// A garbled reply must be flagged Failed and give a value of 0.0; the decoder's text is printed on
// failure to show what it made of the reply.
void ExpectUnreadable(std::span<const Garbled> rows) {
    for (const Garbled& g : rows) {
        SCOPED_TRACE(testing::Message() << "number " << g.number << ": " << g.why);
        const ParsedReading p = Parse(g.number, g.reply, g.jenwayModel);
        EXPECT_TRUE(p.Failed) << p.Decoding.Text.constData();
        EXPECT_EQ(p.Value, 0.0);
    }
}

// A good reply must not fail, and its text must match exactly, so "-00012.34" for 27 also checks
// that the zeros are kept.
void ExpectReadable(std::span<const Good> rows) {
    for (const Good& g : rows) {
        SCOPED_TRACE(testing::Message() << "number " << g.number << ": " << g.reply);
        const ParsedReading p = Parse(g.number, g.reply, g.jenwayModel);
        EXPECT_FALSE(p.Failed);
        EXPECT_EQ(p.Decoding.Text, g.text);
    }
}

// Each garbled reply has a good neighbour. "1OO.61" would read as 1.61 if letters were skipped,
// while "100.61" without a unit still decodes for 10. For 92 a plus sign before the blanks is
// dropped but a minus is kept, and for 21 and 38 the sign is joined to the digits across the
// blanks.
TEST(DecoderGarbledTest, Balances) {
    const Garbled garbled[] = {
        {10, "S S     1OO.61 g", "letter O for zero (read as 1.61)"},
        {10, "S S     1x0.61 g", "a letter among the digits (read as 10.61)"},
        {10, "S S     100.9 8 g", "a blank among the digits (read as 100.98)"},
        {10, "S S     100.98 kg", "kilograms on the gram axis"},
        {10, "S S     O00.61 g", "letter O for the first digit (read as 0.61)"},
        {30, "S S    -  2.5 kg", "kilograms, negative"},
        {43, "S D     0.O1 g", "letter O in the decimals"},
        {21, "  +12.5 lb", "pounds on the gram axis"},
        {99, "ST +0012.5O g", "letter O in the last decimal"},
        {13, "G     +   12.3 45 g  ", "a blank among the digits of the long reply"},
        {105, "+    12.3 kg", "kilograms on the short reply"},
        {36, "+  1 2.34 g", "a blank among the digits"},
        {92, "+    12.34 kg  ", "kilograms"},
        {9, "w: 001 12.5O g", "letter O in the decimals"},
        {27, "ST,+00012.34 kg", "kilograms"},
        {69, "ST,+0001Z.34  g", "letter Z for a digit"},
        {38, "A00   12.34 kg", "kilograms"},
        {134, "E01 -0. 5", "a blank after the point"},
    };
    ExpectUnreadable(garbled);
    const Good good[] = {
        {10, "S S     100.61 g", "100.61"},
        {10, "S S     100.61", "100.61"},  // an unstable weight may come without its unit
        {30, "S S    -  2.5 g", "-2.5"},
        {21, "    +  12.34 g", "+12.34"},
        {38, "    +  12.34 g", "+12.34"},
        {134, "A00    +  12.345 g  ", "+12.345"},
        {9, "001    12.34 g", "12.34"},
        {13, "+    12.345 g  ", "+12.345"},
        {92, "\x06+   12.34 g", "12.34"},
        // The sign before the blanks is the weight's: a tared balance weighs below zero.
        {92, "-    12.34 g  ", "-12.34"},
        {27, "ST,-00012.34  g", "-00012.34"},
    };
    ExpectReadable(good);
}

// The under-range text for 80 decodes to the fixed value -0.300 instead of failing, just as the
// over-range text in the golden test decodes to 3.000.
TEST(DecoderGarbledTest, NumberWithUnitReplies) {
    const Garbled garbled[] = {
        {73, "U= 1.2 34V", "a blank among the digits"},
        {73, "U= 1.234V2", "a digit after the unit"},
        {91, " 1.234 A8S", "a digit in the unit"},
        {34, "\x06 0.1l3A", "letter l for a digit"},
        {135, "V= 1 2.5ml", "a blank among the digits"},
        {133, "T: 1O.3", "letter O for zero"},
        {77, "-2.3x5;1", "a letter among the flux's digits"},
        {80, "\x02` 0.1 23A\x03", "a blank among the digits"},
        {83, "\x02` O.123A\x03", "letter O for zero"},
    };
    ExpectUnreadable(garbled);
    const Good good[] = {
        {73, "+1.234 V", "+1.234"},
        {135, " 2.500", "2.500"},
        {133, " 21.4", "21.4"},
        {77, "12.5", "12.5"},
        {80, "\x02`A-UNDER\x03", "-0.300"},
        {83, "\x02`-0.012T\x03", "-0.012"},
    };
    ExpectReadable(good);
}

TEST(DecoderGarbledTest, FieldsAndColumns) {
    const Garbled garbled[] = {
        {12, "DC  1 2.50  mV", "a blank among the digits (read as 12.5)"},
        {12, "DC  12.505 mV", "a digit where the prefix stands (read as volts)"},
        {97, "AC  1 .23  V ", "a blank before the point"},
        {20, "01\t7. 01\tpH", "a blank after the point"},
        {35, "2 1.5,22.0,23.1,24.2", "a blank in the first channel"},
        {48, "XX:7 .01pH", "a blank before the point"},
        {52, "STATUS A=0.123 B=0. 456 S", "a blank in the absorbance"},
        {53, "SND 500NM 0.1 23A", "a blank in the absorbance"},
        {102, "{1. 23}{4.56}", "a blank in the first value"},
        {118, "DC 1.2 34 mV", "a blank among the digits: a fourth word"},
        {120, "AC  2.50  k0hm", "a zero for the letter O in the unit"},
        {123, "X\t7 .01\tpH\t25.0", "a blank in the pH"},
        {126, "SAMPLE 0. 123 A", "a blank in the absorbance"},
        {127, "SAMPLE 4 5.6 %T", "a blank in the transmission"},
        {90, "12 3.4\r", "a blank in the milli-absorbance"},
        {121, "45 6.0\r", "a blank in the milli-absorbance"},
    };
    ExpectUnreadable(garbled);
    const Good good[] = {
        {12, "DC  1.234   V", "1.234"},     {12, "DC -1.234   V", "-1.234"},
        {106, "DC  1.234   V", "1.234"},    {118, "DC  1.234  V", "1.234"},
        {20, "1\t 7.01\tpH\t25.0", "7.01"}, {123, "C831\t    7.012\tpH\t   25.0", "7.012"},
        {121, "456.0\r", "0.456"},
    };
    ExpectReadable(good);
}

// Two rows for 70 pass model 3320 instead of the default 3310, so the garbled and the good check
// cover both text layouts.
TEST(DecoderGarbledTest, MeterTexts) {
    const Garbled garbled[] = {
        {11,
         "{ONo.25  7.7 8 pH 25\xf8"
         "C",
         "a blank in the pH"},
        {41, "Method 1  7. 01 pH 25.0C", "a blank after the point"},
        {42,
         "\x02\x02 ABC:7 .01 pH 25.0\xf8"
         "C",
         "a blank before the point"},
        {45, "XX 7.0 1 pH 25.0 C", "a blank in the decimals"},
        {46, "XX  1.23 40E-03  M   25.0C", "a blank in the concentration"},
        {47,
         "C:25.3\xf8"
         "C:  1.4 13mS/cm",
         "a blank in the conductivity"},
        {47,
         "C:25.3\xf8"
         "C:  1.413xS/cm",
         "a letter that is no prefix before the unit"},
        {64, "0\r1.2 34 mV\r25.0 C\r", "a blank among the digits: digits in the unit"},
        {70, "ABC   7. 01 pH  25.0 C   ", "a blank after the point"},
        {70, "ABC    7.0l pH     25.0 C     ", "letter l for a digit", 3320},
        {119, "+12.3 5'   Ok20.0  C 589", "a blank in the rotation"},
    };
    ExpectUnreadable(garbled);
    const Good good[] = {
        {41, "{P Method 1  7.01 pH  25.0\xf8", "7.01"},
        {64, "0\r-1.234 V\r", "-1.234"},
        {70, "\x20     7.01 pH   23.4 C", "7.01"},
        {70, "ABC    7.01 pH     25.0 C     ", "7.01", 3320},
        {119, " 12.345'   Ok20.0  C0.50", "12.345"},
    };
    ExpectReadable(good);
}

// The binary and fixed-column frames build their numbers from digit positions; a letter in a
// digit's place never made a number there, and must not start to.
TEST(DecoderGarbledTest, DigitFrames) {
    // Each frame differs from a golden row only by a letter in a digit position; failure shows
    // that digit positions are checked rather than read by subtracting '0'.
    const Garbled garbled[] = {
        {31,
         "\x02"
         "0106110253"
         "00O7",
         "letter O in the oxygen's digits"},
        {65,
         "\x02"
         "0008220123"
         "04S6",
         "letter S for a digit of the wind speed"},
    };
    ExpectUnreadable(garbled);
}

}  // namespace
}  // namespace velora::acquisition
