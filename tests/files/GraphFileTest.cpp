// The graph data file: round trips, the markers, the cut at 4396 rows, cleared stores, the
// untransformed rows, the degree sign, clamped values and hostile files.

#include <gtest/gtest.h>

#include "core/Codes.h"
#include "core/IntegerText.h"
#include "core/text/Windows1252.h"
#include "files/DataFileLines.h"
#include "files/DataFileState.h"
#include "files/GraphFile.h"
#include "files/ModelTexts.h"
#include "files/TextFile.h"
#include "support/StateFixture.h"

namespace velora::files {
namespace {

// Load parses first and commits only a parse that was accepted, so a refused file leaves the
// target state as it was. `loaded` keeps the last parse so tests can look at what was read.
class GraphFileTest : public test::StateFixture {
  protected:
    // Loads bytes into `into` (the fixture's state by default); false when refused.
    bool Load(const QByteArray& bytes, core::AppState& into) {
        loaded = ParseGraphFile(bytes, u',');
        if (!loaded.Ok)
            return false;
        CommitGraph(into, files, loaded);
        return true;
    }
    bool Load(const QByteArray& bytes) { return Load(bytes, state); }

    // Three points are stored, with Y columns 1, 2 and 5 holding data. Two memo lines hold
    // "f(t)=", "#%" and "#&" in the middle of the line, to check that markers only count at the
    // start.
    void FillSmallGraph() {
        auto& s = state.Store;
        s.PointCount = 3;
        for (int i = 1; i <= 3; ++i) {
            s.XData[i] = i * 0.5;
            s.YData[1][i] = i * i;
            s.YData[2][i] = -i;
            s.YData[5][i] = 100 + i;
        }
        s.ColumnOn[2] = 1;
        s.ColumnOn[5] = 1;
        s.XName = QStringLiteral("t/s");
        s.YName = QStringLiteral("T/°C");
        s.Title = QStringLiteral("Afkøling; første forsøg");
        state.Shell.OwnerLine = QStringLiteral("Skolen, 3.b");
        // The frame gets eight numbers, and they come back unchanged in the round trip.
        state.Graphics.Frame = {-1, 2, 0, 0.5, -5, 110, 0, 10};
        state.Graphics.AxisType = 8;
        state.Graphics.GridType = 3;
        state.Graphics.Styles.LineColour[1] = 255;
        state.Graphics.Styles.MarkerType[2] = 3;
        state.Graphics.Alarms.YmaxAlarmOn = 1;
        state.Graphics.Alarms.YmaxAlarm = 99.5;
        state.Graphics.Alarms.YmaxAlarmAction = 2;
        memo.Append(QStringLiteral("Målt i laboratoriet"));
        memo.Append(QStringLiteral("note: f(t)= er ikke en model, #% og #& heller ikke"));
    }

