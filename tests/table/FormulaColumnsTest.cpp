// Formula columns: each row through the column formula line, the columns to the right that have
// formulas, the first error, and what the letters read.

#include <gtest/gtest.h>

#include <vector>

#include "core/AppState.h"
#include "support/StateFixture.h"
#include "table/FormulaColumns.h"
#include "table/TableCommands.h"

namespace velora::table {
namespace {

class FormulaColumnsTest : public test::StateFixture {
  protected:
    FormulaColumnsTest() {
        ResetTable(t, false);
        t.ColCount = 4;  // A..C
    }
    // Column c with the given values in rows 1..n; the table gets n rows.
    void Set(int c, const std::vector<double>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            t.ColumnValues[c][static_cast<int>(i) + 1] = values[i];
        t.RowCount = static_cast<int>(values.size()) + 2;
    }
    std::vector<double> Column(int c) const {
        std::vector<double> out;
        for (int r = 1; r <= t.DataRows(); ++r)
            out.push_back(t.ColumnValues[c][r]);
        return out;
    }
    FormulaRun Apply(int column, const char* text) {
        return ApplyColumnFormula(t, state.Formulas, column, QString::fromUtf8(text));
    }

    core::TableColumns& t = state.TableData;
};

TEST_F(FormulaColumnsTest, FormulaReadsTheRowsColumnsAndTheCellsOwnValue) {
    struct Case {
        const char* formula;
        std::vector<double> c;
    };
    const Case cases[] = {
        {"2*a", {2, 4, 6}},
        {"c+1", {11, 21, 31}},  // the column itself: its value before this row's result
        {"t", {10, 20, 30}},
        {"a*b+c", {110, 220, 330}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.formula);
        Set(1, {1, 2, 3});
        Set(2, {100, 100, 100});
        Set(3, {10, 20, 30});
        ASSERT_TRUE(Apply(3, k.formula).Ok);
        EXPECT_EQ(Column(3), k.c);
        EXPECT_EQ(t.ColumnFormula[3], QString::fromUtf8(k.formula));
    }
}

TEST_F(FormulaColumnsTest, NewFormulaRecomputesFormulaColumnsToTheRightOnly) {
    Set(1, {1, 2});
    Set(2, {0, 0});
    Set(3, {0, 0});
    ASSERT_TRUE(Apply(1, "a+1000").Ok);  // A has a formula too: [1001, 1002]
    ASSERT_TRUE(Apply(3, "b*2").Ok);
    EXPECT_EQ(Column(3), (std::vector<double>{0, 0}));
    ASSERT_TRUE(Apply(2, "5").Ok);
    EXPECT_EQ(Column(2), (std::vector<double>{5, 5}));
    EXPECT_EQ(Column(3), (std::vector<double>{10, 10}));
    EXPECT_EQ(Column(1), (std::vector<double>{1001, 1002}));
}

TEST_F(FormulaColumnsTest, ErrorStopsAtItsRowAndEarlierRowsKeepTheirValues) {
    Set(1, {1, 0, 4});
    Set(2, {7, 7, 7});
    const FormulaRun run = Apply(2, "1/a");
    EXPECT_FALSE(run.Ok);
    EXPECT_EQ(run.Column, 2);
    EXPECT_EQ(run.Row, 2);
    EXPECT_FALSE(run.Error.Message.isEmpty());
    EXPECT_EQ(Column(2), (std::vector<double>{1, 7, 7}));

    // The command tells the user the evaluator's message.
    ASSERT_FALSE(ApplyColumnFormulaCommand(state, 2, QStringLiteral("1/a")));
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].Text, run.Error.Message);
    EXPECT_EQ(dialog.Shown()[0].Kind, core::KindInformation);
}

TEST_F(FormulaColumnsTest, LettersBeyondTheCountAndTextColumnsReadZero) {
    Set(1, {1, 2});
    Set(2, {5, 6});
    Set(3, {0, 0});
    // What an earlier command left behind must not be read as column J or as the text column B.
    state.Formulas.ColumnValues[10] = 99;
    t.ColumnIsText[2] = 1;
    ASSERT_TRUE(Apply(3, "a+b+j").Ok);
    EXPECT_EQ(Column(3), (std::vector<double>{1, 2}));
}

TEST_F(FormulaColumnsTest, FormulaOnATextColumnMakesItNumericForOtherFormulas) {
    Set(1, {1, 2});
    Set(2, {0, 0});
    t.ColumnIsText[2] = 1;
    t.Cells[2][2] = QStringLiteral("rød");
    ASSERT_TRUE(Apply(2, "a*3").Ok);
    EXPECT_EQ(t.ColumnIsText[2], 0);
    ASSERT_TRUE(Apply(3, "b+1").Ok);
    EXPECT_EQ(Column(3), (std::vector<double>{4, 7}));
}

TEST_F(FormulaColumnsTest, EmptyTextTakesTheFormulaOffAndComputesNothing) {
    Set(1, {1, 2});
    Set(2, {3, 4});
    ASSERT_TRUE(Apply(2, "a").Ok);
    ASSERT_TRUE(Apply(2, "  ").Ok);
    EXPECT_TRUE(t.ColumnFormula[2].isEmpty());
    EXPECT_EQ(Column(2), (std::vector<double>{1, 2}));
}

}  // namespace
}  // namespace velora::table
