// The format dialog's logic (prefixes, size, filling column A, "Slet alt") and the graph drawn
// from table columns.

#include <gtest/gtest.h>

#include <vector>

#include "core/AppState.h"
#include "support/StateFixture.h"
#include "table/GraphFromTable.h"
#include "table/TableCommands.h"
#include "table/TableFormat.h"

namespace velora::table {
namespace {

class TableFormatTest : public test::StateFixture {
  protected:
    TableFormatTest() { ResetTable(t, false); }
    // Reads the current table into a form, with a point as decimal separator.
    TableFormatForm Form() const { return TableFormatFormOf(t, u'.'); }
    core::TableColumns& t = state.TableData;
};

// Prefix 4 is no letter, 3 is "m", 5 is "k" and 2 is "µ". The letter and a blank go in front of
// the name. Removing the letter from a bare "m " leaves two blanks, not an empty name.
TEST(PrefixedName, LetterInFrontAndBackAgain) {
    struct Case {
        const char* name;
        int from, to;
        const char* expected;
    };
    const Case cases[] = {
        {"U/V", 4, 3, "m U/V"}, {"m U/V", 3, 4, "U/V"}, {"m U/V", 3, 5, "k U/V"},
        {"", 4, 3, "m "},       {"m ", 3, 4, "  "},     {"U/V", 4, 2, "µ U/V"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrefixedName(QString::fromUtf8(c.name), c.from, c.to),
                  QString::fromUtf8(c.expected))
            << c.name << " " << c.to;
    }
}

TEST_F(TableFormatTest, PrefixMScalesTheShownValuesAndNoPrefixRestoresTheName) {
    t.Cells[2][1] = QStringLiteral("U/V");
    t.ColumnValues[2][1] = 0.0125;
    t.ColumnDecimals[2] = 1;
    TableFormatForm f = Form();
    // Prefix 3 (m) scales the shown value: 0.0125 appears as 12.5 with one decimal, and the name
    // gets its letter.
    f.Prefix[2] = 3;
    ASSERT_EQ(ApplyTableFormat(state, f), FormatControl::None);
    EXPECT_EQ(t.Cells[2][1], QStringLiteral("m U/V"));
    EXPECT_EQ(CellDisplayText(t, 2, 2, u'.'), QStringLiteral("12.5"));
    EXPECT_EQ(NameWithoutPrefix(t, 2), QStringLiteral("U/V"));
    f = Form();
    // Going back to the default prefix restores the plain name and sets the factor to 1.
    f.Prefix[2] = core::TableDefaultPrefix;
    ASSERT_EQ(ApplyTableFormat(state, f), FormatControl::None);
    EXPECT_EQ(t.Cells[2][1], QStringLiteral("U/V"));
    EXPECT_EQ(t.ColumnFactor[2], 1.0);
}

TEST_F(TableFormatTest, FillColumnAOverElevenRows) {
    TableFormatForm f = Form();
    f.Rows = 11;
    f.FillColumnA = true;
    f.Minimum = QStringLiteral("0");
    // A comma in the bound is read even though the form uses a point. Eleven rows from 0 to 10
    // give a step of (10 − 0) / (11 − 1) = 1.
    f.Maximum = QStringLiteral("10,0");
    ASSERT_EQ(ApplyTableFormat(state, f), FormatControl::None);
    ASSERT_EQ(t.DataRows(), 11);
    for (int r = 1; r <= 11; ++r)
        EXPECT_EQ(t.ColumnValues[1][r], r - 1.0);
    // Grid row 12 is data row 11.
    EXPECT_EQ(t.Cells[0][12], QStringLiteral("11"));
}

TEST_F(TableFormatTest, RefusedBoundsChangeNothing) {
    TableFormatForm f = Form();
    f.Rows = 20;
    f.Prefix[1] = 5;
    f.FillColumnA = true;
    f.Minimum = QStringLiteral("1");
    // An unreadable maximum is refused and its control is returned for focus.
    f.Maximum = QStringLiteral("ti");
    EXPECT_EQ(ApplyTableFormat(state, f), FormatControl::Maximum);
    f.Minimum = QString();
    // With the minimum empty too, the minimum is reported, so it is checked first.
    EXPECT_EQ(ApplyTableFormat(state, f), FormatControl::Minimum);
    // A refused form applies nothing: neither the row count nor the prefix of A changed.
    EXPECT_EQ(t.DataRows(), 1);
    EXPECT_EQ(t.ColumnPrefix[1], core::TableDefaultPrefix);
}

TEST_F(TableFormatTest, AtLeastOneDataRowAndDecimalsAtOnce) {
    TableFormatForm f = Form();
    f.Rows = 0;
    f.Columns = 3;
    // Zero rows is raised to one data row. Three columns give ColCount 4 with the number column.
    ASSERT_EQ(ApplyTableFormat(state, f), FormatControl::None);
    EXPECT_EQ(t.DataRows(), 1);
    EXPECT_EQ(t.ColCount, 4);
    SetColumnDecimals(state, 2, 4);
    EXPECT_EQ(t.ColumnDecimals[2], 4);
    SetColumnDecimals(state, 2, 9);
    // Decimals above MaxFormatDecimals are cut down to it.
    EXPECT_EQ(t.ColumnDecimals[2], MaxFormatDecimals);
}

TEST_F(TableFormatTest, ClearAllEmptiesTheTableFirst) {
    t.ColumnValues[3][1] = 5;
    t.Cells[1][1] = QStringLiteral("t/s");
    TableFormatForm f = Form();
    f.ClearAll = true;
    f.Rows = 4;
    // ClearAll empties the table and restores the default names before the new row count is
    // applied.
    ASSERT_EQ(ApplyTableFormat(state, f), FormatControl::None);
    EXPECT_EQ(t.ColumnValues[3][1], 0.0);
    EXPECT_EQ(t.Cells[1][1], QStringLiteral("x/"));
    EXPECT_EQ(t.DataRows(), 4);
}

class GraphFromTableTest : public TableFormatTest {
  protected:
    // Rows 1..5: A = t, B = 2t, C = t², D text.
    void Fill() {
        t.ColCount = 5;
        t.RowCount = 7;
        for (int r = 1; r <= 5; ++r) {
            t.ColumnValues[1][r] = r;
            t.ColumnValues[2][r] = 2.0 * r;
            t.ColumnValues[3][r] = 1.0 * r * r;
        }
        t.ColumnIsText[4] = 1;
        t.Cells[1][1] = QStringLiteral("t/s");
        t.Cells[2][1] = QStringLiteral("m U/V");
        // B's name carries the m prefix, which the graph names drop.
        t.ColumnPrefix[2] = 3;
        t.Cells[3][1] = QStringLiteral("s/m");
    }
    // Builds a form with the given y columns over data rows first..last.
    GraphColumnsForm Form(std::vector<int> y, int first = 1, int last = 5) const {
        GraphColumnsForm f;
        f.YColumns = std::move(y);
        f.FirstRow = first;
        f.LastRow = last;
        return f;
    }
};

// Each bad form is refused with its message and the control to focus; reversed rows give no
// message. Duplicate y columns still count towards the limit of 10.
TEST_F(GraphFromTableTest, ChecksOfTheDialog) {
    Fill();
    struct Case {
        const char* name;
        GraphColumnsForm form;
        const char16_t* message;
        GraphControl focus;
    };
    GraphColumnsForm textX = Form({2});
    textX.XColumn = 4;
    const Case cases[] = {
        {"rows reversed", Form({2}, 4, 3), u"", GraphControl::FirstRow},
        {"text x", textX, u"Xaksen kan ikke være en tekstsøjle", GraphControl::XColumn},
        {"no y", Form({}), u"Ingen valg til Y-aksen!", GraphControl::YColumns},
        {"eleven y", Form({1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2}),
         u"Vælg højst 10 søjler til y-aksen\n\rdu har valgt 11 søjler", GraphControl::YColumns},
        {"text y", Form({2, 4}), u"En tekstsøjle må ikke valges til Y-aksen!",
         GraphControl::YColumns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // false means not a table run, so several y columns are allowed.
        const GraphCheck check = CheckGraphColumns(t, c.form, false);
        EXPECT_FALSE(check.Ok);
        EXPECT_EQ(check.Message, QString::fromUtf16(c.message));
        EXPECT_EQ(check.Focus, c.focus);
    }
}

TEST_F(GraphFromTableTest, ColumnsAndRowsBecomeTheGraph) {
    Fill();
    // A stale flag for graph 7 is cleared by the new graph.
    state.Store.ColumnOn[7] = 1;
    // Data rows 2..4 give 3 points: x from A is 2..4, y1 from B row 2 is 4, y2 from C row 4 is 16.
    ASSERT_EQ(RunGraphFromTable(state, Form({2, 3}, 2, 4)), GraphControl::None);
    const auto& s = state.Store;
    ASSERT_EQ(s.PointCount, 3u);
    EXPECT_EQ(s.XData[1], 2.0);
    EXPECT_EQ(s.XData[3], 4.0);
    EXPECT_EQ(s.YData[1][1], 4.0);
    EXPECT_EQ(s.YData[2][3], 16.0);
    EXPECT_EQ(s.YRaw[2][3], 16.0);
    EXPECT_EQ(s.ColumnOn[2], 1);
    EXPECT_EQ(s.ColumnOn[7], 0);
    // Graph names come without the prefix letter, and YName is the first y column's name.
    EXPECT_EQ(s.GraphNames[1], QStringLiteral("U/V"));
    EXPECT_EQ(s.GraphNames[2], QStringLiteral("s/m"));
    EXPECT_EQ(s.XName, QStringLiteral("t/s"));
    EXPECT_EQ(s.YName, QStringLiteral("U/V"));
    EXPECT_EQ(s.RangeLast, 3u);
    EXPECT_TRUE(state.Analysis.DifferentiationPossible);
    // The model is reset during the run, and autoscaling is the last hook called.
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("ResetModel")));
    EXPECT_EQ(hooks.Log.back(), QStringLiteral("Autoscale"));
    EXPECT_EQ(s.GraphStyle, core::GraphStylePoints);
}

TEST_F(GraphFromTableTest, TableRunTakesOneColumnAndDrawsAsItRuns) {
    Fill();
    state.TableData.KeepAfterRun = true;
    // A table run takes exactly one y column, and a text y column gets a message of its own.
    EXPECT_FALSE(CheckGraphColumns(t, Form({2, 3}), true).Ok);
    const GraphCheck text = CheckGraphColumns(t, Form({4}), true);
    EXPECT_EQ(text.Message, QStringLiteral("Yaksen kan ikke være en tekstsøjle"));
    GraphColumnsForm f = Form({3});
    f.DrawWhileRunning = true;
    ASSERT_EQ(RunGraphFromTable(state, f), GraphControl::None);
    EXPECT_EQ(state.Store.GraphStyle, core::GraphStyleRunLine);
    // The draw-while-running choice is kept in the table and offered as the default next time.
    EXPECT_TRUE(t.Choices.DrawGraphWhileRunning);
    EXPECT_TRUE(GraphColumnsDefaults(state).DrawWhileRunning);
}

}  // namespace
}  // namespace velora::table
