/*
 * Tests the terminal's text helpers, each called directly on values with no line or clock. They
 * cover caret notation for control bytes in dialog fields, the terminator taken from a field,
 * splitting received bytes into memo lines for each instrument number, and the dialog, status and
 * copy lines.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "acquisition/CaretText.h"
#include "acquisition/TerminalText.h"

namespace velora::acquisition {
namespace {

TEST(CaretTextTest, FieldsReadAndWriteControlCharacters) {
    struct Case {
        const char16_t* field;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"^M^J", "\r\n"}, {u"A^M", "A\r"}, {u"^@", QByteArray(1, '\0')},
        {u"^_", "\x1F"},   {u"x^", "x^"},  // a trailing caret is literal
        {u"^a", "^a"},                     // a pair outside @.._ stands as typed
        {u"^^", "\x1E"},                   // ^ itself is 94 = 30 + 64
        {u"", ""},         {u"æ", "\xE6"},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(FromCaretText(field), c.bytes);
    }
    // What the dialog shows reads back as the same bytes.
    for (const QByteArray& bytes : {QByteArray("\r\n"), QByteArray("A\r"), QByteArray(1, '\0')})
        EXPECT_EQ(FromCaretText(CaretText(bytes)), bytes);
    EXPECT_EQ(CaretText("\r\n"), QStringLiteral("^M^J"));
}

// Only the first character counts: ^J reads as LF, while a lone ^ stands for itself. An empty
// field keeps the terminator passed in.
TEST(CaretTextTest, TerminatorIsTheFirstCharacterAndAnEmptyFieldKeepsIt) {
    EXPECT_EQ(TerminatorFromCaret(u"^J", '\r'), '\n');
    EXPECT_EQ(TerminatorFromCaret(u"#x", '\r'), '#');
    EXPECT_EQ(TerminatorFromCaret(u"^", '\r'), '^');
    EXPECT_EQ(TerminatorFromCaret(u"", '\r'), '\r');
}

QStringList L(const std::vector<const char*>& lines) {
    QStringList out;
    for (const char* line : lines)
        out.append(QString::fromUtf8(line));
    return out;
}

// Splits with a comma as decimal separator; list adds the decimal and hex listings after the
// lines.
QStringList Split(int number, const QByteArray& bytes, bool list = false) {
    return SplitReceived(number, bytes, u',', list);
}

TEST(SplitReceivedTest, LinesEndOnCarriageReturnAndListingsFollow) {
    const QByteArray reply = "12.5\r\n13.0\r\n";
    EXPECT_EQ(Split(1, reply), L({"12.5", "13.0"}));
    // The decimal listing gives each byte in width 5, ten per line, so the 12 bytes fill one line
    // of ten and one of two. The hex listing follows on a single line.
    EXPECT_EQ(Split(1, reply, true),
              L({"12.5", "13.0", "   49   50   46   53   13   10   49   51   46   48", "   13   10",
                 " 31 32 2E 35 0D 0A 31 33 2E 30 0D 0A"}));
    // A last line without CR loses its trailing spaces and comes after the listings.
    EXPECT_EQ(Split(1, "A\rrest  ", true), L({"A", "   65   13  114  101  115  116   32   32",
                                              " 41 0D 72 65 73 74 20 20", "rest"}));
    EXPECT_TRUE(Split(1, "").isEmpty());
}

TEST(SplitReceivedTest, InstrumentsTidyTheirLines) {
    struct Case {
        const char* name;
        int number;
        QByteArray bytes;
        std::vector<const char*> lines;
    };
    // 74 ends a line on CR and on LF alike, so CR LF leaves an empty line between. Number 12 drops
    // LF, which joins 1 and 2.
    const Case cases[] = {
        {"74 ends a line on LF as well", 74, "1\r\n2\n", {"1", "", "2"}},
        {"others skip LF", 12, "1\n2\r", {"12"}},
        {"44 tabulates", 44, "  500.0   1.234  \r", {"500.0\t1.234"}},
        {"44 tabulates the last line too", 44, " 1  2", {"1\t2"}},
        {"112 drops ETX, spaces after the star, runs of spaces to TAB",
         112,
         "\x03*pH  7.01   25.0\x03\r",
         {"* pH\t7.01\t25.0"}},
        {"112 keeps a lone ETX", 112, "\x03\r", {"\x03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Split(c.number, c.bytes), L(c.lines));
    }
}

TEST(SplitReceivedTest, EnergyMeterBlockAlsoGivesItsFloats) {
    // 13 floats are placed from offset 9, four bytes apart, ending at byte 61 of 63. They print
    // with two decimals and a comma, so 12.345 must show as 12,35.
    QByteArray block(63, '\0');
    const float values[13] = {1.5F, -2.25F, 230.0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12.345F};
    for (int k = 0; k < 13; ++k)
        std::memcpy(block.data() + 9 + 4 * k, &values[k], 4);  // little-endian host
    const QStringList lines = Split(72, block);
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("1,50"));
    EXPECT_EQ(lines[1], QStringLiteral("-2,25"));
    EXPECT_EQ(lines[2], QStringLiteral("230,00"));
    EXPECT_EQ(lines[12], QStringLiteral("12,35"));
    // Another length is only text.
    EXPECT_TRUE(Split(72, QByteArray(62, '\0')).size() <= 1);
}

TEST(TerminalTextTest, DialogStatusAndCopyLines) {
    // The number is right-aligned in 5 columns, the time in 8 with two decimals and the given
    // separator, and then the text follows.
    EXPECT_EQ(DialogLine(1, 0.52, QStringLiteral("12.5"), u','),
              QStringLiteral("    1;    0,52; 12.5"));
    EXPECT_EQ(StatusLine(7), QStringLiteral("bytes ind:  7"));
    EXPECT_EQ(StatusLine(123), QStringLiteral("bytes ind: 123"));

    // For number 1 a full copy turns ; into the separator and ends each line with CR LF, adding
    // one separator after the last line.
    const QString memo = QStringLiteral("1;2\n3;4");
    const QString all = QStringLiteral("1,2\r\n3,4\r\n,");
    EXPECT_EQ(CopyText(memo, 0, 0, 1, u','), all);
    // A selection inside the text copies just those characters as they stand, keeping the newline.
    EXPECT_EQ(CopyText(memo, 2, 3, 1, u','), QStringLiteral("2\n3"));
    EXPECT_EQ(CopyText(memo, 3, 0, 1, u','), all);  // an empty selection copies all
    EXPECT_EQ(CopyText(memo, 0, 3, 1, u','), all);  // from the first character: all
    EXPECT_EQ(CopyText(memo, 1, memo.size(), 1, u','), all);
    // For number 71 it is the comma that becomes the separator, here TAB, while ; is kept.
    EXPECT_EQ(CopyText(QStringLiteral("1,2;3"), 0, 0, 71, u'\t'), QStringLiteral("1\t2;3\r\n\t"));
    // No limit on the size of the copy.
    const QString big(700000, u'x');
    // The copy is the 700000 characters plus CR LF and the trailing separator, which is the size
    // plus 3.
    EXPECT_EQ(CopyText(big, 0, 0, 1, u';').size(), big.size() + 3);
}

}  // namespace
}  // namespace velora::acquisition
