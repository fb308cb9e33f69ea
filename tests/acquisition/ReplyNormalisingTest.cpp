/*
 * Tests the handling of instrument replies. CleanReply strips framing and control bytes from a raw
 * reply, and BuildFrame makes length-and-checksum frames. NormaliseReply rewrites a reply per
 * instrument number into the text used further on, and ProbeVersionOf finds a version number in a
 * probe reply. Only NormaliseReply needs the fixture's state and memo. It may also change the y
 * name or write memo lines.
 */
#include <gtest/gtest.h>

#include "acquisition/ReplyNormalising.h"
#include "instruments/InstrumentTable.h"
#include "instruments/ProbeReplies.h"
#include "support/StateFixture.h"

namespace velora::acquisition {
namespace {

using instruments::BuildFrame;

// A size is needed whenever the bytes contain NUL, because the plain const char* form stops at the
// first NUL.
QByteArray B(const char* text, qsizetype size = -1) {
    return size < 0 ? QByteArray(text) : QByteArray(text, size);
}

TEST(CleanReplyTest, KeepsPrintableBytesWithinTheFrame) {
    struct Case {
        const char* name;
        QByteArray in;
        QByteArray out;
    };
    // "\x02\x08" frames eight bytes counting STX and the length byte itself, so ETX and "XYZ" fall
    // outside. In the 100-byte case the length byte stays as printable 'd'.
    const std::vector<Case> cases = {
        {"five bytes stay as they are",
         B("\x01\x02"
           "ab\x03"),
         B("\x01\x02"
           "ab\x03")},
        {"control bytes go", B("\x02\x01PHTM105\x03"), B("PHTM105")},
        {"a frame is read as far as its length byte", B("\x02\x08\x80RM400\x03XYZ"),
         B("\x80RM400")},
        // The length byte promises 100 bytes; only eight came.
        {"a length beyond what arrived stops at the last byte", B("\x02\x64\x80PTM10"),
         B("d\x80PTM10")},
        {"a leading ampersand goes", B("&ENG110"), B("ENG110")},
        {"more than 100 bytes are cut", QByteArray(150, 'x'), QByteArray(100, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CleanReply(c.in), c.out);
    }
}

TEST(BuildFrameTest, LengthCountsTheFrameAndTheChecksumZeroesTheSum) {
    // STX 2 + length 5 + 0x80 (128) + 0x76 (118) + ETX 3 = 256, so the byte sum is 0 mod 256.
    EXPECT_EQ(BuildFrame(128), B("\x02\x05\x80\x76\x03", 5));
    // The pressure meter's "stop sending" frame.
    EXPECT_EQ(BuildFrame(130, B("\0", 1)), B("\x02\x06\x82\x00s\x03", 6));
    const QByteArray frame = BuildFrame(200, B("abcdef"));
    unsigned sum = 0;
    for (const char c : frame)
        sum += static_cast<std::uint8_t>(c);
    EXPECT_EQ(sum % 256, 0u);
    EXPECT_EQ(frame.size(), frame[1]);
    // The length must fit in one byte, so a 400-byte payload is cut to a 255-byte frame.
    EXPECT_EQ(BuildFrame(1, QByteArray(400, 'a')).size(), 255);
}

class NormaliseTest : public test::StateFixture {};

TEST_F(NormaliseTest, RewritesByInstrument) {
    struct Case {
        int number;
        QByteArray in;
        QByteArray out;
    };
    // Examples: a lone "REV" for 54 is returned unchanged, and CR LF for 66 becomes two spaces.
    // For 80, with no 'C', only the last byte is left.
    const std::vector<Case> cases = {
        {28,
         B("\x7f"
           "502 Lambda\n"),
         B("Lambda2")},
        {34, B("\x15"), B("\x06spektrofotometer")},
        {38,
         B("\x06"
           "O8"),
         B("Shinko: O8")},
        {92, B("Kern EW 600"), B("Kern EW: Kern EW 600")},
        {54, B("REV GENESYS 20"), B(" GENESYS 20")},
        {54, B("REV"), B("REV")},
        {61, B("\x02\x05\x06\xf0\x03", 5), B("Skolelog 755")},
        {66, B("ID:HM407\r\nX"), B("ID:HM407  X")},
        {83,
         B("\x01"
           "CECIL  CE 2041\x03"),
         B("CECIL  CE 2041")},
        // No 'C' anywhere: the search stops at the last byte instead of running off the end.
        {80, B("XXXXXXX"), B("X")},
        {90, B("GENESYS8 1.0\rrest"), B("GENESYS8 1.0\r")},
        {114, B("@ "), B("@ Hitachi U-1000/U-1100")},
        {51,
         B("\x02\x0c\x80"
           "ab#RM400#",
           12),
         B("RM400#")},
        {87, B("&xxCNT150"), B("CNT150")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(NormaliseReply(state, c.number, c.in, memo), c.out);
    }
}

TEST_F(NormaliseTest, TheMultimeterShowsItsReadingWithPrefixAndUnit) {
    // The elma word for +012.3 in the millivolt mode.
    EXPECT_EQ(NormaliseReply(state, 22, B("\x00\x00\x21\xb1\x03", 5), memo), B("+012.3mV"));
    // Normalising also sets the y-axis name as a side effect on state.
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/V"));
}

TEST_F(NormaliseTest, PolarimeterStatusLineGoesToTheMemo) {
    const QByteArray line("2023-01-01 Ok  +12.345 deg");
    // For 119 the reply becomes a fixed instrument name, and the whole line goes to the memo
    // unchanged.
    EXPECT_EQ(NormaliseReply(state, 119, line, memo), B("ADP220 Polarimeter"));
    EXPECT_EQ(memo.Lines(), QStringList{QString::fromLatin1(line)});
}

TEST(ProbeVersionTest, ReadsTheVersionWhereEachFamilyPutsIt) {
    struct Case {
        int number;
        const char* reply;
        std::optional<double> version;
    };
    // An empty optional means no number was found. For 49, "1.25abc" gives 1.25 but "1.25#abc"
    // gives none, and "PTM100#2.05#" reads the number between the '#' signs.
    const std::vector<Case> cases = {
        {8, "MC24E version 4.10 ser 77", 4.10},
        {35, "DT4 Version 1.15", 1.15},
        {136, "DMI4 Ver. 1.3", 1.3},
        {62, "Temperature-Meter", std::nullopt},
        {62, "Temperature-Meter version x", std::nullopt},
        {77, "F.W.BELL,MODEL 5080,R1.12;X", 1.12},
        {49, "PTM100#2.05#", 2.05},
        {49, "1.25abc", 1.25},
        {49, "1.25#abc", std::nullopt},
        {49, "P#1#", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(ProbeVersionOf(c.number, QByteArray(c.reply)), c.version);
    }
}

}  // namespace
}  // namespace velora::acquisition
