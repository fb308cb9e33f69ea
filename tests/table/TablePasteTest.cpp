// Pasting clipboard text into the table and copying a selection out of it.

#include <gtest/gtest.h>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "support/StateFixture.h"
#include "table/CellText.h"
#include "table/TableCommands.h"
#include "table/TablePaste.h"

namespace velora::table {
namespace {

// Comma as decimal and semicolon as list separator, as in the case texts.
class TablePasteTest : public test::StateFixture {
  protected:
    TablePasteTest() {
        state.Config.DecimalSeparator = u',';
        state.Config.ListSeparator = u';';
        ResetTable(t, false);
    }
    // V takes a data row; Name reads grid row 1 of the column.
    double V(int column, int row) const { return t.ColumnValues[column][row]; }
    QString Name(int column) const { return t.Cells[column][1]; }

    core::TableColumns& t = state.TableData;
};

struct PasteCase {
    const char* Title;
    const char16_t* Text;
    int StartColumn;
    // Expected: data rows, values of column StartColumn and the next in rows 1..3 (0 when
    // absent), the two names, and the message ("" for none).
    int Rows;
    double First[3];
    double Second[3];
    const char16_t* Names[2];
    const char16_t* Message;
    int StartRow = 0;  // the data row of the first line; 0 the names row
};

TEST_F(TablePasteTest, PasteCases) {
    // A first line of text only becomes the names when pasting at the names row, and is dropped
    // when pasting into a data row. A line that mixes text and numbers is data: its text cells
    // count as 0, though at the names row a text cell also names its column. A doubled separator
    // does not make an empty column. Blanks inside a number are ignored.
    const PasteCase cases[] = {
        {"header line",
         u"t/s;U/V\r\n0;1,5\r\n1;2,5\r\n",
         1,
         2,
         {0, 1, 0},
         {1.5, 2.5, 0},
         {u"t/s", u"U/V"},
         u""},
        {"comma decimal", u"1,5;2\n3;4,25\n", 1, 2, {1.5, 3, 0}, {2, 4.25, 0}, {u"x/", u"y/"}, u""},
        {"no decimal comma: points are read",
         u"1.5;2.5\n",
         1,
         1,
         {1.5, 0, 0},
         {2.5, 0, 0},
         {u"x/", u"y/"},
         u""},
        {"no final line break", u"1;2\n3;4", 1, 2, {1, 3, 0}, {2, 4, 0}, {u"x/", u"y/"}, u""},
        {"double separator skips the empty cell",
         u"1;;2\n",
         1,
         1,
         {1, 0, 0},
         {2, 0, 0},
         {u"x/", u"y/"},
         u""},
        {"CR and LF alone end lines too",
         u"1\r2\n3",
         1,
         3,
         {1, 2, 3},
         {0, 0, 0},
         {u"x/", u"y/"},
         u""},
        {"tabs from a spreadsheet",
         u"1\t2\r\n3\t4\r\n",
         1,
         2,
         {1, 3, 0},
         {2, 4, 0},
         {u"x/", u"y/"},
         u""},
        {"blanks inside a number",
         u" 1 234,5 ;-2\n",
         1,
         1,
         {1234.5, 0, 0},
         {-2, 0, 0},
         {u"x/", u"y/"},
         u""},
        {"text in a data row is 0",
         u"1;2\n3;abc\n",
         1,
         2,
         {1, 3, 0},
         {2, 0, 0},
         {u"x/", u"y/"},
         u""},
        {"starts at the current column", u"5;6\n", 3, 1, {5, 0, 0}, {6, 0, 0}, {u"", u""}, u""},
        {"a half header line is data",
         u"t/s;7\n8;9\n",
         1,
         2,
         {0, 8, 0},
         {7, 9, 0},
         {u"t/s", u"y/"},
         u""},
        {"into data row 2 the names line is left out",
         u"t/s;U/V\r\n5;6\r\n",
         1,
         2,
         {0, 5, 0},
         {0, 6, 0},
         {u"x/", u"y/"},
         u"",
         2},
        {"a text among the data names nothing",
         u"abc;7\n8;9\n",
         1,
         3,
         {0, 0, 8},
         {0, 7, 9},
         {u"x/", u"y/"},
         u"",
         2},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.Title);
        ResetTable(t, false);
        t.CurrentColumn = c.StartColumn;
        const int before = static_cast<int>(dialog.Shown().size());
        PasteText(state, QString::fromUtf16(c.Text), c.StartRow);
        // At least one data row remains even when nothing is pasted.
        EXPECT_EQ(t.DataRows(), std::max(c.Rows, 1));
        for (int r = 1; r <= 3; ++r) {
            EXPECT_DOUBLE_EQ(V(c.StartColumn, r), c.First[r - 1]) << "row " << r;
            EXPECT_DOUBLE_EQ(V(c.StartColumn + 1, r), c.Second[r - 1]) << "row " << r;
        }
        EXPECT_EQ(Name(c.StartColumn), QString::fromUtf16(c.Names[0]));
        EXPECT_EQ(Name(c.StartColumn + 1), QString::fromUtf16(c.Names[1]));
        const bool shown = static_cast<int>(dialog.Shown().size()) > before;
        EXPECT_EQ(shown ? dialog.Shown().back().Text : QString(), QString::fromUtf16(c.Message));
        // Pasting keeps the two fixed rows and starts the numbering at 1 in grid row 2.
        EXPECT_EQ(t.FixedRows, 2);
        EXPECT_EQ(t.Cells[0][2], QStringLiteral("1"));
    }
    // The program's own decimal character never changes.
    EXPECT_EQ(state.Config.DecimalSeparator, u',');
}

TEST_F(TablePasteTest, DecimalIsDecidedPerPasteAndNeverBecomesTheListSeparator) {
    // With a comma in the text the comma is the decimal; with only points, the point is.
    EXPECT_EQ(PasteDecimal(u"1,5;2", u',', u';'), u',');
    EXPECT_EQ(PasteDecimal(u"1.5;2", u',', u';'), u'.');
    EXPECT_EQ(PasteDecimal(u"1;2", u'.', u';'), u',');
    // Points as decimals and commas between cells: a switch to "," would split every number.
    EXPECT_EQ(PasteDecimal(u"1,2", u'.', u','), u'.');

    state.Config.DecimalSeparator = u'.';
    state.Config.ListSeparator = u',';
    // With a comma as list separator, "3,4" is two cells and the program's point decimal stays.
    PasteText(state, u"3,4\n");
    EXPECT_EQ(V(1, 1), 3.0);
    EXPECT_EQ(V(2, 1), 4.0);
    EXPECT_EQ(state.Config.DecimalSeparator, u'.');
}

// From A, 19 of the 25 columns fit (ColCount 20 with the number column), so 6 are left out. From C
// only 17 fit, 8 are left out, and the message adds a hint.
TEST_F(TablePasteTest, BlockTooLargeTellsWhatWasLeftOut) {
    QString wide;
    // The separator after the last number does not add a column.
    for (int c = 1; c <= 25; ++c)
        wide += core::IntegerText(c) + u';';
    PasteText(state, wide + QStringLiteral("\r\n"));
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].Text, QStringLiteral("Blok for stor!\n\r6 søjler ikke indsat"));
    EXPECT_EQ(dialog.Shown()[0].Kind, core::KindInformation);
    EXPECT_EQ(V(19, 1), 19.0);
    EXPECT_EQ(t.ColCount, 20);

    t.CurrentColumn = 3;
    PasteText(state, wide);
    EXPECT_EQ(dialog.Shown().back().Text,
              QStringLiteral("Blok for stor!\n\r8 søjler ikke indsat\n\rsæt cursor i søjle A og "
                             "prøv igen"));

    QString tall = QStringLiteral("t/s;U/V\n");
    // One data row more than the limit after a names line: exactly one row is left out, and the
    // names line is not counted.
    for (int r = 1; r <= core::TableDataRowLimit + 1; ++r) {
        tall += core::IntegerText(r) + QStringLiteral(";1\n");
    }
    t.CurrentColumn = 1;
    PasteText(state, tall);
    EXPECT_EQ(dialog.Shown().back().Text, QStringLiteral("Blok for stor!\n\r1 rækker ikke indsat"));
    EXPECT_EQ(t.DataRows(), core::TableDataRowLimit);
    EXPECT_EQ(V(1, core::TableDataRowLimit), core::TableDataRowLimit);
    EXPECT_EQ(V(1, core::TableDataRowLimit + 1), 0.0);
}

