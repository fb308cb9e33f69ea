// The table file: what a save writes, what a load reads back, and what a load leaves alone.

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "core/AppState.h"
#include "core/Sinks.h"
#include "files/ContinuousSaver.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "files/TableFile.h"
#include "files/TableSaveCommands.h"
#include "files/TaskFiles.h"
#include "support/RecordingSinks.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessageDialog.h"
#include "support/TempFiles.h"
#include "table/TableSlots.h"

namespace velora::test {
namespace {

class TableFile : public ::testing::Test {
  protected:
    // The scripted and recording sinks capture every dialog, memo line, status text and file
    // request. They are declared before state, so they are destroyed after it.
    TableFile() {
        state.InstallDialog(dialog);
        state.InstallMemo(memo);
        state.InstallStatus(status);
        state.InstallFileDialogs(fileDialogs);
        table::FillTableSlots(state);
        state.Config.DecimalSeparator = u',';
        state.Config.ConfiguredSeparator = u';';
    }

    // Columns A (numbers), B (text), C (numbers with a formula), names with Danish letters.
    void FillTable() {
        auto& t = state.TableData;
        t.ColCount = 4;
        t.RowCount = 5;
        t.Cells[1][1] = QStringLiteral("t/s");
        t.Cells[2][1] = QStringLiteral("Måling;nr,1");
        t.Cells[3][1] = QStringLiteral("Højde/m");
        const double a[] = {1.5, -0.25, 12345.67};
        const char* b[] = {"\"citat", "æble, pære", "x;y"};
        t.ColumnIsText[2] = 1;
        for (int r = 1; r <= 3; ++r) {
            t.ColumnValues[1][r] = a[r - 1];
            t.Cells[2][r + 1] = QString::fromUtf8(b[r - 1]);
            t.ColumnValues[3][r] = 2 * a[r - 1];
        }
        t.ColumnFormula[3] = QStringLiteral("2*a");
        memo.Append(QStringLiteral("Målt i 3.g"));
    }

    // Saves with ';' as separator and a ',' decimal, then parses with the same decimal character.
    files::LoadedTable SaveAndParse(bool csv) {
        const QByteArray bytes = files::TableFileBytes(state, u';', csv, u',');
        return files::ParseTableFile(bytes, u',', csv);
    }

    ScriptedMessageDialog dialog;
    core::MemoLines memo;
    RecordingStatus status;
    ScriptedFileDialogs fileDialogs;
    core::AppState state;
    QTemporaryDir dir;
};

// What a spreadsheet reads: UTF-8 with a byte-order mark, RFC 4180 quoting, no padding blanks,
// each memo and model line one cell.
TEST_F(TableFile, CsvIsASpreadsheetFile) {
    // The '\t' passed as separator does not appear: the spreadsheet form uses ';'. A field is
    // quoted when it holds ';' or a quote, and its quotes are doubled. "æble, pære" stays bare
    // because ',' is not the separator. The formula line "#C2*a" names column C.
    FillTable();
    state.Shell.OwnerLine = QStringLiteral("Skolen; 2.b");
    memo.Append(QStringLiteral("han sagde \"hej\""));
    const QByteArray bytes = files::TableFileBytes(state, u'\t', true, u',');
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF"
                                "VELORA;\"Skolen; 2.b\"\r\n\r\n"
                                "t/s;\"M\xC3\xA5ling;nr,1\";H\xC3\xB8jde/m\r\n"
                                "1,5;\"\"\"citat\";3\r\n"
                                "-0,25;\xC3\xA6"
                                "ble, p\xC3\xA6re;-0,5\r\n"
                                "12345,67;\"x;y\";24691,34\r\n"
                                "\"#C2*a\"\r\n"
                                "\"M\xC3\xA5lt i 3.g\"\r\n"
                                "\"han sagde \"\"hej\"\"\"\r\n"
                                "\"f(t)=t\"\r\n\"a1=0\"\r\n\"a2=0\"\r\n\"a3=0\"\r\n\"a4=0\"\r\n"));
}

