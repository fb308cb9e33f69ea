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
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("Ω")), QByteArray("?"));
}

TEST(TextLines, AnyLineEnd) {
    const auto lines = SplitLines("a\r\nb\nc\rd\r\n\r\ne");
    const std::vector<QByteArray> expected = {"a", "b", "c", "d", "", "e"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLines("x\r\n").size(), 1u);
}

TEST(TextLines, LongLinesAreCut) {
    const QByteArray longLine(100, 'z');
    const auto lines = SplitLines(longLine + "\nnext", 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], QByteArray(10, 'z'));
    EXPECT_EQ(lines[1], QByteArray("next"));
}

}  // namespace
}  // namespace velora::core::text
