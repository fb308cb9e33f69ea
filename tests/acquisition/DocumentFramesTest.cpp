// Golden frames built from the public documents of each protocol family: one table per family,
// the document and its section above it, the document's own examples first. Each row says what
// the frame shows: a value with its y name and unit scale, or an overload or error form that must
// not become a point. The display-segment, Kern and 14-byte ASCII frames were also read by an
// independent reader (libsigrok 0.5.2 over a pseudo-terminal) and agree with it where noted.

#include <gtest/gtest.h>

#include <string_view>

#include "acquisition/DecoderTable.h"
#include "support/TestBytes.h"

namespace velora::acquisition {
namespace {

using namespace std::literals;

using test::B;

struct DocumentFrame {
    int number;
    std::string_view frame;       // the reply as the reading hands it on (line ends taken off)
    bool shows = true;            // false: overload or error, no point
    double value = 0.0;           // the displayed number
    const char16_t* y = nullptr;  // the y name the decoder finds; null: none
    double scale = 1.0;           // the unit scale onto the axis
};

constexpr bool kNoPoint = false;

void CheckFrames(const std::vector<DocumentFrame>& frames) {
    const InstrumentMenuValues menus;
    for (const DocumentFrame& f : frames) {
        SCOPED_TRACE(testing::Message() << "number " << f.number << ": "
                                        << testing::PrintToString(std::string(f.frame)));
        const ParsedReading p = ParseReading(f.number, {B(f.frame), menus, false});
        if (!f.shows) {
            EXPECT_TRUE(p.Failed) << p.Decoding.Text.constData();
            continue;
        }
        EXPECT_FALSE(p.Failed) << p.Decoding.Text.constData();
        EXPECT_DOUBLE_EQ(p.Value, f.value);
        EXPECT_DOUBLE_EQ(p.Decoding.PrefixScale, f.scale);
        if (f.y == nullptr)
            EXPECT_FALSE(p.Decoding.YName.has_value());
        else
            EXPECT_EQ(p.Decoding.YName.value_or(QString()), QString::fromUtf16(f.y));
    }
}

// Fortune Semiconductor FS9721_LP3 data sheet, "RS232 output": 14 bytes, the high nibble of byte
// i is i; SEG1 AC DC AUTO RS232, SEG2..9 sign, digits and points, SEG10 u n k diode, SEG11 m % M
// beep, SEG12 F ohm REL HOLD, SEG13 A V Hz battery, SEG14 the meter's own symbols (the VC 840's
// bit 0 is °C). Every row was read alike by libsigrok's voltcraft-vc820-ser / -vc840-ser.
TEST(DocumentFramesTest, DisplaySegmentFrames) {
    CheckFrames({
        {89, "\x17\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa0\xb0\xc0\xd4\xe0"sv, true, 1.234, u"U/V"},
        // The duty cycle: 050.0 with the "%" segment, never a temperature.
        {89, "\x13\x27\x3d\x43\x5e\x67\x7d\x8f\x9d\xa0\xb4\xc0\xd0\xe0"sv, true, 50.0, u"D/%"},
        {89, "\x15\x28\x35\x45\x5b\x69\x7f\x82\x97\xa0\xb8\xc0\xd8\xe0"sv, true, -12.34, u"I/A",
         1e-3},
        {89, "\x13\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa2\xb0\xc4\xd0\xe0"sv, true, 1.234, u"R/ohm",
         1e3},
        {89, "\x11\x20\x35\x45\x5b\x69\x7f\x82\x97\xa4\xb0\xc8\xd0\xe0"sv, true, 12.34, u"C/F",
         1e-9},
        {89, "\x13\x23\x3e\x47\x5d\x6f\x7d\x87\x9d\xa0\xb0\xc0\xd2\xe0"sv, true, 50.0, u"f/Hz"},
        {89, "\x1b\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa8\xb0\xc0\xd8\xe0"sv, true, 1.234, u"I/A",
         1e-6},
        // The diode test: 0.512 with the diode and V segments.
        {89, "\x15\x27\x3d\x4b\x5e\x60\x75\x85\x9b\xa1\xb0\xc0\xd4\xe0"sv, true, 0.512, u"U/V"},
        // The diode segment alone still reads volts.
        {89, "\x15\x27\x3d\x4b\x5e\x60\x75\x85\x9b\xa1\xb0\xc0\xd0\xe0"sv, true, 0.512, u"U/V"},
        {89, "\x11\x27\x3d\x45\x5b\x61\x7f\x8b\x9e\xa0\xb0\xc0\xd0\xe1"sv, true, 23.5, u"t/°C"},
        // Over limit: " 0L " on the digits (MOhm range).
        {89, "\x13\x20\x30\x47\x5d\x66\x78\x80\x90\xa0\xb2\xc4\xd0\xe0"sv, kNoPoint},
    });
}

// Fluke 45 Dual Display Multimeter Users Manual, chapter 5: Table 5-14 "Measurement Queries"
// (format 1, "+1.2345E+0", "+6.7890E+3") and the overload answer "+1E+9" (negative "-1E+9");
// after each answer the meter prompts "=>".
TEST(DocumentFramesTest, Fluke45Answers) {
    CheckFrames({
        {3, "+1.2345E+0", true, 1.2345},
        {3, "+6.7890E+3", true, 6789.0},
        {3, "=>-1.2345E-3", true, -0.0012345},
        {3, "+1E+9", kNoPoint},
        {3, "-1E+9", kNoPoint},
        {3, "=>+1E+9", kNoPoint},
    });
}

// IEEE 488.2 (1992) 8.7.4 <NR3 NUMERIC RESPONSE DATA>; SCPI 1999 Volume 1, 7.2.1.5: the value
// 9.9E37 stands for an overrange (+ or -), 9.91E37 for "not a number".
TEST(DocumentFramesTest, ScpiNumbers) {
    CheckFrames({
        {33, "+1.234E-03", true, 0.001234},
        {33, "-1.00000000E+01", true, -10.0},
        {33, "+9.9E37", kNoPoint},
        {33, "-9.9E37", kNoPoint},
        {33, "+9.91E37", kNoPoint},
    });
}

// Metex 14-byte ASCII display text (the Metex ME-31 / M-3850 and MASTECH MAS-345 manuals,
// "RS-232C interface"): mode (2), value with sign and point (7), unit with its prefix (4), CR.
// Over limit shows "O.L" in the value. libsigrok's metex14 reader (mastech-mas345) reads the
// MAS-345 rows alike, capacitance in farads; the MAS-345's axis is "C/nF".
TEST(DocumentFramesTest, MetexAsciiTexts) {
    CheckFrames({
        {12, "DC -1.234   V", true, -1.234, nullptr},
        {12, "OH  1.234 MOhm", true, 1.234, nullptr, 1e6},
        {97, "AC  123.4  mV", true, 123.4, nullptr, 1e-3},
        {97, "CA  1.234  nF", true, 1.234, nullptr, 1e-9},
        {12, "DC    O.L   V", kNoPoint},
        {106, "CA  12.34  nF", true, 12.34, nullptr, 1.0},
        {106, "CA  1.234  uF", true, 1.234, nullptr, 1e3},
        {106, "CA  123.4  pF", true, 123.4, nullptr, 1e-3},
        {106, "DC  1.234   V", true, 1.234, nullptr, 1.0},
        {106, "OH  1.234 KOhm", true, 1.234, nullptr, 1e3},
        {106, "OH    .OL MOhm", kNoPoint},
    });
}

// Mettler Toledo MT-SICS reference manual, commands S and SI: "S S" a stable weight, "S D" a
// dynamic one, each "S x", the weight right-aligned in 10 places, a blank and the unit; "S +"
// overload, "S -" underload, "S I" command not executable now.
TEST(DocumentFramesTest, MettlerSicsAnswers) {
    CheckFrames({
        {10, "S S     100.00 g", true, 100.0},
        {43, "S D       1.23 g", true, 1.23},
        {30, "S S     -12.34 g", true, -12.34},
        {10, "S +", kNoPoint},
        {30, "S -", kNoPoint},
        {43, "S I", kNoPoint},
    });
}

// Sartorius operating instructions (CB, LE series), "Data output format with 16 characters":
// sign, blank, weight in 8 places with leading zeros as blanks, blank, unit in 3; CR LF. With an
// ID code, 6 characters go before it (22 characters). Errors are "Err ###".
TEST(DocumentFramesTest, SartoriusPrintLines) {
    CheckFrames({
        {13, "+  1255.7 g  ", true, 1255.7},
        {105, "-     12.3 g  ", true, -12.3},
        {13, "N     +  1255.7 g  ", true, 1255.7},
        {105, "Err 123       ", kNoPoint},
    });
}

// A&D instruction manuals (EK-i, HF series), "A&D standard format": header ST (stable) or US
// (unstable), comma, sign and weight in 9 places, unit in 3; CR LF. No overload form of this
// format was found in the manuals at hand.
TEST(DocumentFramesTest, AndStandardFormat) {
    CheckFrames({
        {27, "ST,+00012.34  g", true, 12.34},
        {69, "US,-00001.50  g", true, -1.5},
    });
}

// KERN EW/EG-N operating instructions, 8.4 "Data output": sign, 7 (6-digit format) or 8
// (7-digit format) data characters, unit U1 U2 (" G" gram, "CT" carat, ...), S1, S2 ('S' stable,
// 'U' unstable, 'E' o-Err/u-Err); CR LF. The EW answers its command with ACK first, the EG with
// A00. libsigrok's kern-ew-6200-2nm reader takes the same layout (it reads the sign and the
// blanks after it as one number, so it shows 0 for these weights; the layout is the manual's).
TEST(DocumentFramesTest, KernPrintLines) {
    CheckFrames({
        {92, "+  12.34 G S", true, 12.34},
        {92, "-   1.23 G U", true, -1.23},
        {92, "\x06+  12.34 G S", true, 12.34},
        {92, "+ 123.45CT S", true, 123.45, nullptr, 0.2},
        {92, "+       0 G E", kNoPoint},
        {92, "+     12 PC S", kNoPoint},  // pieces are no weight
        {134, "A00+  12.345 G S", true, 12.345},
        {134, "A00-   1.234 G S", true, -1.234},
        {134, "A00+       0 G E", kNoPoint},
    });
}

// KERN 572/573, KB, DS and FKB operating instructions, "Description of the data transfer": 16
// characters and CR LF, the weight right-aligned with its sign before it, then the unit; a fault
// is "Error".
TEST(DocumentFramesTest, KernPrecisionBalanceLines) {
    CheckFrames({
        {99, "        12.34 g ", true, 12.34},
        {99, "  -      1.50 g ", true, -1.5},
        {21, "        12.34 g ", true, 12.34},
        {99, "       Error", kNoPoint},
    });
}

// No public document was found for the other families: the elma/TES multimeter and sound-level
// words, the TES BCD frames, the framed meter texts (31, 58, 65), the interface boxes' frame
// protocol, the MetraHIT nibbles, the pH meters' printouts, the spectrophotometers and the Bosch
// and Vibra balances. Their golden frames stay those of DecoderGoldenTest.

}  // namespace
}  // namespace velora::acquisition
