// The spreadsheet copy: the flat OpenDocument file it writes and how it is handed over.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

#include "core/AppState.h"
#include "support/StateFixture.h"
#include "table/IDesktopOpener.h"
#include "table/SpreadsheetFile.h"
#include "table/TableCommands.h"

namespace velora::table {
namespace {

// Test double for the desktop opener: it records every path it is asked to open and answers with
// Succeeds, so a test can check whether the copy was handed over and can make the hand-over fail.
class RecordingOpener final : public IDesktopOpener {
  public:
    // The path is recorded before the answer, so a failed open still appears in Paths.
    bool Open(const QString& path) override {
        Paths << path;
        return Succeeds;
    }
    QStringList Paths;
    // Set to false to make every Open report failure, as the failure test does.
    bool Succeeds = true;
};

// The sheet as read back: its name, and per row the cells (value type, value, text, style).
struct Cell {
    // The office:value-type attribute: the test expects "float" for numeric cells and "string" for
    // text cells.
    QString Type;
    // The office:value attribute, the number at full precision whatever the shown text is rounded
    // to.
    QString Value;
    // All character data met after the cell's start element is joined here, so text inside nested
    // paragraph elements counts as the shown text.
    QString Text;
    // The table:style-name attribute, the key into CellStyleData and FontWeight.
    QString Style;
};
struct Sheet {
    QString Name;
    std::vector<std::vector<Cell>> Rows;
    std::map<QString, QString> CellStyleData;  // cell style -> its number style
    std::map<QString, int> NumberDecimals;     // number style -> decimal places
    std::map<QString, QString> FontWeight;     // cell style -> font weight
};

// Reads the file in one pass and remembers the latest style and number-style names, so that a
// later text-properties or number element is filed under the style that encloses it. This only
// works if styles come before their properties in document order. A second table element would
// overwrite Name.
Sheet ReadSheet(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&file);
    Sheet sheet;
    QString style, numberStyle;
    while (!x.atEnd()) {
        x.readNext();
        // Text is added only once a row holds a cell, so text in the style section and before the
        // first cell is dropped.
        if (x.isCharacters() && !sheet.Rows.empty() && !sheet.Rows.back().empty()) {
            sheet.Rows.back().back().Text += x.text();
        }
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        // name() is the local name without its namespace prefix, so "style" matches style:style
        // and "number" matches number:number.
        const QStringView name = x.name();
        if (name == u"style") {
            style = a.value(QStringLiteral("style:name")).toString();
            // Every style gets an entry, with an empty string when it names no data style.
            sheet.CellStyleData[style] =
                a.value(QStringLiteral("style:data-style-name")).toString();
        } else if (name == u"text-properties") {
            sheet.FontWeight[style] = a.value(QStringLiteral("fo:font-weight")).toString();
        } else if (name == u"number-style") {
            numberStyle = a.value(QStringLiteral("style:name")).toString();
        } else if (name == u"number") {
            // A missing decimal-places attribute converts to 0.
            sheet.NumberDecimals[numberStyle] =
                a.value(QStringLiteral("number:decimal-places")).toInt();
        } else if (name == u"table") {
            sheet.Name = a.value(QStringLiteral("table:name")).toString();
        } else if (name == u"table-row") {
            sheet.Rows.emplace_back();
        } else if (name == u"table-cell") {
            // Each cell goes to the most recent table-row, so cell order within a row follows the
            // file.
            sheet.Rows.back().push_back(
                Cell{a.value(QStringLiteral("office:value-type")).toString(),
                     a.value(QStringLiteral("office:value")).toString(), QString(),
                     a.value(QStringLiteral("table:style-name")).toString()});
        }
    }
    // A parse error fails the test with the reader's message, but the partly read sheet is still
    // returned.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return sheet;
}

// Fixture table: RowCount 4 means the names row plus two data rows, over columns A..C. Cells is
// indexed by grid row and ColumnValues by data row.
class SpreadsheetFileTest : public test::StateFixture {
  protected:
    SpreadsheetFileTest() {
        // The comma decimal is why 1/3 with two decimals must appear as "0,33".
        state.Config.DecimalSeparator = u',';
        auto& t = state.TableData;
        ResetTable(t, false);
        t.RowCount = 4;
        t.Cells[1][1] = QStringLiteral("t/s");
        t.Cells[2][1] = QStringLiteral("k U/V");
        t.ColumnDecimals[1] = 2;
        t.ColumnDecimals[2] = 3;
        // With prefix 5 (k) and factor 1e-3 the column shows and exports the stored value times
        // the factor: 1234.5 becomes 1.2345.
        t.ColumnFactor[2] = 1e-3;
        t.ColumnPrefix[2] = 5;
        t.ColumnValues[1][1] = 0.1;
        t.ColumnValues[1][2] = 1.0 / 3.0;
        t.ColumnValues[2][1] = 1234.5;
        t.ColumnValues[2][2] = -7.0;
        // Column C is a text column, so its Cells entries are exported as string cells.
        t.ColumnIsText[3] = 1;
        t.Cells[3][1] = QStringLiteral("farve");
        // The ampersand and angle brackets must survive the XML escaping and read back unchanged.
        t.Cells[3][2] = QStringLiteral("rød & <blå>");
        // A control character from a pasted text cannot go into XML as it is.
        t.Cells[3][3] = QStringLiteral("a") + QChar(0x13) + QStringLiteral("b");
        t.ColumnValues[4][3] = 5.0;  // below the last data row: not copied
    }
    // A fresh temporary folder for each test, removed with the fixture.
    QTemporaryDir folder;
    RecordingOpener opener;
};

TEST_F(SpreadsheetFileTest, WritesOneSheetWithBoldNamesAndNumbersIntact) {
    ASSERT_TRUE(folder.isValid());
    // Writes the file into the folder, then hands the path to the opener; Written and Opened
    // report each step.
    const SpreadsheetCopy copy = CopyToSpreadsheet(state, opener, folder.path());
    ASSERT_TRUE(copy.Written);
    EXPECT_TRUE(copy.Opened);
    EXPECT_EQ(opener.Paths, QStringList{copy.Path});
    EXPECT_TRUE(copy.Path.endsWith(QStringLiteral(".fods")));
    // When the file was both written and opened, the report shows no dialog.
    ReportSpreadsheetCopy(state, copy, folder.path());
    EXPECT_TRUE(dialog.Shown().empty());

    const Sheet sheet = ReadSheet(copy.Path);
    EXPECT_EQ(sheet.Name, QStringLiteral("Velora Data"));
    // Grid column 0 with the row numbers is not exported, which leaves exactly A..C.
    ASSERT_EQ(sheet.Rows.size(), 3u);     // names and two data rows
    ASSERT_EQ(sheet.Rows[0].size(), 3u);  // columns A..C
    EXPECT_EQ(sheet.Rows[0][1].Text, QStringLiteral("k U/V"));
    EXPECT_EQ(sheet.FontWeight.at(sheet.Rows[0][0].Style), QStringLiteral("bold"));

    const Cell& third = sheet.Rows[2][0];
    EXPECT_EQ(third.Type, QStringLiteral("float"));
    // The stored value keeps full double precision; only the shown text is rounded to the column's
    // two decimals.
    EXPECT_EQ(third.Value.toDouble(), 1.0 / 3.0);
    EXPECT_EQ(third.Text, QStringLiteral("0,33"));
    EXPECT_EQ(sheet.NumberDecimals.at(sheet.CellStyleData.at(third.Style)), 2);
    // The prefixed column holds what the table shows under its name.
    EXPECT_EQ(sheet.Rows[1][1].Value.toDouble(), 1234.5 * 1e-3);
    // The number style referenced by the cell style carries the column's 3 decimals.
    EXPECT_EQ(sheet.NumberDecimals.at(sheet.CellStyleData.at(sheet.Rows[1][1].Style)), 3);
    EXPECT_EQ(sheet.Rows[1][2].Type, QStringLiteral("string"));
    EXPECT_EQ(sheet.Rows[1][2].Text, QStringLiteral("rød & <blå>"));
    // The control character 0x13 comes back as a space.
    EXPECT_EQ(sheet.Rows[2][2].Text, QStringLiteral("a b"));
}

TEST_F(SpreadsheetFileTest, FailuresAreToldWithThePlaceOfTheFile) {
    opener.Succeeds = false;
    const SpreadsheetCopy copy = CopyToSpreadsheet(state, opener, folder.path());
    // Writing succeeded even though opening failed, so the file stays and the report has to say
    // where it is.
    ASSERT_TRUE(copy.Written);
    EXPECT_FALSE(copy.Opened);
    EXPECT_TRUE(QFile::exists(copy.Path));
    ReportSpreadsheetCopy(state, copy, folder.path());
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_TRUE(dialog.Shown()[0].Text.endsWith(copy.Path)) << dialog.Shown()[0].Text.toStdString();

    // A folder that does not exist, so writing fails.
    const QString missing = folder.filePath(QStringLiteral("findes/ikke"));
    const SpreadsheetCopy none = CopyToSpreadsheet(state, opener, missing);
    EXPECT_FALSE(none.Written);
    ReportSpreadsheetCopy(state, none, missing);
    // A failed write is reported as a warning, and the message ends with the folder it tried.
    EXPECT_EQ(dialog.Shown().back().Kind, core::KindWarning);
    EXPECT_TRUE(dialog.Shown().back().Text.endsWith(missing));
    // The count is still one, so no open is tried when nothing was written.
    EXPECT_EQ(opener.Paths.size(), 1u);
}

}  // namespace
}  // namespace velora::table