TEST_F(TablePasteTest, LongTextIsReadToTheEnd) {
    // Far more than 600000 characters: the last cell must still arrive whole.
    QString text;
    for (int r = 1; r <= 4000; ++r) {
        text += QStringLiteral("1234567890,123456789;");
        for (int c = 2; c < 19; ++c)
            text += QStringLiteral("0,000001;");
        text += QStringLiteral("9876,54321\r\n");
    }
    ASSERT_GT(text.size(), 600000);
    PasteText(state, text);
    // 4000 rows × 19 columns, with the largest value in the last cell.
    EXPECT_EQ(t.DataRows(), 4000);
    EXPECT_DOUBLE_EQ(V(19, 4000), 9876.54321);
    EXPECT_DOUBLE_EQ(V(1, 4000), 1234567890.123456789);
    // And the copy of all of it keeps every row.
    const QString copied = SelectionText(t, SelectAllRect(t), u',', u';');
    EXPECT_EQ(copied.count(QStringLiteral("\r\n")), 4001);
    EXPECT_TRUE(copied.endsWith(QStringLiteral(";9876,54321\r\n")));
}

// With this instrument a column whose cells are text becomes a text column, and its strings go
// into Cells by grid row with inner blanks kept. A numeric column stays numeric.
TEST_F(TablePasteTest, TextKeepingInstrumentMakesTextColumns) {
    state.Shell.ApparatusNumber = TextPasteApparatus;
    PasteText(state, u"rød;1\nblå farve;2\n");
    EXPECT_TRUE(t.ColumnIsText[1]);
    EXPECT_FALSE(t.ColumnIsText[2]);
    EXPECT_EQ(t.Cells[1][2], QStringLiteral("rød"));
    EXPECT_EQ(t.Cells[1][3], QStringLiteral("blå farve"));
    EXPECT_EQ(V(2, 2), 2.0);
}

