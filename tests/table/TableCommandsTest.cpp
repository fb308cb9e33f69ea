// Clearing and filling the table, what cells show and store, the status line, deleting and
// moving rows and columns.

#include <gtest/gtest.h>

#include <vector>

#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "support/StateFixture.h"
#include "table/TableCommands.h"
#include "table/TableSlots.h"

namespace velora::table {
namespace {

// View double that counts redraw requests and clear notifications from the table.
class RecordingView final : public core::ITableView {
  public:
    void RefreshTable() override { ++Refreshes; }
    void TableCleared() override { ++Clears; }
    int Refreshes = 0;
    int Clears = 0;
};

class RecordingReadout final : public core::ITableReadout {
  public:
    // Records each point index the readout cross is moved to, in call order.
    void MoveReadoutCross(std::uint32_t point) override { Points.push_back(point); }
    std::vector<std::uint32_t> Points;
};

class TableCommandsTest : public test::StateFixture {
  protected:
    TableCommandsTest() {
        // Every slot is emptied before FillTableSlots fills them, so nothing connected earlier
        // stays attached.
        state.Table().ForEach([](core::SlotBase& slot) { slot.Clear(); });  // the real table's
        FillTableSlots(state);
        // The view and readout are fixture members destroyed before the state, so the destructor
        // removes them to keep the table from pointing at dead objects.
        t.InstallView(view);
        t.InstallReadout(readout);
        ResetTable(t, false);
    }
    ~TableCommandsTest() override {
        t.RemoveView();
        t.RemoveReadout();
    }

    // n data rows over columns A..C: A = r, B = 10 r, C = 100 r.
    void Fill(int n) {
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= 3; ++c)
                t.ColumnValues[c][r] = r * (c == 1 ? 1 : c == 2 ? 10 : 100);
        }
        // RowCount counts grid rows: row 0 with column letters, row 1 with names, then n data
        // rows. ColCount 4 is the number column plus A..C.
        t.RowCount = n + 2;
        t.ColCount = 4;
        // Numbers grid rows 2..n+1 in column 0 as 1..n, so grid row 4 reads "3".
        WriteRowNumbers(t, 2, n + 1);
    }
    // Column A over the current data rows, for comparing the results of cuts and moves.
    std::vector<double> ColumnA() const {
        std::vector<double> out;
        for (int r = 1; r <= t.DataRows(); ++r)
            out.push_back(t.ColumnValues[1][r]);
        return out;
    }

    RecordingView view;
    RecordingReadout readout;
    core::TableColumns& t = state.TableData;
};

TEST_F(TableCommandsTest, ClearTableLeavesTheEmptyTable) {
    Fill(5);
    t.ColumnDecimals[2] = 4;
    t.ColumnPrefix[2] = 5;
    t.ColumnFactor[2] = 1e-3;
    t.ColumnFormula[2] = QStringLiteral("2*a");
    t.ColumnIsText[3] = 1;
    t.Cells[3][6] = QStringLiteral("tekst");
    t.FixedRows = 1;
    t.Caption = QStringLiteral("Tabel - data.txt");
    t.MessageText = QStringLiteral("B2=1");

    state.Table().ClearTable();
    // The empty table is three grid rows, which leaves one empty data row, with the default names
    // x/ and y/ and the default column settings.
    EXPECT_EQ(t.RowCount, 3);
    EXPECT_EQ(t.FixedRows, 2);
    EXPECT_EQ(t.ColCount, 4);  // the grid keeps its columns
    EXPECT_EQ(t.Caption, QStringLiteral("Tabel"));
    EXPECT_TRUE(t.MessageText.isEmpty());
    EXPECT_EQ(t.Cells[0][1], QStringLiteral("Nr"));
    EXPECT_EQ(t.Cells[1][1], QStringLiteral("x/"));
    EXPECT_EQ(t.Cells[2][1], QStringLiteral("y/"));
    EXPECT_TRUE(t.Cells[0][2].isEmpty());
    for (int c = 1; c <= core::ColumnCount; ++c) {
        EXPECT_EQ(t.ColumnDecimals[c], 1);
        EXPECT_EQ(t.ColumnPrefix[c], 4);
        EXPECT_EQ(t.ColumnFactor[c], 1.0);
        EXPECT_FALSE(t.ColumnIsText[c]);
        EXPECT_TRUE(t.ColumnFormula[c].isEmpty());
        EXPECT_EQ(t.ColumnValues[c][5], 0.0);
    }
    // Column 0, which holds the row numbers, counts as a text column after the reset.
    EXPECT_TRUE(t.ColumnIsText[0]);
    EXPECT_TRUE(t.Cells[3][6].isEmpty());
    EXPECT_EQ(view.Clears, 1);
    // At least one refresh, because clearing may redraw more than once.
    EXPECT_GE(view.Refreshes, 1);

    // With a picture shown, the free ClearTable leaves column B without its default name.
    state.Shell.PictureShown = 1;
    ClearTable(state);
    EXPECT_TRUE(t.Cells[2][1].isEmpty());
}

