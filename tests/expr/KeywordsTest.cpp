/*
 * Checks the rules kept by the keyword and error-message tables. Keyword texts are unique, lower
 * case and at most ten characters, and a lone NUL is the End token. Each function computes at 0.5,
 * and each operand is a column, a parameter or t/pi. Error codes ascend, their texts are
 * non-empty, and an unknown code falls back to the last message.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "expr/ErrorMessages.h"
#include "expr/Keywords.h"
#include "expr/MathFunctions.h"

namespace velora::expr {
namespace {

TEST(KeywordTable, TextsAreUniqueLowerAndShorterThanACutWord) {
    std::set<std::string_view> seen;
    for (const Keyword& k : KeywordTable()) {
        EXPECT_TRUE(seen.insert(k.Text).second) << k.Text;
        EXPECT_LE(k.Text.size(), 10u) << k.Text;
        for (char c : k.Text)
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << k.Text;
    }
    // A one-character view holding NUL, not an empty one, is the lookup that marks the end of the
    // text.
    ASSERT_TRUE(FindKeyword(std::u16string_view(u"\0", 1)));
    EXPECT_EQ(FindKeyword(std::u16string_view(u"\0", 1))->Class, TokenClass::End);
}

TEST(KeywordTable, EveryFunctionIsComputedAndEveryOperandHasAMeaning) {
    std::set<int> columns;
    for (const Keyword& k : KeywordTable()) {
        if (k.Class == TokenClass::Function) {
            // 0.5 lies inside the domain of every function in the table, so any error here means
            // the function is not computed.
            EXPECT_EQ(ApplyFunction(k.Code, 0.5).Error, 0) << k.Text;
        }
        if (k.Class != TokenClass::Operand)
            continue;
        // A non-zero result means the operand names a column; the 19 columns must each appear once
        // and run up to 19.
        const int column = ColumnOfOperand(k.Text);
        if (column != 0) {
            EXPECT_TRUE(columns.insert(column).second) << k.Text;
        } else if (k.Text.size() == 2 && k.Text[0] == 'a') {
            // For a parameter such as "a3", the code lies 2 past A1, matching the digit.
            EXPECT_EQ(k.Code - KeywordCode::A1 + 1, k.Text[1] - '0') << k.Text;
        } else {
            EXPECT_TRUE(k.Code == KeywordCode::T || k.Code == KeywordCode::Pi) << k.Text;
        }
    }
    EXPECT_EQ(columns.size(), 19u);
    EXPECT_EQ(*columns.rbegin(), 19);
}

TEST(ErrorMessages, CodesAscendAndAnUnknownCodeGetsTheLastMessage) {
    const auto table = ErrorMessageTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_FALSE(QString::fromUtf16(table[i].Text).isEmpty());
        if (i > 0) {
            EXPECT_LT(table[i - 1].Code, table[i].Code);
        }
    }
    EXPECT_EQ(ErrorMessage(ErrorCode::PowerFailed), QStringLiteral("fejl i potensopløftning"));
    // 99 is not in the table, so the last entry's message is returned.
    EXPECT_EQ(ErrorMessage(99), QStringLiteral("neg. udtryk kan ikke udregnes"));
}

}  // namespace
}  // namespace velora::expr