TEST_F(TableFile, RoundTripsKeepNumbersTextsFormulaAndMemo) {
    FillTable();
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "csv" : "txt");
        const files::LoadedTable t = SaveAndParse(csv);
        ASSERT_TRUE(t.Ok) << t.Error.toStdString();
        // Only the text form loses the separator in names and texts.
        const QString sep = csv ? QStringLiteral(";") : QStringLiteral(".");
        EXPECT_EQ(t.Names, (QStringList{QStringLiteral("t/s"),
                                        QStringLiteral("Måling") + sep + QStringLiteral("nr,1"),
                                        QStringLiteral("Højde/m")}));
        ASSERT_EQ(t.Rows.size(), 3u);
        EXPECT_EQ(t.Rows[1].Values[0], -0.25);
        EXPECT_EQ(t.Rows[2].Values[2], 24691.34);
        EXPECT_FALSE(t.IsText[0]);
        EXPECT_TRUE(t.IsText[1]);
        EXPECT_EQ(t.Rows[0].Text(1), QStringLiteral("\"citat"));
        EXPECT_EQ(t.Rows[1].Text(1), QStringLiteral("æble, pære"));
        EXPECT_EQ(t.Rows[2].Text(1), QStringLiteral("x") + sep + QStringLiteral("y"));
        // The values of A have at most 2 decimals (-0.25, 12345.67) and read back as 2.
        EXPECT_EQ(t.Decimals[0], 2);
        EXPECT_EQ(t.Formulas[2], QStringLiteral("2*a"));
        EXPECT_EQ(t.Memo, QStringList{QStringLiteral("Målt i 3.g")});
    }
}

// Rows that could pass for a memo line or vanish, in a one-column table: a text that needs
// quotes, one that starts with a quote, an empty text.
TEST_F(TableFile, CsvOneColumnRowsStayRows) {
    // ColCount 2 means one column. Row "a;b" must be quoted, row "\"A" starts with a quote like a
    // memo line, and the empty row would give an empty line.
    auto& t = state.TableData;
    t.ColCount = 2;
    t.RowCount = 5;
    t.ColumnIsText[1] = 1;
    t.Cells[1][2] = QStringLiteral("a;b");
    t.Cells[1][3] = QStringLiteral("\"A");
    t.Cells[1][4] = QString();
    memo.Append(QStringLiteral("noter"));
    const files::LoadedTable read = SaveAndParse(true);
    ASSERT_EQ(read.Rows.size(), 3u);
    EXPECT_EQ(read.Rows[0].Text(0), QStringLiteral("a;b"));
    EXPECT_EQ(read.Rows[1].Text(0), QStringLiteral("\"A"));
    EXPECT_EQ(read.Rows[2].Text(0), QString());
    EXPECT_EQ(read.Memo, QStringList{QStringLiteral("noter")});
}

// A ".CSV" written before the spreadsheet form (Windows-1252, blanks before numbers, memo lines
// led by a lone quote) and one a spreadsheet saved again with every field quoted.
TEST(TableFileRead, CsvReadsOlderAndSpreadsheetForms) {
    // The older form is Windows-1252 (0xF8 read as ø) and has a leading blank before a number. Its
    // texts and memo lines start with a lone unclosed quote. "\"to; felter" must stay one memo
    // line although it holds the separator.
    const QByteArray older(
        "VELORA;Skolen. 2.b\r\n\r\n"
        "t/s;H\xF8jde/m\r\n"
        " 0,1;\"citat\r\n"
        "-0,25;x\"y\r\n"
        "\"#C2*a\r\n"
        "\"M\xE5lt i 3.g\r\n"
        "\"to; felter\r\n");
    // The resaved form has a UTF-8 byte-order mark and quotes every field. Its empty second line
    // appears as two quotes.
    const QByteArray resaved(
        "\xEF\xBB\xBF\"VELORA\";\"Skolen\"\r\n\"\"\r\n"
        "\"t/s\";\"H\xC3\xB8jde/m\"\r\n"
        "\"0,1\";\"\"\"citat\"\r\n"
        "\"-0,25\";\"x\"\"y\"\r\n"
        "\"#C2*a\"\r\n"
        "\"M\xC3\xA5lt i 3.g\"\r\n"
        "\"to; felter\"\r\n");
    for (const QByteArray& bytes : {older, resaved}) {
        SCOPED_TRACE(bytes.left(12).toStdString());
        const files::LoadedTable t = files::ParseTableFile(bytes, u',', true);
        ASSERT_TRUE(t.Ok) << t.Error.toStdString();
        EXPECT_EQ(t.Names, (QStringList{QStringLiteral("t/s"), QStringLiteral("Højde/m")}));
        ASSERT_EQ(t.Rows.size(), 2u);
        EXPECT_EQ(t.Rows[0].Values[0], 0.1);
        EXPECT_EQ(t.Rows[1].Values[0], -0.25);
        EXPECT_TRUE(t.IsText[1]);
        EXPECT_EQ(t.Rows[0].Text(1), QStringLiteral("\"citat"));
        EXPECT_EQ(t.Rows[1].Text(1), QStringLiteral("x\"y"));
        // Formulas has an entry for column C although only two columns are named.
        EXPECT_EQ(t.Formulas[2], QStringLiteral("2*a"));
        EXPECT_EQ(t.Memo,
                  (QStringList{QStringLiteral("Målt i 3.g"), QStringLiteral("to; felter")}));
    }
}