TEST_F(TablePasteTest, PrefixedColumnKeepsWhatIsShown) {
    t.ColumnPrefix[1] = 5;  // k
    t.ColumnFactor[1] = 1e-3;
    // Pasted numbers are in shown units: 2 / 1e-3 stores 2000, shown as "2,0" with one decimal.
    PasteText(state, u"2\n");
    EXPECT_DOUBLE_EQ(V(1, 1), 2000.0);
    EXPECT_EQ(CellDisplayText(t, 1, 2, u','), QStringLiteral("2,0"));
}

TEST_F(TablePasteTest, CopyThenPasteRoundTripsUnderDanishSeparators) {
    PasteText(state, u"t/s;U/V;navn\n0,1;1234,5678;1\n0,2;-0,000123;2\n");
    t.ColumnIsText[3] = 1;
    t.Cells[3][2] = QStringLiteral("rød");
    t.Cells[3][3] = QStringLiteral("grøn");
    const core::TableRect all{1, 2, 3, 3};
    const QString copied = SelectionText(t, all, u',', u';');
    // Numbers are written at full precision with the comma decimal, cells joined by ';', every
    // line ends in CRLF, and text cells are written as they stand.
    EXPECT_EQ(copied,
              QStringLiteral("t/s;U/V;navn\r\n0,1;1234,5678;rød\r\n0,2;-0,000123;grøn\r\n"));

    core::AppState other;
    other.Config.DecimalSeparator = u',';
    other.Config.ListSeparator = u';';
    // Rows 2..3 are data rows only, yet the copy starts with the names line, so the other table
    // gets the names as well as the values.
    PasteText(other, SelectionText(t, core::TableRect{1, 2, 2, 3}, u',', u';'));
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(other.TableData.Cells[c][1], t.Cells[c][1]);
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(other.TableData.ColumnValues[c][r], V(c, r));
    }
}

// A copy always starts with one names line; a selection that already includes row 1 does not
// repeat it.
TEST_F(TablePasteTest, CopyOfASelectionStartingAtTheNamesRowHasOneNamesLine) {
    PasteText(state, u"a/;b/\n1;2\n3;4\n");
    EXPECT_EQ(SelectionText(t, core::TableRect{2, 1, 2, 3}, u',', u';'),
              QStringLiteral("b/\r\n2\r\n4\r\n"));
    t.Cells[2][1].clear();
    // An empty name is written as the column's default name.
    EXPECT_EQ(SelectionText(t, core::TableRect{2, 3, 2, 3}, u',', u';'),
              QStringLiteral("y/\r\n4\r\n"));
}

}  // namespace
}  // namespace velora::table

namespace velora::table {
namespace {

// Ctrl+V in an open cell editor sends a block to "&Indsæt" and keeps a single value there.
TEST(HoldsSeveralCellsTest, BlocksAreTabsListSeparatorsOrLines) {
    struct Case {
        const char16_t* Text;
        bool Block;
    };
    // A tab, the list separator or a line break between values makes a block. A single value, even
    // with a trailing CRLF, does not, and a comma here is only a decimal.
    const Case cases[] = {
        {u"1,5", false},   {u"1,5\r\n", false}, {u"abc", false},
        {u"", false},      {u"1;2", true},      {u"1\t2", true},
        {u"1\r\n2", true}, {u"1\n2\n", true},   {u"t/s\r2,5\r", true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(HoldsSeveralCells(text, u';'), c.Block) << text.toStdString();
    }
}

}  // namespace
}  // namespace velora::table
