// The bytes of a saved table file, compared with files saved earlier: every separator of the
// text form and both decimal characters of the spreadsheet form, over a table of texts, empty
// cells, negatives, and numbers of every size and form.

#include <gtest/gtest.h>
#include <QFile>

#include <cmath>
#include <limits>

#include "core/AppState.h"
#include "files/TableFile.h"
#include "table/TableSlots.h"

namespace velora::test {
namespace {

// Columns A and D numbers, B text, C numbers, the decimals of each column different.
void FillTable(core::AppState& state) {
    // The slots are filled before the table cells are set. As in the other table tests, ColCount
    // is one more than the filled columns and RowCount is two more than the data rows, because row
    // 1 holds the names.
    table::FillTableSlots(state);
    state.Shell.OwnerLine = QStringLiteral("Skolen, 2.b; fysik\tlab");
    auto& t = state.TableData;
    t.ColCount = 5;
    // Covers both signed zeros, values just below rounding steps, the extremes of double (a
    // subnormal and -DBL_MAX), NaN and infinity. Row r of column A holds a[r - 1].
    const double a[] = {0.0,
                        -0.0,
                        1.5,
                        -0.25,
                        12345.678,
                        9999999.6,
                        -9999999.99,
                        0.1,
                        1e-7,
                        9.999999999999999e-8,
                        -2.5e-9,
                        12345678,
                        1e300,
                        -1.7976931348623157e308,
                        5e-324,
                        0.125,
                        0.00001234,
                        999999.95,
                        std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()};
    // Texts with quotes, each separator, a tab, a line break, non-Latin-1 characters and a lone
    // blank. B has 12 texts for 20 rows, so rows 13 to 20 of B are empty.
    const char* b[] = {"\"citat",    "æble, pære", "x;y", "",   "tab\there", "linje\r\nto",
                       "€ 5 → 6 µm", " ",          "1.5", "\"", "slut\"",    "ø"};
    const int rows = static_cast<int>(std::size(a));
    t.RowCount = rows + 2;
    t.Cells[1][1] = QStringLiteral("t/s");
    t.Cells[2][1] = QStringLiteral("Måling;nr,1");
    t.Cells[3][1] = QStringLiteral("Højde/m");
    t.Cells[4][1] = QString();
    t.ColumnIsText[2] = 1;
    for (int c = 1; c <= 4; ++c)
        t.ColumnDecimals[c] = static_cast<std::int16_t>(c - 1);
    for (int r = 1; r <= rows; ++r) {
        t.ColumnValues[1][r] = a[r - 1];
        if (r <= static_cast<int>(std::size(b)))
            t.Cells[2][r + 1] = QString::fromUtf8(b[r - 1]);
        // Every third row of C is 0, and the others are -A / 7.
        t.ColumnValues[3][r] = r % 3 == 0 ? 0.0 : -a[r - 1] / 7;
        // D is ±2^(3r - 30) + 1/r. At r = 1 that is -2^-27 + 1, and at r = 20 it is 2^30 + 0.05,
        // so its size spans many powers of two.
        t.ColumnValues[4][r] = std::ldexp(1.0, r * 3 - 30) * (r % 2 ? -1 : 1) + 1.0 / r;
    }
    t.ColumnFormula[3] = QStringLiteral("2*a");
}

// Reads the file from the source folder named by VELORA_SOURCE_DIR. If the open fails, this
// records a failure and returns empty bytes, which then also fail the comparison.
QByteArray Golden(const char* name) {
    QFile f(qEnvironmentVariable("VELORA_SOURCE_DIR") + QStringLiteral("/tests/files/tablefile/") +
            QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST(TableFileBytes, EqualTheSavedFiles) {
    core::AppState state;
    FillTable(state);
    struct Case {
        const char* Golden;
        QChar Separator;
        bool Csv;
        QChar Decimal;
    };
    // Three text-form separators with a ',' decimal or ';' with a '.' decimal, plus the
    // spreadsheet form with each decimal character.
    const Case cases[] = {
        {"tab.TXT", u'\t', false, u','},      {"comma.TXT", u',', false, u','},
        {"semicolon.TXT", u';', false, u'.'}, {"comma.CSV", u';', true, u','},
        {"point.CSV", u';', true, u'.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Golden);
        const QByteArray bytes = files::TableFileBytes(state, c.Separator, c.Csv, c.Decimal);
        EXPECT_EQ(bytes, Golden(c.Golden));
    }
}

}  // namespace
}  // namespace velora::test
