// The printouts' plans, laid out with a fixed-width font: the page breaks, the second block of
// the data listing, "side k/P" against the pages laid out, the table's columns and factors, and
// the memo after the graph and the table.

#include <gtest/gtest.h>

#include <set>

#include "core/MeasurementStore.h"
#include "core/TableColumns.h"
#include "print/GraphPrint.h"
#include "print/ListingPlans.h"
#include "table/TableCommands.h"
#include "table/TableFormat.h"

namespace velora::test {
namespace {

using print::PrintPlan;

// Each character is 10 wide. The expected X values below are therefore margins plus character
// counts times 10.
constexpr int kCharWidth = 10;

// The width function ignores its bool argument. Tests pass different line heights to change how
// many rows fit a page.
print::FontMeasure Fixed(int lineHeight) {
    return {[](const QString& text, bool) { return kCharWidth * static_cast<int>(text.size()); },
            lineHeight};
}

// Returns the texts of one page that begin with start, in the page's own order.
std::vector<QString> TextsStartingWith(const print::PrintPage& page, const QString& start) {
    std::vector<QString> found;
    for (const auto& t : page.Texts) {
        if (t.Text.startsWith(start))
            found.push_back(t.Text);
    }
    return found;
}

// Every page says "side k/P" once, with P the pages laid out.
void ExpectPageNumbers(const PrintPlan& plan) {
    // P is the plan's page count. A page number computed apart from the pages actually laid out
    // would show here.
    const QString total = QString::number(plan.Pages.size());
    for (std::size_t k = 0; k < plan.Pages.size(); ++k) {
        const auto sides = TextsStartingWith(plan.Pages[k], QStringLiteral("side "));
        ASSERT_EQ(sides.size(), 1u) << "page " << k + 1;
        EXPECT_EQ(sides[0], QStringLiteral("side %1/%2").arg(k + 1).arg(total));
    }
}

// Points run from index 1 to n. The second y column holds -i, so its values never pass the
// positive-number filter of RowNumbers.
void Fill(core::MeasurementStore& store, int n) {
    store.PointCount = static_cast<std::uint32_t>(n);
    for (int i = 1; i <= n; ++i) {
        store.XData[i] = i * 0.5;
        store.YData[1][i] = i * 2.0;
        store.YData[2][i] = -i;
    }
}

// The row numbers of the listing: positive integers at the edges of the nr columns (the extra
// column of these tests holds negative values).
std::multiset<int> RowNumbers(const PrintPlan& plan, std::set<int> numberEdges) {
    // A text is counted when it parses as a positive integer, is not bold (so headings are
    // skipped) and its X is one of numberEdges. The multiset keeps repeats, so a row printed twice
    // raises the size.
    std::multiset<int> rows;
    for (const auto& page : plan.Pages) {
        for (const auto& t : page.Texts) {
            bool ok = false;
            const int v = t.Text.toInt(&ok);
            if (ok && v > 0 && !t.Bold && numberEdges.count(t.X))
                rows.insert(v);
        }
    }
    return rows;
}

// Only the range varies between tests. The file name and date line are fixed texts.
print::DataListing Listing(int first, int last) {
    print::DataListing l;
    l.First = first;
    l.Last = last;
    l.FileName = QStringLiteral("puls.DAT");
    l.DateLine = QStringLiteral("Dato: 13-12-2026, kl:10:11:12");
    return l;
}

class DataPlan : public ::testing::Test {
  protected:
    core::MeasurementStore store;
};

TEST_F(DataPlan, HundredPointsWithSixtyRowsAPageFitOnePageInTwoBlocks) {
    Fill(store, 100);
    // (760 - 100) / 10 - 6 = 60 rows a page.
    const PrintPlan plan = BuildDataPlan(store, Listing(1, 100), {2000, 760}, Fixed(10));
    ASSERT_EQ(plan.Pages.size(), 1u);
    ExpectPageNumbers(plan);
    // In these tests the nr column's edge is at 140 and each column is 120 wide. The second
    // block's nr edge is three columns on, at 140 + 360 = 500.
    const int x0 = 100 + 40;
    const int colW = 120;
    const auto& texts = plan.Pages[0].Texts;
    auto at = [&](const QString& text, int x) {
        for (const auto& t : texts) {
            if (t.Text == text && t.X == x)
                return t.Y;
        }
        return -1;
    };
    // Rows 1 and 61 share a Y, as do rows 40 and 100. The second block starts at the page's first
    // row with row 61 and stops after 40 rows.
    EXPECT_EQ(at(QStringLiteral("1"), x0), at(QStringLiteral("61"), x0 + 3 * colW));
    EXPECT_EQ(at(QStringLiteral("40"), x0), at(QStringLiteral("100"), x0 + 3 * colW));
    // Row 60 closes the first block, so it must not appear again in the second.
    EXPECT_GT(at(QStringLiteral("60"), x0), 0);
    EXPECT_EQ(at(QStringLiteral("60"), x0 + 3 * colW), -1);
    // Both blocks have their bold headings.
    int headings = 0;
    for (const auto& t : texts)
        headings += t.Bold && t.Text == QStringLiteral("nr") ? 1 : 0;
    EXPECT_EQ(headings, 2);
    EXPECT_EQ(RowNumbers(plan, {x0, x0 + 3 * colW}).size(), 100u);
}

TEST_F(DataPlan, ExtraColumnsFollowTheYColumnWithoutASecondBlock) {
    Fill(store, 100);
    // With the extra column on, the second block is not used. The 100 rows run down one block: 60
    // on the first page and 40 on the second.
    store.ColumnOn[2] = 1;
    const PrintPlan plan = BuildDataPlan(store, Listing(1, 100), {2000, 760}, Fixed(10));
    ASSERT_EQ(plan.Pages.size(), 2u);
    ExpectPageNumbers(plan);
    const int x0 = 140;
    EXPECT_EQ(RowNumbers(plan, {x0}).size(), 100u);
    EXPECT_TRUE(RowNumbers(plan, {x0 + 360}).empty());  // no second block of row numbers
    // The extra column's values stand one column right of y.
    int extra = 0;
    for (const auto& t : plan.Pages[0].Texts)
        extra += t.X == x0 + 3 * 120 && t.Text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // There are 60 negative texts one column right of y on page 1, one for each of the 60 rows on
    // that page.
    EXPECT_EQ(extra, 60);
}

// A fixed number wider than its column ran into the number before it ("1.12" and
// "-123456789012.3" read as "1.123456789012.3"): it is written in the exponent form; the numbers
// that fit are as before.
TEST_F(DataPlan, AFixedNumberTooWideForItsColumnIsWrittenWithAnExponent) {
    store.PointCount = 2;
    store.XData[1] = 1.123456;
    store.YData[1][1] = -123456789012.345;
    store.XData[2] = 2.5;
    store.YData[1][2] = 98765432.1;
    print::DataListing listing = Listing(1, 2);
    listing.XDecimals = 2;
    listing.YDecimals = 1;
    // The y column is 120, that is 12 characters, wide. -123456789012.345 with one decimal is
    // "-123456789012.3", 15 characters or 150 wide, so it turns to the exponent form. "98765432.1"
    // is 10 characters, 100 wide, and stays fixed.
    const PrintPlan plan = BuildDataPlan(store, listing, {2000, 760}, Fixed(10));
    ASSERT_EQ(plan.Pages.size(), 1u);
    std::vector<QString> ys;
    for (const auto& t : plan.Pages[0].Texts) {
        if (t.X == 140 + 2 * 120 && !t.Bold)
            ys.push_back(t.Text.trimmed());
    }
    EXPECT_EQ(ys,
              (std::vector<QString>{QStringLiteral("-1.2E+0011"), QStringLiteral("98765432.1")}));
}

TEST_F(DataPlan, EveryPageNumberCountsThePagesLaidOut) {
    for (const bool extra : {false, true}) {
        store.ColumnOn[2] = extra ? 1 : 0;
        // The counts sit on each side of the 60-row page boundaries. The line heights change the
        // rows a page holds. With height 500, (760 - 100) / 500 - 6 is below one, yet each page
        // still carries a row.
        for (const int n : {1, 2, 59, 60, 61, 119, 120, 121, 250}) {
            Fill(store, n);
            // 500: not one row fits below the header, and still one row a page is printed.
            for (const int h : {7, 10, 23, 500}) {
                const PrintPlan plan = BuildDataPlan(store, Listing(1, n), {2000, 760}, Fixed(h));
                SCOPED_TRACE(testing::Message() << "extra " << extra << " n " << n << " h " << h);
                ExpectPageNumbers(plan);
                const auto rows = RowNumbers(plan, {140, 140 + 360});
                // n row numbers, the smallest 1 and the largest n, show that no row was dropped at
                // a page break.
                ASSERT_EQ(rows.size(), static_cast<std::size_t>(n));
                EXPECT_EQ(*rows.begin(), 1);
                EXPECT_EQ(*rows.rbegin(), n);
            }
        }
    }
}

struct TablePlan : ::testing::Test {
    // Row 1 of the grid holds the names, and ColumnValues row r is grid row r + 1. Cells() adds
    // that 1 to the listing's row and uses ',' as the decimal sign.
    TablePlan() {
        t.ColCount = 5;
        t.RowCount = 2 + 30;
        t.Cells[1][1] = QStringLiteral("t/s");
        t.Cells[2][1] = QStringLiteral("U/V");
        for (int r = 1; r <= 30; ++r) {
            t.ColumnValues[1][r] = r;
            t.ColumnValues[2][r] = 1000.0 * r;
        }
    }
    print::TableCellText Cells() const {
        return [this](int c, int r) { return table::CellDisplayText(t, c, r + 1, u','); };
    }
    print::TableListing Listing(int first, int last) const {
        print::TableListing l;
        l.First = first;
        l.Last = last;
        // With WidthFactor 4, each 66 becomes 264 in the plan.
        l.ColumnWidths.assign(core::TableGridColumnLimit, 66);
        l.WidthFactor = 4;
        return l;
    }
    // Collects the non-bold texts at one edge over all pages, so the bold column name is left out.
    std::vector<QString> Column(const PrintPlan& plan, int edge) const {
        std::vector<QString> texts;
        for (const auto& page : plan.Pages) {
            for (const auto& placed : page.Texts) {
                if (placed.X == edge && !placed.Bold)
                    texts.push_back(placed.Text);
            }
        }
        return texts;
    }
    core::TableColumns t;
};

TEST_F(TablePlan, UsedColumnsEndAtTheLastNameOrValueInThePrintedRows) {
    // A column counts if it has a name in row 1 or a value in the printed rows. The value at row
    // 25 counts for rows 1 to 30 but not for 1 to 24, and the name "c" alone makes column 3 count.
    EXPECT_EQ(print::UsedTableColumns(t, 1, 30), 2);
    t.ColumnValues[4][25] = 7.0;
    EXPECT_EQ(print::UsedTableColumns(t, 1, 30), 4);
    EXPECT_EQ(print::UsedTableColumns(t, 1, 24), 2);
    t.Cells[3][1] = QStringLiteral("c");
    EXPECT_EQ(print::UsedTableColumns(t, 1, 24), 3);
}

TEST_F(TablePlan, APrefixedColumnPrintsWhatTheGridShows) {
    // Prefix 5 gives the name "k U/V" and the factor turns the values 1000, 2000 and 3000 into
    // "1,0", "2,0" and "3,0". This is the text table::CellDisplayText gives for the grid.
    t.Cells[2][1] = table::PrefixedName(t.Cells[2][1], core::TableDefaultPrefix, 5);
    t.ColumnPrefix[2] = 5;
    t.ColumnFactor[2] = table::PrefixFactor(5);
    ASSERT_EQ(t.Cells[2][1], QStringLiteral("k U/V"));
    const PrintPlan plan = BuildTablePlan(t, Cells(), Listing(1, 3), {2000, 2000}, Fixed(10));
    // The second column's right edge: margin + "1234" + " " + two columns of 4 x 66.
    const int edge = 100 + 40 + 10 + 2 * 264;
    EXPECT_EQ(Column(plan, edge),
              (std::vector<QString>{QStringLiteral("1,0"), QStringLiteral("2,0"),
                                    QStringLiteral("3,0")}));
}

TEST_F(TablePlan, TextCellsPrintWithoutTheirOuterBlanks) {
    t.Cells[3][1] = QStringLiteral("navn");
    t.ColumnIsText[3] = 1;
    const std::vector<QString> typed = {QStringLiteral("  ab "), QStringLiteral("c d"),
                                        QStringLiteral("e\t"), QStringLiteral("   "), QString()};
    // The typed texts go into grid rows 2 to 6. Outer blanks and the tab are dropped, the inner
    // blank stays, and an all-blank cell prints empty.
    for (int r = 0; r < static_cast<int>(typed.size()); ++r)
        t.Cells[3][r + 2] = typed[static_cast<std::size_t>(r)];
    const PrintPlan plan = BuildTablePlan(t, Cells(), Listing(1, 5), {4000, 2000}, Fixed(10));
    EXPECT_EQ(Column(plan, 100 + 40 + 10 + 3 * 264),
              (std::vector<QString>{QStringLiteral("ab"), QStringLiteral("c d"),
                                    QStringLiteral("e"), QString(), QString()}));
}

TEST_F(TablePlan, ACellWiderThanItsColumnIsHashesCutFromTheStart) {
    const print::FontMeasure font = Fixed(10);
    // "12,5" is 40 wide and fits exactly in 40. "12345,5" in 35 becomes 3 hashes, 30 wide. Width 3
    // still gives one hash.
    EXPECT_EQ(print::FittedCellText(QStringLiteral("12,5"), 40, font), QStringLiteral("12,5"));
    EXPECT_EQ(print::FittedCellText(QStringLiteral("12345,5"), 35, font), QStringLiteral("###"));
    EXPECT_EQ(print::FittedCellText(QStringLiteral("12345,5"), 3, font), QStringLiteral("#"));
    print::TableListing listing = Listing(1, 1);
    listing.WidthFactor = 1;
    listing.ColumnWidths[2] = 55;  // 45 for the text, a blank kept from the column before
    // The first row's value 1000 prints as "1000,0", 60 wide, which is more than the 45 left. Four
    // hashes, 40 wide, fit.
    const PrintPlan plan = BuildTablePlan(t, Cells(), listing, {2000, 2000}, Fixed(10));
    EXPECT_EQ(Column(plan, 100 + 50 + 66 + 55), (std::vector<QString>{QStringLiteral("####")}));
}

// A number as wide as its column would touch the number before it and read as one with it; it
// keeps a blank's width from its neighbour, or becomes hashes.
TEST_F(TablePlan, NeighbouringCellsKeepABlankBetweenThem) {
    print::TableListing listing = Listing(1, 2);
    listing.WidthFactor = 1;
    listing.ColumnWidths[2] = 60;  // "1000,0" is 60 wide
    listing.ColumnWidths[3] = 70;
    t.Cells[3][1] = QStringLiteral("P/W");
    t.ColumnValues[3][1] = 1000.0;
    t.ColumnValues[3][2] = 2000.0;
    // Column 2 is 60 wide, but one blank (10) is kept, so "1000,0" (60) gets only 50 and becomes 5
    // hashes. Column 3 leaves 60 after its blank, so the same text fits.
    const PrintPlan plan = BuildTablePlan(t, Cells(), listing, {2000, 2000}, Fixed(10));
    EXPECT_EQ(Column(plan, 100 + 50 + 66 + 60),
              (std::vector<QString>{QStringLiteral("#####"), QStringLiteral("#####")}));
    EXPECT_EQ(Column(plan, 100 + 50 + 66 + 60 + 70),
              (std::vector<QString>{QStringLiteral("1000,0"), QStringLiteral("2000,0")}));
}

TEST_F(TablePlan, ALongTextIsMeasuredOnlyAsFarAsItsColumnNeeds) {
    long long measured = 0;
    // measured adds up the characters passed to the width function, so the test can bound how much
    // text was measured.
    const print::FontMeasure counting{[&measured](const QString& text, bool) {
                                          measured += text.size();
                                          return kCharWidth * static_cast<int>(text.size());
                                      },
                                      10};
    // Texts longer than the first measured prefix: whether they fit is still exact.
    const QString text300(300, QLatin1Char('x'));
    const QString text5000(5000, QLatin1Char('y'));
    const struct {
        const QString& Text;
        int Width;
        QString Fitted;
    } cases[] = {
        {text300, 3000, text300},
        {text300, 2999, QStringLiteral("################")},
        {text5000, 50000, text5000},
        {text5000, 49999, QStringLiteral("################")},
        {text5000, 35, QStringLiteral("###")},
    };
    // 300 characters are exactly 3000 wide and fit in 3000. One unit less gives 16 hashes, and so
    // does the 5000-character text one unit short. Width 35 gives 3 hashes.
    for (const auto& c : cases)
        EXPECT_EQ(print::FittedCellText(c.Text, c.Width, counting), c.Fitted) << c.Width;
    // A table of 30 rows of 100000 characters in a text column: a few dozen characters of each
    // are shaped, not the whole text.
    t.ColumnIsText[3] = 1;
    t.Cells[3][1] = QStringLiteral("tekst");
    const QString huge(100000, QLatin1Char('z'));
    for (int r = 1; r <= 30; ++r)
        t.Cells[3][r + 1] = huge;
    measured = 0;
    const PrintPlan plan = BuildTablePlan(t, Cells(), Listing(1, 30), {2000, 2000}, counting);
    EXPECT_EQ(Column(plan, 100 + 50 + 3 * 264).size(), 30u);
    // Fewer than 30000 characters in all means less than 1000 measured for each of the 30 cells of
    // 100000.
    EXPECT_LT(measured, 30 * 1000);
}

TEST_F(TablePlan, PageNumbersCountThePagesOfRowsAndMemo) {
    QStringList memo;
    for (int i = 0; i < 50; ++i)
        memo.append(QStringLiteral("memo %1").arg(i));
    for (const bool withMemo : {false, true}) {
        for (const int rows : {1, 10, 29, 30}) {
            // Height 3000 is over the page height of 1000. Each combination must still show every
            // row and all 50 memo lines, with correct page numbers.
            for (const int h : {9, 40, 3000}) {
                print::TableListing listing = Listing(1, rows);
                if (withMemo)
                    listing.Memo = memo;
                const PrintPlan plan = BuildTablePlan(t, Cells(), listing, {2000, 1000}, Fixed(h));
                SCOPED_TRACE(testing::Message()
                             << "memo " << withMemo << " rows " << rows << " h " << h);
                ExpectPageNumbers(plan);
                EXPECT_EQ(Column(plan, 140).size(), static_cast<std::size_t>(rows));
                std::size_t memoLines = 0;
                for (const auto& page : plan.Pages)
                    memoLines += TextsStartingWith(page, QStringLiteral("memo ")).size();
                EXPECT_EQ(memoLines, withMemo ? 50u : 0u);
            }
        }
    }
}

TEST(LinesPlan, EveryPageHasTheDateAndTheLinesBelowIt) {
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines.append(QStringLiteral("linje %1").arg(i));
    const QString date = QStringLiteral("Dato: 1-1-2027, kl:08:00:00");
    // Lines from 110 while y < 1000 - 20: 87 lines a page.
    const PrintPlan plan = print::BuildLinesPlan(lines, {800, 1000}, Fixed(10), date);
    ASSERT_EQ(plan.Pages.size(), 2u);
    for (const auto& page : plan.Pages) {
        // Each page opens with the date, right-aligned. Its first line follows at Y 110 and X 150.
        EXPECT_EQ(page.Texts.front().Text, date);
        EXPECT_EQ(page.Texts.front().Align, print::TextAlign::Right);
        EXPECT_EQ(page.Texts[1].Y, 110);
        EXPECT_EQ(page.Texts[1].X, 150);
    }
    // The first page has 88 texts: the date and 87 lines. The last line, "linje 99", ends the
    // second page.
    EXPECT_EQ(plan.Pages[0].Texts.size(), 1u + 87u);
    EXPECT_EQ(plan.Pages[1].Texts.back().Text, QStringLiteral("linje 99"));
}

TEST(GraphPlan, MemoLinesFollowTheGraphAndGoOnOnNewPages) {
    print::GraphPageInput input;
    input.PrintSize = QSize(3200, 2400);
    input.Title = QStringLiteral("Afkøling");
    input.DateLine = QStringLiteral("Dato");
    for (int i = 0; i < 3; ++i)
        input.Memo.append(QStringLiteral("m%1").arg(i));
    const QSize page(4725, 6780);
    PrintPlan plan = print::BuildGraphPlan(input, page, Fixed(100));
    ASSERT_EQ(plan.Pages.size(), 1u);
    // The graph is placed at 400, 400 with the print size.
    EXPECT_EQ(plan.Pages[0].Graph, QRect(400, 400, 3200, 2400));
    EXPECT_TRUE(plan.Pages[0].Picture.isEmpty());
    // Texts 0 and 1 come before the memo, so index 2 is the first memo line, 600 below the graph's
    // height.
    EXPECT_EQ(plan.Pages[0].Texts[2].Y, 2400 + 600);
    EXPECT_EQ(plan.Pages[0].Texts[2].Font, print::PrintFontRole::Memo);

    input.BoxAxes = true;
    input.Picture = true;
    for (int i = 3; i < 60; ++i)
        input.Memo.append(QStringLiteral("m%1").arg(i));
    plan = print::BuildGraphPlan(input, page, Fixed(100));
    // With a picture, the picture takes the graph's place and the graph rectangle is empty. The
    // box axes go with the memo starting 100 lower, at 2400 + 700.
    EXPECT_TRUE(plan.Pages[0].Graph.isEmpty());
    EXPECT_EQ(plan.Pages[0].Picture, QRect(400, 400, 3200, 2400));
    EXPECT_EQ(plan.Pages[0].Texts[2].Y, 2400 + 700);
    ASSERT_EQ(plan.Pages.size(), 2u);
    EXPECT_EQ(plan.Pages[1].Texts.front().Y, 100);
    // Page 1 adds nothing before its memo lines. The 58 memo texts on page 0 and the rest on page
    // 1 make 60.
    std::size_t lines = plan.Pages[0].Texts.size() - 2 + plan.Pages[1].Texts.size();
    EXPECT_EQ(lines, 60u);
}

}  // namespace
}  // namespace velora::test
