/*
 * Tests check that Windows-1252 decoding and encoding round-trip every byte and map Danish letters
 * and symbols both ways, and that SplitLines splits on LF, CR and CRLF alike. They also cover
 * reading in fixed-size pieces and cutting over-long lines at a given limit.
 */
#include <gtest/gtest.h>

#include "core/text/TextLines.h"
#include "core/text/Windows1252.h"

namespace velora::core::text {
namespace {

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
}

TEST(Windows1252, DanishAndSymbols) {
    EXPECT_EQ(DecodeWindows1252("\xE6\xF8\xE5\xC6\xD8\xC5\xB0\xB5\x80"),
              QStringLiteral("æøåÆØÅ°µ€"));
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("T/°C – €")), QByteArray("T/\xB0"
                                                                        "C \x96 \x80"));
    // A character with no code in the page is written as a single '?'.
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("Ω")), QByteArray("?"));
}

TEST(TextLines, AnyLineEnd) {
    // "\r\n" counts as one line end, so "\r\n\r\n" yields exactly one empty line between "d" and
    // "e".
    const auto lines = SplitLines("a\r\nb\nc\rd\r\n\r\ne");
    const std::vector<QByteArray> expected = {"a", "b", "c", "d", "", "e"};
    EXPECT_EQ(lines, expected);
    // Empty input gives no lines at all, and a final line end opens no empty last line.
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLines("x\r\n").size(), 1u);
}

// The line ends are searched a piece of the bytes at a time: lines that end just before, on and
// after the edges of those pieces, with every kind of line end.
TEST(TextLines, LineEndsAtEveryLength) {
    // The lengths sit just below, on and just above 512 and 1024, so a line end falls on each side
    // of a piece edge.
    for (const int length : {0, 1, 510, 511, 512, 513, 1023, 1024, 1025, 3000}) {
        for (const char* end : {"\n", "\r", "\r\n"}) {
            const QByteArray line(length, 'a');
            const auto lines = SplitLines(line + end + "b" + end + QByteArray(length, 'c'));
            // With length 0 the text is end, "b", end, so the last line vanishes, as a trailing
            // line end adds none.
            const std::vector<QByteArray> expected =
                length > 0 ? std::vector<QByteArray>{line, "b", QByteArray(length, 'c')}
                           : std::vector<QByteArray>{"", "b"};
            EXPECT_EQ(lines, expected) << length << " " << QByteArray(end).toHex().constData();
        }
    }
}

TEST(TextLines, LongLinesAreCut) {
    const QByteArray longLine(100, 'z');
    // The line is cut to 10 bytes and its other 90 are dropped rather than becoming a line of
    // their own.
    const auto lines = SplitLines(longLine + "\nnext", 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], QByteArray(10, 'z'));
    EXPECT_EQ(lines[1], QByteArray("next"));
}

}  // namespace
}  // namespace velora::core::text