TEST_F(TableFile, QuoteInColumnAStaysACell) {
    auto& t = state.TableData;
    t.ColCount = 2;
    t.RowCount = 4;
    t.ColumnIsText[1] = 1;
    // In the text form this cell is written with a leading blank, " \"A", so it is not read as a
    // memo line. The empty cell is written as a lone blank.
    t.Cells[1][2] = QStringLiteral("\"A");
    t.Cells[1][3] = QString();  // an empty row must not vanish
    const QByteArray bytes = files::TableFileBytes(state, u',', false, u',');
    EXPECT_TRUE(bytes.contains("\r\n \"A\r\n \r\n")) << bytes.toStdString();
    const files::LoadedTable read = files::ParseTableFile(bytes, u',', false);
    ASSERT_EQ(read.Rows.size(), 2u);
    EXPECT_EQ(read.Rows[0].Text(0), QStringLiteral("\"A"));
    EXPECT_TRUE(read.IsText[0]);
    EXPECT_TRUE(read.Memo.isEmpty());
}

TEST(TableFileRead, Cases) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool csv;
        bool ok;
        int rows;
        const char* check;  // what else to look at
    };
    // The "binary" cases give explicit lengths because the bytes hold a NUL. Cutting the line end
    // off the last row makes it an unfinished row. That row is dropped, and for the final numeric
    // row LastRowCut is set.
    const Case cases[] = {
        {"exponent and decimals", "VELORA,x\r\n\r\na,b\r\n1.5E-3,2.12345\r\n3,4\r\n", false, true,
         2, "decimals"},
        {"column turns text late", "VELORA,x\r\n\r\na,b\r\n1.5,2\r\nabc,3\r\n", false, true, 2,
         "late"},
        {"no names", "VELORA,x\r\n\r\n\r\n1,2\r\n", false, false, 0, ""},
        {"no magic word", "DATA,x\r\n\r\na\r\n1\r\n", false, false, 0, ""},
        {"lone quote and #", "VELORA,x\r\n\r\na\r\n1\r\n\"\r\n\"#\r\n\"#1x\r\n\"#b3*a\r\n", false,
         true, 1, "memo"},
        {"25 fields",
         "VELORA,x\r\n\r\na\r\n1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"
         "21,22,23,24,25\r\n",
         false, true, 1, "wide"},
        {"csv text with comma", "VELORA;x\r\n\r\na;b\r\n 1,5;ja, nej\r\n", true, true, 1, "csv"},
        // Its one row has no line end: a cut row, not read.
        {"binary", QByteArray("VELORA,x\r\n\r\na\r\n\0\x01\xFF\xFE,\x80", 20), false, true, 0, ""},
        {"binary row", QByteArray("VELORA,x\r\n\r\na\r\n\0\x01\xFF\xFE,\x80\r\n", 22), false, true,
         1, ""},
        {"run cut mid-row", "VELORA,x\r\n\r\na,b\r\n1,2\r\n3,4", false, true, 1, "cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const files::LoadedTable t = files::ParseTableFile(c.bytes, u',', c.csv);
        ASSERT_EQ(t.Ok, c.ok);
        if (!c.ok) {
            EXPECT_FALSE(t.Error.isEmpty());
            continue;
        }
        EXPECT_EQ(static_cast<int>(t.Rows.size()), c.rows);
        const QString check = QString::fromLatin1(c.check);
        if (check == u"decimals") {
            EXPECT_EQ(t.Rows[0].Values[0], 0.0015);
            // 2.12345 is also capped at 3 decimals.
            EXPECT_EQ(t.Decimals[0], 3);  // " 0.0015" has 4, at most 3 are shown
            EXPECT_EQ(t.Decimals[1], 3);
        } else if (check == u"late") {
            // "abc" in row 2 turns column A into text, and the earlier "1.5" is then kept as the
            // text "1.5".
            EXPECT_TRUE(t.IsText[0]);
            EXPECT_EQ(t.Rows[0].Text(0), QStringLiteral("1.5"));
            EXPECT_FALSE(t.IsText[1]);
        } else if (check == u"memo") {
            // Only a letter A..S before the first memo line makes a formula.
            EXPECT_EQ(t.Memo, (QStringList{QStringLiteral("#"), QStringLiteral("#1x"),
                                           QStringLiteral("#b3*a")}));
            for (const QString& f : t.Formulas)
                EXPECT_TRUE(f.isEmpty());
        } else if (check == u"wide") {
            // Fields past the column limit are dropped. The value in column 19 is still read.
            EXPECT_EQ(t.Columns, files::TableFileColumns);
            EXPECT_EQ(t.Rows[0].Values[18], 19.0);
        } else if (check == u"cut") {
            EXPECT_TRUE(t.LastRowCut);
            EXPECT_EQ(t.Rows[0].Values[1], 2.0);
        } else if (check == u"csv") {
            // With the spreadsheet form, " 1,5" reads as 1.5 using the decimal comma, and "ja,
            // nej" stays one text.
            EXPECT_EQ(t.Rows[0].Values[0], 1.5);
            EXPECT_TRUE(t.IsText[1]);
            EXPECT_EQ(t.Rows[0].Text(1), QStringLiteral("ja, nej"));
        }
    }
}