    DataFileState files;
    LoadedGraph loaded;
};

TEST_F(GraphFileTest, RoundTripsWithEachSeparator) {
    FillSmallGraph();
    ModelTexts model;
    model.Function = QStringLiteral("a1*t^2");
    model.Parameters[0] = QStringLiteral("2");
    CommitModelTexts(state, model);
    // The same state is written with each of the three separators and loaded into a fresh state
    // each time.
    for (QChar sep : {QChar(u'\t'), QChar(u','), QChar(u';')}) {
        const QByteArray bytes = GraphFileBytes(state, files, sep);
        ASSERT_TRUE(bytes.startsWith("VELORA")) << bytes.left(40).constData();
        // Every line end is CRLF, so no bare LF appears.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));

        core::AppState other;
        core::MemoLines otherMemo;
        other.InstallMemo(otherMemo);
        // A separate state with its own memo keeps the fixture's memo from mixing with what is
        // read.
        ASSERT_TRUE(Load(bytes, other));
        EXPECT_EQ(loaded.Header.Separator, sep);
        const auto& s = other.Store;
        EXPECT_EQ(s.PointCount, 3u);
        EXPECT_EQ(s.XData[2], 1.0);
        EXPECT_EQ(s.YData[1][3], 9.0);
        // Columns 2 and 5 were on: they come back as columns 2 and 3.
        EXPECT_EQ(s.ColumnOn[2], 1);
        EXPECT_EQ(s.ColumnOn[3], 1);
        EXPECT_EQ(s.ColumnOn[4], 0);
        EXPECT_EQ(s.YData[2][1], -1.0);
        EXPECT_EQ(s.YData[3][2], 102.0);
        EXPECT_EQ(s.XName, QStringLiteral("t/s"));
        EXPECT_EQ(s.YName, QStringLiteral("T/°C"));
        // The separator inside the title was written as ".".
        const QString expectedTitle = sep == u';' ? QStringLiteral("Afkøling. første forsøg")
                                                  : QStringLiteral("Afkøling; første forsøg");
        EXPECT_EQ(s.Title, expectedTitle);
        EXPECT_EQ(other.Graphics.Frame, state.Graphics.Frame);
        EXPECT_FALSE(other.Run.AutoscaleOnStart);
        EXPECT_EQ(other.Graphics.AxisType, 8);
        EXPECT_EQ(other.Graphics.GridType, 3);
        EXPECT_EQ(other.Graphics.Styles.LineColour[1], 255u);
        EXPECT_EQ(other.Graphics.Styles.MarkerType[2], 3);
        EXPECT_EQ(other.Graphics.Alarms, state.Graphics.Alarms);
        EXPECT_EQ(CurrentModelTexts(other).Function, QStringLiteral("a1*t^2"));
        EXPECT_EQ(CurrentModelTexts(other).Parameters[0], QStringLiteral("2"));
        // Memo lines come back; a marker inside a memo line is not a marker. The model lines
        // that differ from the defaults are shown too.
        EXPECT_EQ(otherMemo.Lines(),
                  QStringList({QStringLiteral("Målt i laboratoriet"),
                               QStringLiteral("note: f(t)= er ikke en model, #% og #& heller ikke"),
                               QStringLiteral("f(t)=a1*t^2"), QStringLiteral("a1=2")}));
        // Table columns are numbered by field: X is field 1, so the old column 5, now 3, is field
        // 4. Its second value is 100 + 2.
        EXPECT_EQ(other.TableData.ColumnValues[4][2], 102.0);  // table column = field number
        EXPECT_EQ(other.TableData.RowCount, 5);
        EXPECT_TRUE(other.Shell.TaskSaved);
        // The raw X store is filled as well as XData.
        EXPECT_EQ(other.Store.XRaw[3], 1.5);
    }
}

TEST_F(GraphFileTest, DanishNamesAndTheDegreeSignOnlyInTheUnit) {
    // Encoded as Windows-1252, like a file from the original writer.
    QByteArray bytes = core::text::EncodeWindows1252(
        u"VELORA,ejer,titel,1\r\n,0,2,0,2\r\nHøjde/m,T/øC\r\n1,2\r\n");
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(state.Store.XName, QStringLiteral("Højde/m"));
    // The 'ø' after the '/' of the Y unit reads as a degree sign. The 'ø' in the names is kept.
    EXPECT_EQ(state.Store.YName, QStringLiteral("T/°C"));
    bytes = core::text::EncodeWindows1252(u"VELORA,e,t,1\r\n,0,2,0,2\r\nt/s,Højde/m\r\n1,2\r\n");
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(state.Store.YName, QStringLiteral("Højde/m"));
}

TEST_F(GraphFileTest, MarkersCountOnlyAtTheStartOfALine) {
    const QByteArray bytes =
        "VELORA,e,t,1\r\n,0,2,0,2\r\nx/,y/\r\n1,2\r\n"
        "\"se f(t)=t^2 i bogen\r\n\"a1=3\r\n\"note #% 1,2\r\n\"pris #& 5\r\n"
        "\"hvor ## 1,2,3,4,5,6,7,8\r\n";
    // The memo lines starting with "f(t)=" mid-line, "#%", "#&" and "##" set nothing. "a1=3" at
    // the start of a memo line sets a1 and is still shown in the memo.
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(memo.Lines(),
              QStringList({QStringLiteral("se f(t)=t^2 i bogen"), QStringLiteral("a1=3"),
                           QStringLiteral("note #% 1,2"), QStringLiteral("pris #& 5"),
                           QStringLiteral("hvor ## 1,2,3,4,5,6,7,8")}));
    // "t" is the model function the file writes for the defaults, so no model line was taken.
    EXPECT_EQ(CurrentModelTexts(state).Function, QStringLiteral("t"));
    EXPECT_EQ(CurrentModelTexts(state).Parameters[0], QStringLiteral("3"));
    // No styles, alarm or frame line was read, so these stay unset and the graph autoscales.
    EXPECT_FALSE(loaded.Styles.has_value());
    EXPECT_FALSE(loaded.Alarms.has_value());
    EXPECT_TRUE(state.Run.AutoscaleOnStart);
}

TEST_F(GraphFileTest, FrameLineAfterLineFourIsAMemoLine) {
    // The frame line only counts right after the names line. Here a memo line comes first, so "##"
    // is memo text and the graph autoscales.
    const QByteArray bytes =
        "VELORA,e,t,1\r\n,0,2,0,2\r\nx/,y/\r\n\"indskudt\r\n\"##,0,1,0,1,0,1,0,1\r\n1,2\r\n";
    ASSERT_TRUE(Load(bytes));
    EXPECT_TRUE(state.Run.AutoscaleOnStart);
    EXPECT_EQ(memo.Lines().size(), 2);
}

TEST_F(GraphFileTest, DefaultModelLinesStayOutOfTheMemo) {
    state.Store.PointCount = 1;
    CommitModelTexts(state, ModelTexts{});
    const QByteArray bytes = GraphFileBytes(state, files, u',');
    // The default model is still written as its five lines, but on loading they are left out of
    // the memo.
    EXPECT_TRUE(bytes.contains("\"f(t)=t\r\n\"a1=0\r\n\"a2=0\r\n\"a3=0\r\n\"a4=0\r\n"));
    memo.Clear();
    ASSERT_TRUE(Load(bytes));
    EXPECT_TRUE(memo.Lines().isEmpty());
}

TEST_F(GraphFileTest, KeepsTheFirst4396RowsAndReportsTheCut) {
    QByteArray bytes = "VELORA,e,t,1\r\n,0,2,0,2\r\nx/,y/\r\n";
    // 5000 rows, of which 4396 are kept and 5000 - 4396 = 604 are reported as cut.
    for (int i = 1; i <= 5000; ++i) {
        bytes +=
            core::IntegerText(i).toLatin1() + "," + core::IntegerText(2 * i).toLatin1() + "\r\n";
    }
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(state.Store.PointCount, 4396u);
    EXPECT_EQ(state.Store.XData[4396], 4396.0);
    EXPECT_EQ(loaded.RowsCut, 604);
    EXPECT_EQ(CutReport(4396, 604),
              QStringLiteral("Kun de første 4396 er hentet; 604 mere i filen er udeladt"));
    // Nothing cut gives no report.
    EXPECT_TRUE(CutReport(10, 0).isEmpty());
}

TEST_F(GraphFileTest, MissingFieldsAreZeroAndOldValuesAreGone) {
    // The old values of 77 also fill slot 4, beyond the old count, to show that the load clears
    // slots it does not fill.
    state.Store.PointCount = 3;
    for (int i = 1; i <= 4; ++i) {
        state.Store.XData[i] = 77;
        state.Store.YData[1][i] = 77;
        state.Store.YData[2][i] = 77;
    }
    ASSERT_TRUE(Load("VELORA,e,t,1\r\n,0,2,0,2\r\nx/,y/\r\n1,2,3\r\n4\r\n5,,6\r\n"));
    const auto& s = state.Store;
    EXPECT_EQ(s.PointCount, 3u);
    EXPECT_EQ(s.YData[1][2], 0.0);  // the short row
    EXPECT_EQ(s.YData[2][2], 0.0);
    EXPECT_EQ(s.YData[1][3], 0.0);  // the empty field
    EXPECT_EQ(s.YData[2][3], 6.0);
    EXPECT_EQ(s.XData[4], 0.0);
}

TEST_F(GraphFileTest, TransformedGraphSavesAllRawPointsWithoutAFrame) {
    auto& s = state.Store;
    // With an axis transform, a range start of 3 and a limit of 2 points, the five raw points are
    // still saved. The shown data, all -1, is not.
    s.PointCount = 5;
    s.ShownCount = 5;
    s.AxisTransform = 1;
    s.RangeFirst = 3;
    s.MaxPoints = 2;
    for (int i = 1; i <= 5; ++i) {
        s.XRaw[i] = i;
        s.YRaw[1][i] = 10 * i;
        s.XData[i] = -1;
        s.YData[1][i] = -1;
    }
    const QByteArray bytes = GraphFileBytes(state, files, u',');
    // No frame line is written, so the reloaded graph autoscales.
    EXPECT_FALSE(bytes.contains("\"##"));
    core::AppState other;
    ASSERT_TRUE(Load(bytes, other));
    EXPECT_EQ(other.Store.PointCount, 5u);
    EXPECT_EQ(other.Store.XData[1], 1.0);
    EXPECT_EQ(other.Store.YData[1][5], 50.0);
    EXPECT_TRUE(other.Run.AutoscaleOnStart);
}

TEST_F(GraphFileTest, ClampsStylesAlarmsAndHeaderNumbers) {
    // Every header, style and alarm number here is out of range or not finite. Each one is clamped
    // or replaced, and the load is still accepted.
    const QByteArray bytes =
        "VELORA,e,t,99\r\nApparat,7,-3,1,400\r\nx/,y/\r\n"
        "\"##,0,0,0,1,0,1,0,1\r\n"
        "\"#%,42,9,-1,999999999,77,-4,255,255,2,3,1\r\n"
        "\"#&,nan,1e999,-5,300,1,7,9,2\r\n1,2\r\n";
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(state.Store.GraphStyle, 1);
    EXPECT_EQ(state.Analysis.LabelDecimalsX, 2);
    EXPECT_EQ(state.Analysis.LabelDecimalsY, 2);
    EXPECT_EQ(files.XNumberFormat, 0);
    EXPECT_EQ(files.YNumberFormat, 1);
    // xmin equals xmax, so no frame is kept.
    EXPECT_FALSE(loaded.Frame.has_value());  // xmin = xmax: autoscale
    EXPECT_TRUE(state.Run.AutoscaleOnStart);
    const auto& g = state.Graphics;
    EXPECT_EQ(g.AxisType, 1);
    EXPECT_EQ(g.GridType, 1);
    EXPECT_EQ(g.Styles.LineType[1], core::LineNone);
    EXPECT_EQ(g.Styles.MarkerType[1], 0);
    EXPECT_EQ(g.Styles.LineType[2], 2);
    EXPECT_EQ(g.Styles.MarkerType[2], 3);
    // The NaN and 1e999 alarm values read as 0.
    EXPECT_EQ(g.Alarms.YminAlarm, 0.0);
    EXPECT_EQ(g.Alarms.YmaxAlarm, 0.0);
    // The colour -5 falls back to green, while 300 is kept as it is.
    EXPECT_EQ(g.Alarms.YminAlarmColour, core::ColourGreen);
    EXPECT_EQ(g.Alarms.YmaxAlarmColour, 300u);
    EXPECT_EQ(g.Alarms.YminAlarmOn, 1);
    EXPECT_EQ(g.Alarms.YmaxAlarmOn, 0);
    EXPECT_EQ(g.Alarms.YminAlarmAction, 0);
    EXPECT_EQ(g.Alarms.YmaxAlarmAction, 2);
}

TEST_F(GraphFileTest, NonFiniteOrTooFineFramesMeanAutoscale) {
    // The frames have, in order, an infinite value, a zero-width range, a range split too finely,
    // only four numbers, and a minimum above its maximum. Each of them means autoscale.
    for (const char* frame :
         {"\"##,0,1,0,1,0,1e999,0,1", "\"##,0,1,0,0,0,1,0,1", "\"##,0,1e9,0,1e-9,0,1,0,1",
          "\"##,0,1,0,1", "\"##,1,0,0,1,0,1,0,1"}) {
        ASSERT_TRUE(Load(QByteArray("VELORA,e,t,1\r\n,0,2,0,2\r\nx/,y/\r\n") + frame + "\r\n"));
        EXPECT_FALSE(loaded.Frame.has_value()) << frame;
    }
}

// A file from an editor or a spreadsheet: the byte-order mark is skipped and the names read as
// UTF-8; a field that is no number still reads 0, but the load says where.
TEST_F(GraphFileTest, AByteOrderMarkIsSkippedAndFieldsThatAreNoNumberAreReported) {
    // ';' is taken as the separator because it follows the word. The degree sign is the UTF-8 pair
    // that comes after the byte-order mark.
    const LoadedGraph g = ParseGraphFile(
        "\xEF\xBB\xBFVELORA;e;t;1\r\n;0;2;0;2\r\nx/s;T/\xC2\xB0"
        "C\r\n"
        "1;1,5\r\n2;abc\r\n3;;4\r\n",
        u',');
    ASSERT_TRUE(g.Ok) << g.Error.toStdString();
    EXPECT_EQ(g.YName, QStringLiteral("T/°C"));
    ASSERT_EQ(g.Rows.size(), 3u);
    // "1,5" is not a number with a ';' separator, so it reads as 0.
    EXPECT_EQ(g.Rows[0][1], 0.0);
    EXPECT_EQ(g.Rows[2][2], 4.0);
    EXPECT_EQ(g.BadFields, 2);  // the empty field of line 6 is no fault
    EXPECT_EQ(BadFieldReport(g),
              QStringLiteral("linje 4: \"1,5\" er ikke et tal og er læst som 0 (decimaltegnet i "
                             "datafiler er punktum); 1 felter mere er heller ikke tal"));
    // A file with no bad field gives an empty report.
    EXPECT_TRUE(
        BadFieldReport(ParseGraphFile("VELORA,e,t,1\r\n,0,2\r\nx,y\r\n1,2\r\n", u',')).isEmpty());
}

// Rows are read from their bytes; a field that is no number is told as the Windows-1252 text
// it is, and a field of blanks of any kind (a no-break space, 0xA0) is empty, not a fault.
TEST_F(GraphFileTest, FieldsThatAreNoNumberAreToldAsDecodedText) {
    const LoadedGraph g =
        ParseGraphFile("VELORA;e;t;1\r\n;0;2;0;2\r\nx;y\r\n1;\xA0;3\r\n2;20\xB0;5\r\n", u',');
    ASSERT_TRUE(g.Ok) << g.Error.toStdString();
    ASSERT_EQ(g.Rows.size(), 2u);
    EXPECT_EQ(g.Rows[0][2], 3.0);
    EXPECT_EQ(g.Rows[1][2], 5.0);
    EXPECT_EQ(g.BadFields, 1);
    EXPECT_EQ(g.FirstBadLine, 5);
    EXPECT_EQ(g.FirstBadField, QStringLiteral("20°"));
}

// A run written row by row and cut mid-row (a full disk, a killed program) ends without a line
// end: that row is dropped with a note, never read with a cut or zero last number. A file that
// ends with its line end, of any kind, keeps every row.
TEST_F(GraphFileTest, ALastRowWithoutItsLineEndIsNotRead) {
    // The head ends with two complete rows, whose last Y value is 3.5.
    const QByteArray head = "VELORA,e,t,1\r\n,0,2\r\nx,y\r\n1,2\r\n2,3.5\r\n";
    struct Case {
        QByteArray Tail;
        std::size_t Rows;
        bool Cut;
    };
    for (const Case& c :
         {Case{"3,4.2", 2, true}, Case{"3,", 2, true}, Case{"3,4.25\r", 3, false},
          Case{"3,4.25\n", 3, false}, Case{"", 2, false}, Case{"3,4.25\r\n\"memo", 3, false}}) {
        SCOPED_TRACE(c.Tail.toStdString());
        const LoadedGraph g = ParseGraphFile(head + c.Tail, u',');
        ASSERT_TRUE(g.Ok);
        EXPECT_EQ(g.Rows.size(), c.Rows);
        EXPECT_EQ(g.LastRowCut, c.Cut);
        // The last kept row has 4.25 when the third row is read and 3.5 otherwise.
        EXPECT_EQ(g.Rows.back()[1], c.Rows == 3 ? 4.25 : 3.5);
        EXPECT_EQ(CutLastRowReport(g.LastRowCut).isEmpty(), !c.Cut);
    }
}

// A file of nothing but memo lines cannot fill the memory: the memo stops at its cap, and the
// lines that set something still count after it.
TEST_F(GraphFileTest, MemoLinesStopAtTheCapAndTheRestIsCounted) {
    QByteArray bytes = "VELORA,e,t,1\r\n,0,2\r\nx,y\r\n";
    constexpr int kLines = 70000;
    for (int i = 0; i < kLines; ++i)
        bytes += "\"n\r\n";
    // The model line and the styles line come after the memo cap.
    bytes += "\"f(t)=a1*t\r\n\"#%,8,3\r\n";
    const LoadedGraph g = ParseGraphFile(bytes, u',');
    ASSERT_TRUE(g.Ok);
    EXPECT_GT(g.MemoCut, 0);
    // The model line counts with the 70000 memo lines, so together they are kHz... kLines + 1.
    EXPECT_EQ(g.Memo.size() + g.MemoCut, kLines + 1);  // the model line is a memo line too
    EXPECT_EQ(g.Model.Function, QStringLiteral("a1*t"));
    ASSERT_TRUE(g.Styles.has_value());
    // "#%,8,3" sets the axis type even though it comes after the cap.
    EXPECT_EQ(g.Styles->AxisType, core::AxisBox);
    EXPECT_EQ(MemoCutReport(g.MemoCut),
              core::IntegerText(g.MemoCut) + QStringLiteral(" notelinjer i filen er udeladt"));
}

TEST_F(GraphFileTest, HostileFilesAreRefusedOrReadSafely) {
    // X of point 1 is set to 42 to show that parsing alone never changes the state.
    state.Store.PointCount = 2;
    state.Store.XData[1] = 42;
    struct Case {
        QByteArray Bytes;
        QString Error;  // empty: read
    };
    QByteArray longLine = "VELORA,e,t,1\r\n,0,2,0,2\r\nx/,y/\r\n";
    longLine += QByteArray(10 * 1024 * 1024, '7');
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 131 + 7) & 0xFF));
    // An empty file, a wrong word, a file ending after its header, and garbage without the word
    // are all refused. Non-finite numbers, a 10 MiB line, and garbage after the word are read.
    const Case cases[] = {
        {"", QStringLiteral("ukendt dataformat")},
        {"DATA,x\r\n", QStringLiteral("ukendt dataformat")},
        {"VELORA,e,t,1\r\n", QStringLiteral("fejl i fil: filen slutter før data")},
        {garbage, QStringLiteral("ukendt dataformat")},
        {"VELORA,e,t,1\r\n,0,2,0,2\r\nx/,y/\r\nnan,inf\r\n1e999,-1e999\r\n\"\r\n", QString()},
        {longLine, QString()},
        {"VELORA" + garbage, QString()},
    };
    for (const Case& c : cases) {
        const LoadedGraph g = ParseGraphFile(c.Bytes, u',');
        EXPECT_EQ(g.Ok, c.Error.isEmpty()) << c.Bytes.left(20).toHex().constData();
        EXPECT_EQ(g.Error, c.Error);
        if (!g.Ok)
            continue;
        core::AppState fresh;
        CommitGraph(fresh, files, g);
        // After a commit every X value is finite, including those from nan, inf and 1e999.
        for (std::uint32_t i = 1; i <= fresh.Store.PointCount; ++i) {
            EXPECT_TRUE(std::isfinite(fresh.Store.XData[i]));
        }
    }
    EXPECT_EQ(state.Store.XData[1], 42.0);  // parsing alone never touches the state
}

}  // namespace
}  // namespace velora::files
