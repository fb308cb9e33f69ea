#include "print/ListingPlans.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/IntegerText.h"
#include "core/MeasurementStore.h"
#include "core/TableColumns.h"
#include "print/PrintNumber.h"
#include "print/PrintSizes.h"

namespace velora::print {

namespace {

constexpr int kTopLine = 10;

// The page headers' "side k/" texts, finished with the page count once the pages are laid out.
class PageCounter {
  public:
    void Add(PrintPage& page, int width, int y) {
        page.Texts.push_back({width, y, QString(), TextAlign::Right});
        m_at.push_back(page.Texts.size() - 1);
    }
    void Finish(PrintPlan& plan) const {
        const QString total = core::IntegerText(static_cast<long long>(plan.Pages.size()));
        for (std::size_t i = 0; i < m_at.size() && i < plan.Pages.size(); ++i) {
            plan.Pages[i].Texts[m_at[i]].Text = QStringLiteral("side ") +
                                                core::IntegerText(static_cast<long long>(i + 1)) +
                                                QLatin1Char('/') + total;
        }
    }

  private:
    std::vector<std::size_t> m_at;
};

// The date line, the file name with "side k/P", and the second line; returns the page.
PrintPage& NewListingPage(PrintPlan& plan, PageCounter& pages, int margin, int h,
                          const QString& fileName, const QString& dateLine,
                          const QString& secondLine) {
    PrintPage& page = plan.Pages.emplace_back();
    const int width = plan.Page.width();
    page.Texts.push_back({width, kTopLine, dateLine, TextAlign::Right});
    page.Texts.push_back({margin, margin + kTopLine, fileName});
    pages.Add(page, width, margin + kTopLine);
    page.Texts.push_back({margin, margin + kTopLine + h, secondLine});
    return page;
}

// Without blanks at either end; most cells have none, and then the text is not copied.
QString Trimmed(QString text) {
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return std::move(text).trimmed();
}

void Bold(PrintPage& page, int x, int y, const QString& text) {
    page.Texts.push_back({x, y, text, TextAlign::Right, true});
}

void Right(PrintPage& page, int x, int y, QString text) {
    page.Texts.push_back({x, y, std::move(text), TextAlign::Right});
}

// Measuring a text shapes it on the printer, at a cost that grows with its length. A text cell
// may hold thousands of characters of which a column shows a few: prefixes of growing length are
// measured first (a prefix is never wider than the whole text), so a text far too wide for its
// column is known to be so after a few hundred characters.
constexpr qsizetype kFirstMeasuredPrefix = 64;

bool FitsWidth(const QString& text, int width, const FontMeasure& font) {
    for (qsizetype n = kFirstMeasuredPrefix; n < text.size(); n *= 2) {
        // A prefix does not end between the two halves of a character.
        const qsizetype cut = text[n - 1].isHighSurrogate() ? n - 1 : n;
        if (font.Width(text.first(cut), false) > width)
            return false;
    }
    return font.Width(text, false) <= width;
}

QString HashesFor(int width, const FontMeasure& font) {
    QString hashes(16, QLatin1Char('#'));
    while (hashes.size() > 1 && font.Width(hashes, false) > width)
        hashes.remove(0, 1);
    return hashes;
}

// A number in its column of the data listing, which keeps a blank from the column before it. A
// fixed number too wide for that runs into the number before it and reads as one with it: it is
// written in the exponent form instead.
QString ListedNumber(int kind, int decimals, double x, int width, const FontMeasure& font) {
    const QString text = PrintNumber(kind, decimals, x);
    if (kind == PrintFixed && !FitsWidth(text.trimmed(), width, font))
        return PrintNumber(PrintExponent, decimals, x);
    return text;
}

}  // namespace

PrintPlan BuildDataPlan(const core::MeasurementStore& store, const DataListing& listing, QSize page,
                        const FontMeasure& font) {
    PrintPlan plan{page, {}};
    const int h = std::max(font.LineHeight, 1);
    const int margin = ListingMargin(page);
    const int colW = font.Width(QStringLiteral("123456789012"), false);
    const int numW = font.Width(QStringLiteral("1234"), false);
    const bool single = store.ExtraColumnsOn() == 0;
    // At least one row a page, however big the font.
    const int rowsPerPage = std::max(1, (page.height() - margin) / h - 6);
    const int first = std::max(listing.First, 1);
    const int last = std::min<int>(listing.Last, static_cast<int>(store.PointCount));
    std::vector<int> extra;
    for (int k = 2; k <= core::ColumnCount; ++k) {
        const int right = margin + numW + (3 + static_cast<int>(extra.size())) * colW;
        if (store.ColumnOn[k] && right <= page.width())
            extra.push_back(k);
    }
    const int x0 = margin + numW;
    const int space = font.Width(QStringLiteral(" "), false);
    auto number = [&](int kind, int decimals, double x) {
        return ListedNumber(kind, decimals, x, colW - space, font);
    };
    auto writeRow = [&](PrintPage& p, int row, int x, int y) {
        Right(p, x, y, core::IntegerText(row));
        Right(p, x + colW, y, number(listing.XFormat, listing.XDecimals, store.XData[row]));
        Right(p, x + 2 * colW, y, number(listing.YFormat, listing.YDecimals, store.YData[1][row]));
    };
    PageCounter pages;
    int row = first;
    while (row <= last) {
        const bool secondBlock = single && row + rowsPerPage <= last;
        PrintPage& p =
            NewListingPage(plan, pages, margin, h, listing.FileName, listing.DateLine, store.Title);
        const int headY = margin + kTopLine + 3 * h;
        for (int block = 0; block < (secondBlock ? 2 : 1); ++block) {
            const int x = x0 + block * 3 * colW;
            Bold(p, x, headY, QStringLiteral("nr"));
            Bold(p, x + colW, headY, store.XLabel);
            Bold(p, x + 2 * colW, headY, store.YLabel);
        }
        const int pageFirst = row;
        int y = headY + h;
        for (int line = 0; line < rowsPerPage && row <= last; ++line, ++row, y += h) {
            writeRow(p, row, x0, y);
            if (single && row + rowsPerPage <= last)
                writeRow(p, row + rowsPerPage, x0 + 3 * colW, y);
            for (std::size_t j = 0; j < extra.size(); ++j) {
                Right(p, x0 + (3 + static_cast<int>(j)) * colW, y,
                      number(listing.YFormat, listing.YDecimals, store.YData[extra[j]][row]));
            }
        }
        if (single)
            row = pageFirst + 2 * rowsPerPage;
    }
    pages.Finish(plan);
    return plan;
}

int UsedTableColumns(const core::TableColumns& table, int first, int last) {
    const int columns = std::min(table.ColCount, core::TableGridColumnLimit);
    first = std::max(first, 1);
    last = std::min(last, core::TableDataRowCapacity);
    int used = 0;
    for (int c = 1; c < columns; ++c) {
        bool has = !table.Cells[c][1].trimmed().isEmpty();
        for (int r = first; r <= last && !has; ++r) {
            has = table.ColumnIsText[c] ? !table.Cells[c][r + 1].trimmed().isEmpty()
                                        : table.ColumnValues[c][r] != 0.0;
        }
        if (has)
            used = c;
    }
    return used;
}

int TableWidthFactor(int pageWidth, int screenWidth, double printerDpi, double screenDpi) {
    double s = screenWidth > 0 ? static_cast<double>(pageWidth) / screenWidth : 1.0;
    if (screenDpi > 0 && printerDpi > 0)
        s = std::max(s, printerDpi / screenDpi);
    return std::max(1, static_cast<int>(std::lround(s + 0.5)));
}

QString FittedCellText(const QString& text, int width, const FontMeasure& font) {
    return FitsWidth(text, width, font) ? text : HashesFor(width, font);
}

PrintPlan BuildTablePlan(const core::TableColumns& table, const TableCellText& cellText,
                         const TableListing& listing, QSize page, const FontMeasure& font) {
    PrintPlan plan{page, {}};
    const int h = std::max(font.LineHeight, 1);
    const int margin = ListingMargin(page);
    const int numW = font.Width(QStringLiteral("1234"), false);
    const int space = font.Width(QStringLiteral(" "), false);
    const int first = std::max(listing.First, 1);
    const int last = std::min(listing.Last, core::TableDataRowCapacity);
    const int used = UsedTableColumns(table, first, last);
    std::vector<int> right;  // the right edge of each used column, from the margin
    int x = numW + space;
    for (int c = 1; c <= used; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int screen = i < listing.ColumnWidths.size() ? listing.ColumnWidths[i] : 0;
        x += listing.WidthFactor * screen;
        right.push_back(x);
    }
    const int bottom = page.height() - 3 * h;
    PageCounter pages;
    int y = 0;
    auto newPage = [&]() -> PrintPage& {
        PrintPage& p = NewListingPage(plan, pages, margin, h, listing.FileName, listing.DateLine,
                                      listing.OwnerLine);
        const int headY = margin + kTopLine + 3 * h;
        Bold(p, margin + numW, headY, QStringLiteral("nr"));
        for (int c = 1; c <= used; ++c) {
            const int edge = margin + right[static_cast<std::size_t>(c - 1)];
            if (edge < page.width())
                Bold(p, edge, headY, table.Cells[c][1].trimmed());
        }
        y = headY + h;
        // A text a cell and one a row number, on each line the page has room for.
        const int lines = std::max(0, (bottom - y) / h + 1);
        p.Texts.reserve(p.Texts.size() +
                        static_cast<std::size_t>(lines) * static_cast<std::size_t>(used + 1));
        return p;
    };
    // The hashes of a too wide cell depend on its column's width only: measured once a column.
    std::vector<QString> hashes(right.size());
    auto fitted = [&](QString text, std::size_t column, int width) {
        if (FitsWidth(text, width, font))
            return text;
        if (hashes[column].isEmpty())
            hashes[column] = HashesFor(width, font);
        return hashes[column];
    };
    PrintPage* p = nullptr;
    for (int row = first; row <= last; ++row) {
        if (!p || y >= bottom)
            p = &newPage();
        Right(*p, margin + numW, y, core::IntegerText(row));
        for (int c = 1; c <= used; ++c) {
            const auto i = static_cast<std::size_t>(c - 1);
            const int edge = margin + right[i];
            if (edge >= page.width())
                break;
            // A blank stays between a cell and the one before it, as after the row number:
            // two numbers that touch read as one ("0.0" and "98765432.1" as "0.098765432.1").
            const int width = right[i] - (i == 0 ? numW : right[i - 1]) - space;
            Right(*p, edge, y, fitted(Trimmed(cellText(c, row)), i, width));
        }
        y += h;
    }
    if (!listing.Memo.isEmpty()) {
        y += h;
        for (const QString& line : listing.Memo) {
            if (!p || y >= bottom)
                p = &newPage();
            p->Texts.push_back({margin, y, line});
            y += h;
        }
    }
    pages.Finish(plan);
    return plan;
}

}  // namespace velora::print
