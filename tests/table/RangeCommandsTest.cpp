// Statistics, sorting and "Gennemsnit af data".

#include <gtest/gtest.h>

#include <vector>

#include "core/AppState.h"
#include "support/StateFixture.h"
#include "table/ColumnMath.h"
#include "table/RangeCommands.h"
#include "table/TableCommands.h"

namespace velora::table {
namespace {

using Values = std::vector<double>;

// Worked: for 1..4 the mean is 2.5, and the squared deviations sum to 5. Dividing by n = 4 gives
// 1.25, whose root is 1.118. Every case must end its cumulative classes at 100 and never fall from
// one class to the next.
TEST(ColumnStatistics, MeanSpreadAndTheLastClassAtHundredPercent) {
    struct Case {
        Values values;
        double mean, spread;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 2.5, 1.118033988749895},
        // Far from zero a one-pass sum of squares cancels (it gave 1.414).
        {{1e8 + 1, 1e8 + 2, 1e8 + 3, 1e8 + 4}, 1e8 + 2.5, 1.118033988749895},
        {{7}, 7, 0},
    };
    for (const Case& c : cases) {
        const ColumnStatistics s = Statistics(c.values);
        EXPECT_DOUBLE_EQ(s.Mean, c.mean);
        EXPECT_NEAR(s.Spread, c.spread, 1e-12);
        EXPECT_EQ(s.CumulativePercent[StatisticsClassCount - 1], 100.0);
        for (int j = 1; j < StatisticsClassCount; ++j)
            EXPECT_GE(s.CumulativePercent[j], s.CumulativePercent[j - 1]);
    }
}

class RangeCommandsTest : public test::StateFixture {
  protected:
    RangeCommandsTest() { ResetTable(t, false); }
    void Set(int c, const Values& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            t.ColumnValues[c][static_cast<int>(i) + 1] = values[i];
        t.RowCount = static_cast<int>(values.size()) + 2;
    }
    Values Column(int c) const {
        Values out;
        for (int r = 1; r <= t.DataRows(); ++r)
            out.push_back(t.ColumnValues[c][r]);
        return out;
    }
    core::TableColumns& t = state.TableData;
};

// The 14 right endpoints step by half the spread, 0.559, from mean - 7 · 0.559 = -1,413 up to
// 5,854, with 3 decimals and a comma.
TEST_F(RangeCommandsTest, StatisticsMemoBlockWithTheColumnsDecimalsAndComma) {
    Set(2, {1, 2, 3, 4});
    t.Cells[2][1] = QStringLiteral("U/V");
    t.ColumnDecimals[2] = 3;
    state.Config.DecimalSeparator = u',';
    ASSERT_EQ(RunRangeCommand(state, RangeCommand::Statistics, {2, 1, 4}), RangeControl::None);
    // Worked: 1 ≤ 1,382 gives 25%, 2 first fits under 2,500 for 50%, 3 under 3,059 for 75%, and 4
    // under 4,177 for 100%.
    const QStringList expected = {
        QStringLiteral("Statistik:"),
        QStringLiteral("Søjle:B: U/V, fra:1,til:4"),
        QStringLiteral("middelværdi:    2,500"),
        QStringLiteral("spredning:      1,118"),
        QStringLiteral("minimum:        1,000"),
        QStringLiteral("maximum:        4,000"),
        QString(),
        QStringLiteral("højre endepunkt , F(x)/%"),
        QStringLiteral("  -1,413\t    0,00"),
        QStringLiteral("  -0,854\t    0,00"),
        QStringLiteral("  -0,295\t    0,00"),
        QStringLiteral("   0,264\t    0,00"),
        QStringLiteral("   0,823\t    0,00"),
        QStringLiteral("   1,382\t   25,00"),
        QStringLiteral("   1,941\t   25,00"),
        QStringLiteral("   2,500\t   50,00"),
        QStringLiteral("   3,059\t   75,00"),
        QStringLiteral("   3,618\t   75,00"),
        QStringLiteral("   4,177\t  100,00"),
        QStringLiteral("   4,736\t  100,00"),
        QStringLiteral("   5,295\t  100,00"),
        QStringLiteral("   5,854\t  100,00"),
        QString(),
    };
    EXPECT_EQ(memo.Lines(), expected);
}

TEST_F(RangeCommandsTest, StatisticsUseTheValuesAsShown) {
    // With factor 1000 the values are shown as 1 and 3, so the mean line gives 2 with '.' as the
    // decimal.
    Set(1, {0.001, 0.003});
    t.ColumnFactor[1] = 1000;  // prefix "m"
    const QStringList lines = StatisticsLines(t, {1, 1, 2}, u'.');
    EXPECT_EQ(lines[2], QStringLiteral("middelværdi:      2.0"));
}

// Sorting by A keeps equal keys in their row order: the two 3s keep B 10 before 30, and the two 1s
// keep 20 before 50.
TEST_F(RangeCommandsTest, SortIsStableAndCarriesTextAlong) {
    Set(1, {3, 1, 3, 2, 1});
    Set(2, {10, 20, 30, 40, 50});
    t.ColumnIsText[3] = 1;
    const char* texts[] = {"a", "b", "c", "d", "e"};
    // Text cells sit one row lower than data rows, so data row r is Cells[3][r + 1].
    for (int r = 1; r <= 5; ++r)
        t.Cells[3][r + 1] = QString::fromLatin1(texts[r - 1]);
    ASSERT_EQ(RunRangeCommand(state, RangeCommand::Sort, {1, 1, 5}), RangeControl::None);
    EXPECT_EQ(Column(1), (Values{1, 1, 2, 3, 3}));
    EXPECT_EQ(Column(2), (Values{20, 50, 40, 10, 30}));
    QStringList moved;
    for (int r = 1; r <= 5; ++r)
        moved << t.Cells[3][r + 1];
    // The text column moves with its rows: b, e, d, a, c.
    EXPECT_EQ(moved.join(QString()), QStringLiteral("bedac"));
}

TEST_F(RangeCommandsTest, RangeChecksKeepTheDialogOpen) {
    Set(1, {1, 2, 3});
    t.ColumnIsText[2] = 1;
    // A first row after the last row and a last row beyond the 3 data rows are refused without any
    // dialog.
    EXPECT_EQ(RunRangeCommand(state, RangeCommand::Sort, {1, 3, 2}), RangeControl::FirstRow);
    EXPECT_EQ(RunRangeCommand(state, RangeCommand::Sort, {1, 1, 4}), RangeControl::LastRow);
    EXPECT_TRUE(dialog.Texts().isEmpty());
    // A text column is refused with a message and leaves the memo empty.
    EXPECT_EQ(RunRangeCommand(state, RangeCommand::Statistics, {2, 1, 3}), RangeControl::Column);
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Søjlen må ikke indeholde tekst")});
    EXPECT_TRUE(memo.Lines().isEmpty());
}

TEST_F(RangeCommandsTest, DialogStartsFromTheSelectionOrTheWholeTable) {
    Set(1, {1, 2, 3, 4, 5});
    t.CurrentColumn = 2;
    // Selection rows count grid rows, one more than data rows.
    t.Selection = {2, 3, 2, 5};  // grid rows 3..5: data rows 2..4
    RangeRequest r = RangeDialogDefaults(t);
    EXPECT_EQ(r.Column, 2);
    EXPECT_EQ(r.FirstRow, 2);
    EXPECT_EQ(r.LastRow, 4);
    // A one-cell selection and a current column past the table together fall back to column A and
    // all 5 data rows.
    t.Selection = {2, 4, 2, 4};
    t.CurrentColumn = 30;
    r = RangeDialogDefaults(t);
    EXPECT_EQ(r.Column, 1);
    EXPECT_EQ(r.FirstRow, 1);
    EXPECT_EQ(r.LastRow, 5);
}

// The result goes into C and D, two rows for five. C gets the pair means 1.5 and 3.5, and D gets
// 30 and 70, the sums 10 + 20 and 30 + 40. The unpaired fifth row and the rows below are cleared
// to 0, and the names of A and B are copied over.
TEST_F(RangeCommandsTest, AverageOfPairsClearsTheRowsBelowThem) {
    Set(1, {1, 2, 3, 4, 5});
    Set(2, {10, 20, 30, 40, 50});
    Set(3, {9, 9, 9, 9, 9});
    Set(4, {8, 8, 8, 8, 8});
    t.Cells[1][1] = QStringLiteral("t/s");
    t.Cells[2][1] = QStringLiteral("N/");
    AverageDataPairs(t);
    EXPECT_EQ(Column(3), (Values{1.5, 3.5, 0, 0, 0}));
    EXPECT_EQ(Column(4), (Values{30, 70, 0, 0, 0}));
    EXPECT_EQ(t.Cells[3][1], QStringLiteral("t/s"));
    EXPECT_EQ(t.Cells[4][1], QStringLiteral("N/"));
}

}  // namespace
}  // namespace velora::table