TEST_F(TableCommandsTest, GraphToTableFillsColumnsNamesAndRows) {
    auto& s = state.Store;
    s.PointCount = 3;
    for (int i = 1; i <= 3; ++i) {
        s.XData[i] = 0.5 * i;
        s.YData[1][i] = 1.25 * i;
    }
    s.XName = QStringLiteral("t/s");
    s.YName = QStringLiteral("U/V");
    state.Analysis.LabelDecimalsX = 1;
    state.Analysis.LabelDecimalsY = 3;
    // A value outside the copied columns shows whether a copy clears the table first.
    t.ColumnValues[5][1] = 42.0;

    // Three points give RowCount 5: x goes to A, the first y series to B, and the decimals come
    // from the axis label decimals.
    core::CopyGraphToTable(state, 2);
    EXPECT_EQ(t.RowCount, 5);
    EXPECT_EQ(t.ColumnValues[1][3], 1.5);
    EXPECT_EQ(t.ColumnValues[2][3], 3.75);
    EXPECT_EQ(t.ColumnDecimals[1], 1);
    EXPECT_EQ(t.ColumnDecimals[2], 3);
    EXPECT_EQ(t.Cells[1][1], QStringLiteral("t/s"));
    EXPECT_EQ(t.Cells[2][1], QStringLiteral("U/V"));
    EXPECT_EQ(t.Cells[0][4], QStringLiteral("3"));
    // Data row 3 holds 1.25 × 3 = 3.75, shown with 3 decimals and a comma.
    EXPECT_EQ(CellDisplayText(t, 2, 4, u','), QStringLiteral("3,750"));
    EXPECT_EQ(t.ColumnValues[5][1], 42.0);  // "&Graf til Tabel" does not clear

    // After a run the table is cleared first, and with date and time the y values go to C.
    t.DateTimeColumns = true;
    core::CopyGraphToTable(state, 1);
    // Mode 1 clears first, so column E loses its 42.
    EXPECT_EQ(t.ColumnValues[5][1], 0.0);
    // With date and time columns the y values go to C: data row 2 holds 1.25 × 2 = 2.5.
    EXPECT_EQ(t.ColumnValues[3][2], 2.5);
    EXPECT_EQ(t.Cells[3][1], QStringLiteral("U/V"));

    // KeepAfterRun stops the clearing that mode 1 otherwise does.
    t.KeepAfterRun = true;
    t.ColumnValues[5][1] = 42.0;
    core::CopyGraphToTable(state, 1);
    EXPECT_EQ(t.ColumnValues[5][1], 42.0);

    // An empty graph still leaves one (empty) data row.
    s.PointCount = 0;
    core::CopyGraphToTable(state, 2);
    EXPECT_EQ(t.RowCount, 3);
}

TEST_F(TableCommandsTest, PrefixedColumnShowsAndStoresThroughItsFactor) {
    Fill(2);
    t.ColumnPrefix[2] = 5;  // k
    t.ColumnFactor[2] = 1e-3;
    t.ColumnValues[2][1] = 1500.0;
    // Stored 1500 × 1e-3 = 1.5, shown with the default single decimal, both in the cell and in the
    // editor.
    EXPECT_EQ(CellDisplayText(t, 2, 2, u','), QStringLiteral("1,5"));
    EXPECT_EQ(CellEditText(t, 2, 2, u','), QStringLiteral("1,5"));

    struct Edit {
        const char16_t* Text;
        bool Stored;
        double Value;
    };
    // Typed text is in shown units and is divided by the factor: "2" stores 2000. Comma or point
    // and surrounding blanks are accepted. "abc" is refused and the 3500 stays. Empty text stores
    // 0.
    const Edit edits[] = {{u"2", true, 2000.0},
                          {u"1,25", true, 1250.0},
                          {u" 3.5 ", true, 3500.0},
                          {u"abc", false, 3500.0},
                          {u"", true, 0.0}};
    for (const Edit& e : edits) {
        EXPECT_EQ(EditCell(t, 2, 2, QString::fromUtf16(e.Text)), e.Stored);
        EXPECT_DOUBLE_EQ(t.ColumnValues[2][1], e.Value) << QString::fromUtf16(e.Text).toStdString();
    }
    // The names row and text columns keep what was typed.
    EXPECT_TRUE(EditCell(t, 1, 1, QStringLiteral("m/kg")));
    EXPECT_EQ(CellDisplayText(t, 1, 1, u','), QStringLiteral("m/kg"));
    t.ColumnIsText[3] = 1;
    EXPECT_TRUE(EditCell(t, 3, 3, QStringLiteral("rød")));
    EXPECT_EQ(CellDisplayText(t, 3, 3, u','), QStringLiteral("rød"));
    // Grid row 9 is beyond RowCount 4, so the edit is refused.
    EXPECT_FALSE(EditCell(t, 2, 9, QStringLiteral("1")));  // below the last row
}