// Rows of numbers and blanks, read from their bytes in one pass: where a field ends (a tab that
// separates is no blank around a number), what a field that is no plain decimal reads as, and
// which rows are text.
TEST(TableFileRead, NumberRowsSplitAndReadAsTheirFields) {
    struct Case {
        const char* Name;
        char Separator;
        const char* Row;
        std::vector<double> Values;  // empty: column A is text
        std::vector<int> Decimals;   // of the first columns
    };
    // The decimal character passed is ';', yet rows using '.' read it as a decimal point. A field
    // with no point, such as "1", "3", "1e5" or "-0", reads as 1 decimal. Twenty fields give 19
    // values.
    const Case cases[] = {
        {"empty first field", '\t', "\t5", {0, 5}, {1, 1}},
        {"blanks around, separator at the end", '\t', " 1.5 \t-0.25\t", {1.5, -0.25}, {1, 2}},
        {"tab is a blank between commas", ',', "1,\t2.125 , 3", {1, 2.125, 3}, {1, 3, 1}},
        {"16 digits and an exponent",
         '\t',
         "1234567890123456\t1.5E-3\t-0",
         {1234567890123456.0, 0.0015, -0.0},
         {1, 3, 1}},
        {"point first or last, plus", '\t', "1.\t.5\t+2", {1, 0.5, 2}, {1, 1, 1}},
        {"decimals at most 3", '\t', "0.1234567\t1e5", {0.1234567, 1e5}, {3, 1}},
        {"20 fields",
         ',',
         "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         {}},
        {"text after a number", '\t', "1.5 x\t2", {}, {}},
        {"two numbers in a field", '\t', "1 5\t2", {}, {}},
        {"second point", '\t', "1.5.2\t2", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray bytes =
            QByteArray("VELORA") + c.Separator + "x\r\n\r\na\r\n" + c.Row + "\r\n";
        // The decimal character passed is ';', not the '.' used in the rows.
        const files::LoadedTable t = files::ParseTableFile(bytes, u';', false);
        ASSERT_TRUE(t.Ok);
        ASSERT_EQ(t.Rows.size(), 1u);
        // An empty Values means column A must turn text, holding the row up to its first
        // separator, for example "1.5 x".
        if (c.Values.empty()) {
            EXPECT_TRUE(t.IsText[0]);
            const QByteArray row(c.Row);
            EXPECT_EQ(t.Rows[0].Text(0), QString::fromLatin1(row.left(row.indexOf(c.Separator))));
            continue;
        }
        EXPECT_EQ(t.Columns, static_cast<int>(c.Values.size()));
        for (std::size_t k = 0; k < c.Values.size(); ++k) {
            EXPECT_FALSE(t.IsText[k]) << k;
            EXPECT_EQ(t.Rows[0].Values[k], c.Values[k]) << k;
            // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is checked apart, which
            // catches "-0" read as +0.
            EXPECT_EQ(std::signbit(t.Rows[0].Values[k]), std::signbit(c.Values[k])) << k;
        }
        for (std::size_t k = 0; k < c.Decimals.size(); ++k)
            EXPECT_EQ(t.Decimals[k], c.Decimals[k]) << k;
    }
}

TEST(TableFileRead, RowsPastTheLimitAreCutAndCounted) {
    QByteArray bytes = "VELORA,x\r\n\r\nn\r\n";
    // Row r holds the number r, so after the cut the last row kept holds the row limit itself.
    for (int r = 1; r <= 5000; ++r)
        bytes += QByteArray::number(r) + "\r\n";
    const files::LoadedTable t = files::ParseTableFile(bytes, u',', false);
    ASSERT_EQ(t.Rows.size(), static_cast<std::size_t>(core::TableDataRowLimit));
    EXPECT_EQ(t.Rows.back().Values[0], core::TableDataRowLimit);
    EXPECT_EQ(t.RowsCut, 5000 - core::TableDataRowLimit);
}

// Shows that a load replaces the table and the memo only: the point count, raw X, axis transform,
// unsaved flag and label decimals must keep these values.
TEST_F(TableFile, LoadChangesTheTableAndMemoButNotTheGraph) {
    auto& store = state.Store;
    store.PointCount = 2;
    store.XData[1] = 7.0;
    store.XRaw[1] = 3.0;
    store.AxisTransform = 1;
    state.Shell.TaskSaved = false;
    state.Analysis.LabelDecimalsX = 5;
    const QString path =
        WriteTestFile(dir, QStringLiteral("tabel.csv"),
                      "VELORA;x\r\n\r\nt/s;navn\r\n 1,5;a\r\n 2,25;b\r\n\"#A2*b\r\n\"note\r\n");
    ASSERT_TRUE(files::ReadTableFileInto(state, path));
    const auto& t = state.TableData;
    // Two data rows give RowCount 4. "#A2*b" sets the formula of column A to "2*b". On the second
    // data row, Cells[0][3] reads "2".
    EXPECT_EQ(t.RowCount, 4);
    EXPECT_EQ(t.ColumnValues[1][2], 2.25);
    EXPECT_EQ(t.Cells[2][3], QStringLiteral("b"));
    EXPECT_EQ(t.ColumnIsText[2], 1);
    EXPECT_EQ(t.ColumnFormula[1], QStringLiteral("2*b"));
    EXPECT_EQ(t.Cells[0][3], QStringLiteral("2"));
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("note")});
    EXPECT_EQ(store.PointCount, 2u);
    EXPECT_EQ(store.XRaw[1], 3.0);
    EXPECT_EQ(store.AxisTransform, 1);
    EXPECT_FALSE(state.Shell.TaskSaved);
    EXPECT_EQ(state.Analysis.LabelDecimalsX, 5);
}

