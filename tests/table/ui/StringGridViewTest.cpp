// The string grid of the smaller windows: row 0 and column 0 as headers, cells kept on resize.

#include <gtest/gtest.h>

#include "table/StringGridModel.h"
#include "table/ui/GridCorner.h"
#include "table/ui/StringGridView.h"

namespace velora::table::ui {
namespace {

// Coordinates are (column, row), and row 0 and column 0 are headers, so grid cell (c, r) is model
// index (r-1, c-1): (1,0) is horizontal header 0, (0,2) is vertical header 1, and (2,3) is
// index(2,1).
TEST(StringGridViewTest, HeadersCellsAndResize) {
    StringGridView grid;
    grid.SetSize(3, 4);
    grid.SetCell(0, 0, QStringLiteral("nr"));
    grid.SetCell(1, 0, QStringLiteral("f/Hz"));
    grid.SetCell(0, 2, QStringLiteral("2"));
    grid.SetCell(2, 3, QStringLiteral("0,52"));
    // Beyond the 3 by 4 size the write is ignored, so Cell(5,5) reads back empty.
    grid.SetCell(5, 5, QStringLiteral("ude"));  // outside: dropped

    const StringGridModel* m = grid.Model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("f/Hz"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    EXPECT_TRUE(m->headerData(1, Qt::Vertical, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignLeft);
    EXPECT_EQ(m->index(2, 1).data().toString(), QStringLiteral("0,52"));
    EXPECT_TRUE(m->index(2, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // Cell (0,0) belongs to neither header; it is shown in the corner widget.
    EXPECT_EQ(grid.findChild<GridCorner*>()->Text(), QStringLiteral("nr"));
    EXPECT_EQ(grid.Cell(5, 5), QString());

    // Shrinking to 2 columns drops column 2, which held "0,52", while header cell (1,0) survives.
    grid.SetSize(2, 5);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("f/Hz"));
    EXPECT_EQ(grid.Cell(2, 3), QString());
    // Cells start read-only; SetEditable switches the flag on in the model.
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    grid.SetEditable(true);
    EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
}

}  // namespace
}  // namespace velora::table::ui