TEST_F(TableCommandsTest, SelectingACellShowsItAndMovesTheReadoutCross) {
    Fill(20);
    t.ColumnDecimals[2] = 2;
    t.ColumnValues[2][12] = 3.25;
    state.Store.PointCount = 20;
    state.Store.RangeLast = 20;

    // Grid row 13 is data row 12, hence "B12". Point 12 is inside the analysed range, so the cross
    // moves there.
    SelectCell(state, 2, 13, false, false);
    EXPECT_EQ(t.MessageText, QStringLiteral("B12=3,25"));
    EXPECT_EQ(t.CurrentColumn, 2);
    EXPECT_EQ(t.CurrentRow, 13);
    EXPECT_EQ(readout.Points, std::vector<std::uint32_t>{12});

    // The third flag appends "   Marker", and the names row reads as row 0 with the name.
    SelectCell(state, 1, 1, true, false);
    EXPECT_EQ(t.MessageText, QStringLiteral("A0=x/   Marker"));
    // WithToolEndings swaps the tool ending: the Marker ending goes and the Edit ending is added.
    // A text without an ending is left alone.
    EXPECT_EQ(WithToolEndings(t.MessageText, false, true), QStringLiteral("A0=x/   Edit"));
    EXPECT_EQ(WithToolEndings(QStringLiteral("Måling igang"), false, false),
              QStringLiteral("Måling igang"));

    state.Store.RangeLast = 10;  // outside the analysed range: the cross stays
    SelectCell(state, 2, 13, false, true);
    EXPECT_EQ(t.MessageText, QStringLiteral("B12=3,25   Edit"));
    state.Store.RangeLast = 20;
    // A shown picture also keeps the cross still, so the only recorded point is the first one.
    state.Shell.PictureShown = 1;
    SelectCell(state, 2, 13, false, false);
    EXPECT_EQ(readout.Points.size(), 1u);
}

struct CutCase {
    const char* Title;
    core::TableRect Selection;  // grid rows: data row r is grid row r + 1
    int FixedRows;
    // Column A's values over the data rows left after the cut.
    std::vector<double> A;  // column A afterwards
    // Whether column A's name in grid row 1 is still there after the cut.
    bool NamesKept;
};

// TableRect is {left, top, right, bottom} in grid coordinates: {1,4,3,6} covers A..C and data rows
// 3..5, so rows 6..10 move up. A selection of only some columns empties cells instead of removing
// rows. Cutting every data row gives the empty table back, with the default name x/.
TEST_F(TableCommandsTest, CutCases) {
    const CutCase cases[] = {
        {"middle rows move up", {1, 4, 3, 6}, 2, {1, 2, 6, 7, 8, 9, 10}, true},
        {"last rows are cut off", {1, 9, 3, 11}, 2, {1, 2, 3, 4, 5, 6, 7}, true},
        {"part of the columns only empties",
         {1, 4, 2, 6},
         2,
         {1, 2, 0, 0, 0, 6, 7, 8, 9, 10},
         true},
        // Without the lock the names row can be selected: it is emptied, but only data rows
        // go, and the names row stays the names row.
        {"from the names row", {1, 1, 3, 4}, 1, {4, 5, 6, 7, 8, 9, 10}, false},
        {"names row and every data row", {1, 1, 3, 11}, 1, {0}, true},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.Title);
        // Each case starts again from the same ten filled rows.
        ResetTable(t, false);
        Fill(10);
        t.Cells[1][1] = QStringLiteral("t/s");
        t.FixedRows = c.FixedRows;
        DeleteSelection(state, c.Selection);
        EXPECT_EQ(ColumnA(), c.A);
        const QString name = QString::fromLatin1(c.A.size() == 1 ? "x/" : "t/s");
        EXPECT_EQ(t.Cells[1][1], c.NamesKept ? name : QString());
        EXPECT_GE(t.RowCount, 3);
        if (c.A.size() > 1) {
            // FixedRows is checked only when rows remain; cutting everything resets the table.
            EXPECT_EQ(t.FixedRows, c.FixedRows);
        }
        // The vacated rows hold nothing.
        EXPECT_EQ(t.ColumnValues[2][t.DataRows() + 1], 0.0);
    }
}