TEST_F(TableFile, FailedLoadSaysWhyAndChangesNothing) {
    FillTable();
    // The third line, where the names belong, is empty, so the load fails.
    const QString path =
        WriteTestFile(dir, QStringLiteral("tom.TXT"), "VELORA,x\r\n\r\n\r\n1,2\r\n");
    EXPECT_FALSE(files::ReadTableFileInto(state, path));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("fejl i fil: ingen søjlenavne i linje 3"));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_EQ(state.TableData.RowCount, 5);
    EXPECT_EQ(state.TableData.Cells[2][2], QStringLiteral("\"citat"));
}

TEST_F(TableFile, SaveAsFollowsTheChosenTypeAndAsksOnlyAboutNamesItMade) {
    FillTable();
    files::TaskFiles files;
    struct Case {
        const char* typed;
        int filter;
        const char* saved;
        bool exists;
        bool asks;
    };
    // Filter 1 is the spreadsheet type: "data" or "data.txt" is saved as "data.CSV". Overwriting
    // is asked about only when that made name already exists. With filter 0 the typed "data.txt"
    // is kept without a question, and "ny" gets ".TXT".
    const Case cases[] = {
        {"data", 1, "data.CSV", true, true},
        {"data.txt", 1, "data.CSV", true, true},
        {"data.txt", 1, "data.CSV", false, false},
        {"data.txt", 0, "data.txt", true, false},  // the dialog asked itself
        {"ny", 0, "ny.TXT", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.saved);
        const QString saved = dir.filePath(QString::fromLatin1(c.saved));
        // Removes the file left by an earlier case, so it exists only when the case says so.
        // Opening it for writing makes an empty file.
        QFile::remove(saved);
        if (c.exists) {
            QFile f(saved);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const int questions = static_cast<int>(dialog.Texts().size());
        // A Yes answer is queued only when a question is expected, and the count of dialog texts
        // shows whether one was asked.
        if (c.asks)
            dialog.Answer(core::ResultYes);
        fileDialogs.Answer(dir.filePath(QString::fromLatin1(c.typed)), c.filter);
        ASSERT_TRUE(files::SaveTableAsCommand(state, files));
        EXPECT_EQ(static_cast<int>(dialog.Texts().size()) - questions, c.asks ? 1 : 0);
        EXPECT_EQ(files::DataFilesOf(state).DataFileName, saved);
        QFile f(saved);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The spreadsheet form starts with the byte-order mark of UTF-8.
        const QByteArray start =
            saved.endsWith(QStringLiteral(".CSV")) ? "\xEF\xBB\xBFVELORA;" : "VELORA;";
        EXPECT_TRUE(f.readLine().startsWith(start));
    }
    // The program's own file is replaced by "Gem ta&bel" without a question.
    const int questions = static_cast<int>(dialog.Texts().size());
    // The last file saved is replaced by a plain save without a new question.
    ASSERT_TRUE(files::SaveTableCommand(state, files));
    EXPECT_EQ(static_cast<int>(dialog.Texts().size()), questions);
}

TEST_F(TableFile, ContinuousTableSaveWritesRowsThatReadBack) {
    FillTable();
    files::TaskFiles files;
    files::ContinuousSaver saver{files};
    // The chosen name has no extension, so ".TXT" is added. Rows 2 to 4 are the three data rows,
    // sent one at a time.
    const QString chosen = dir.filePath(QStringLiteral("løbende"));
    fileDialogs.Answer(chosen);
    state.Run.SaveContinuously = true;
    ASSERT_TRUE(saver.StartTable(state));
    EXPECT_EQ(fileDialogs.Calls().back().Request.Title, QStringLiteral("Gem tabel løbende som..."));
    for (int row = 2; row <= 4; ++row)
        saver.AppendTableRow(state, row);
    saver.End(state);
    const QString saved = chosen + QStringLiteral(".TXT");
    // End reports where the data went.
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Data gemt i: ") + saved);
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const files::LoadedTable t = files::ParseTableFile(f.readAll(), u',', false);
    ASSERT_TRUE(t.Ok);
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.Rows[2].Values[0], 12345.67);
    EXPECT_EQ(t.Rows[1].Text(1), QStringLiteral("æble, pære"));
    // As in the text-form round trip, "x;y" comes back as "x.y".
    EXPECT_EQ(t.Rows[2].Text(1), QStringLiteral("x.y"));
}

TEST_F(TableFile, EmptyTableIsNotWritten) {
    const QString path = dir.filePath(QStringLiteral("tom.TXT"));
    // RowCount 2 leaves no data rows, so the save is refused with a message and no file is
    // created.
    state.TableData.RowCount = 2;
    EXPECT_FALSE(files::WriteTableFile(state, path));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Tabellen er tom"));
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace velora::test