TEST_F(TableCommandsTest, DeleteAllLeavesTheEmptyTable) {
    Fill(10);
    // Deleting everything sends exactly one clear notification, as ClearTable does.
    DeleteAll(state);
    EXPECT_EQ(t.RowCount, 3);
    EXPECT_EQ(t.Cells[1][1], QStringLiteral("x/"));
    EXPECT_EQ(t.ColumnValues[1][1], 0.0);
    EXPECT_EQ(view.Clears, 1);
}

TEST_F(TableCommandsTest, MovingColumnCToATakesItsFieldsAlong) {
    Fill(3);
    const QString names[] = {QString(), QStringLiteral("a/"), QStringLiteral("b/"),
                             QStringLiteral("c/")};
    for (int c = 1; c <= 3; ++c) {
        t.Cells[c][1] = names[c];
        // Each column's settings equal its index, so the test can see where each field moved.
        t.ColumnDecimals[c] = static_cast<std::int16_t>(c);
        t.ColumnPrefix[c] = static_cast<std::uint8_t>(c);
        t.ColumnFactor[c] = c;
        t.ColumnFormula[c] = names[c] + u'f';
    }
    t.ColumnIsText[3] = 1;
    t.Cells[3][2] = QStringLiteral("tekst");

    // Moving C to A shifts A and B one place right; every per-column field travels with its
    // column.
    ASSERT_TRUE(MoveColumn(t, 3, 1));
    const int oldOf[] = {0, 3, 1, 2};  // new column -> the column it came from
    for (int c = 1; c <= 3; ++c) {
        const int o = oldOf[c];
        EXPECT_EQ(t.Cells[c][1], names[o]);
        EXPECT_EQ(t.ColumnDecimals[c], o);
        EXPECT_EQ(t.ColumnPrefix[c], o);
        EXPECT_EQ(t.ColumnFactor[c], o);
        EXPECT_EQ(t.ColumnFormula[c], names[o] + u'f');
        // Data row 2 holds 2 times the original column's multiplier.
        EXPECT_EQ(t.ColumnValues[c][2], 2.0 * (o == 1 ? 1 : o == 2 ? 10 : 100));
        // Grid row 0 shows the letter of the position, not of the column that moved there.
        EXPECT_EQ(CellDisplayText(t, c, 0, u','), ColumnLetter(c));
    }
    EXPECT_TRUE(t.ColumnIsText[1]);
    EXPECT_EQ(t.Cells[1][2], QStringLiteral("tekst"));
    EXPECT_EQ(t.ColumnFactor[0], 1.0);
    // The number column cannot move, and column 4 lies outside ColCount 4 (columns 0..3).
    EXPECT_FALSE(MoveColumn(t, 0, 2));
    EXPECT_FALSE(MoveColumn(t, 1, 4));  // beyond the grid
}

TEST_F(TableCommandsTest, MovingARowShiftsTheRowsBetween) {
    Fill(5);
    t.ColumnIsText[3] = 1;
    for (int r = 2; r <= 6; ++r)
        t.Cells[3][r] = QString(QChar(u'a' + r - 2));
    // Arguments are grid rows: grid row 3 goes to grid row 5, and the rows between move up one.
    ASSERT_TRUE(MoveRow(t, 3, 5));  // data row 2 to data row 4
    EXPECT_EQ(ColumnA(), (std::vector<double>{1, 3, 4, 2, 5}));
    EXPECT_EQ(t.Cells[3][5], QStringLiteral("b"));
    // The row-number column keeps its numbers in order.
    EXPECT_EQ(t.Cells[0][3], QStringLiteral("2"));  // the numbers stay in order
    // Grid row 6, the last data row with value 5, goes to the top data row.
    ASSERT_TRUE(MoveRow(t, 6, 2));
    EXPECT_EQ(ColumnA(), (std::vector<double>{5, 1, 3, 4, 2}));
    EXPECT_FALSE(MoveRow(t, 1, 3));  // the names row does not move
    // Grid row 7 lies outside RowCount 7, whose rows are 0..6.
    EXPECT_FALSE(MoveRow(t, 2, 7));
}

// A column counts as used when it has values in the data rows or is a text column, even with empty
// cells. An empty table still gives 1.
TEST_F(TableCommandsTest, LastUsedColumnIsTheLastWithTextOrValues) {
    Fill(3);
    t.ColCount = 8;
    EXPECT_EQ(LastUsedColumn(t), 3);
    t.ColumnValues[6][4] = 1.0;  // below the last data row: not counted
    EXPECT_EQ(LastUsedColumn(t), 3);
    t.ColumnIsText[5] = 1;
    EXPECT_EQ(LastUsedColumn(t), 5);
    ResetTable(t, false);
    EXPECT_EQ(LastUsedColumn(t), 1);
}

}  // namespace
}  // namespace velora::table
