// The run-start steps over a scripted line with virtual time: what each asks, and the names,
// frame, decimals and headings it leaves for the run.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "acquisition/InstrumentStartStep.h"
#include "acquisition/SerialFixture.h"
#include "core/Codes.h"
#include "graph/RunAxes.h"
#include "graph/Scaling.h"
#include "sim/LinkResponder.h"

namespace velora::acquisition {
namespace {

// Distinct frame and y name, set before every run, so a row that must leave the axes alone can be
// seen to do so.
const core::AxisFrame kBefore{1, 2, 3, 4, 5, 6, 7, 8};
const QString kYBefore = QStringLiteral("y/?");

class StartStepTest : public test::SerialFixture {
  protected:
    // The start step runs with port 0 as the current port, the same port each row flushes
    // afterwards.
    StartStepTest() { state.Serial.CurrentPort = 0; }

    // Each request (without the line ending) that has a reply here gets it 10 ms later.
    void Use(int number, std::map<QByteArray, QByteArray> replies = {}) {
        state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
        state.Serial.Apparatus.apparatus = static_cast<std::uint16_t>(number);
        // CR ends each reply and is appended to each request. This is why the write handler chops
        // one byte before looking the request up.
        state.Serial.Apparatus.terminator = '\r';
        state.Serial.Apparatus.sendSuffix = "\r";
        state.Serial.Apparatus.timeoutSeconds = 1;
        // Name and frame go back to the sentinels each time, so a row's expectations do not depend
        // on the rows before it.
        state.Store.YName = kYBefore;
        state.Graphics.Frame = kBefore;
        line->written.clear();
        // replies is captured by value, so the handler outlives Use. A matched write schedules its
        // reply 10 ms ahead on the virtual clock; an unmatched write gets no reply at all.
        line->onWrite = [this, replies](const QByteArray& w) {
            const auto it = replies.find(w.chopped(1));
            if (it != replies.end())
                line->Arrive(clock.NowMs() + 10, it->second);
        };
    }

    graph::RunAxesResult Run() {
        graph::RunAxesResult result;
        // Names and frame are written into state, while decimals and table headings come back in
        // the result.
        InstrumentStartStep(state, result, settings, menus);
        return result;
    }

    StartStepSettings settings;
    InstrumentMenuValues menus;
};

struct StartCase {
    const char* Name;
    int Number;
    std::map<QByteArray, QByteArray> Replies;
    std::function<void(core::AppState&, StartStepSettings&)> Setup;
    QString YName;  // empty: as before
    int Frame;      // 0: as before
    int Decimals;   // -1: as before
    std::vector<graph::TableHeading> Headings;
    QByteArray Sent;  // every byte written, when given
};

TEST_F(StartStepTest, EachRowNamesTheAxesFromWhatTheInstrumentSays) {
    const auto none = [](core::AppState&, StartStepSettings&) {};
    const auto histogram = [](core::AppState& s, StartStepSettings&) {
        s.Store.GraphStyle = core::GraphStyleCounting;
    };
    const auto choice = [](int f) {
        return [f](core::AppState&, StartStepSettings& st) { st.FunctionChoice = f; };
    };
    // Frame holds a PresetFrame index. For example, the letter V row on number 2 answers u with V
    // 1.0, which gives U /V and preset 7, and exactly u\r must be written.
    const StartCase cases[] = {
        {"letter V", 2, {{"u", "V 1.0\r"}}, none, QStringLiteral("U /V"), 7, -1, {}, "u\r"},
        {"letter unknown", 17, {{"F", "X\r"}}, none, {}, 0, -1, {}, {}},
        {"Fluke DC volts",
         3,
         {{"Func1?", "VDC=1.5\r"}},
         none,
         QStringLiteral("U/ V"),
         7,
         -1,
         {},
         "Func1?\r"},
        {"Fluke unknown", 3, {{"Func1?", "TEMP\r"}}, none, {}, 0, -1, {}, {}},
        {"Metex millivolts",
         12,
         {{"D", "DC  1.250mV \r"}},
         none,
         QStringLiteral("U/ V"),
         7,
         -1,
         {},
         "D\r"},
        {"Metex volts",
         12,
         {{"D", "DC  1.234   V\r"}},
         none,
         QStringLiteral("U/ V"),
         7,
         -1,
         {},
         {}},
        {"Metex ohms",
         12,
         {{"D", "OH  1.234kOhm\r"}},
         none,
         QStringLiteral("R/ohm"),
         6,
         -1,
         {},
         {}},
        {"Metex temperature",
         97,
         {{"D", "TE  021.0   \r"}},
         none,
         QStringLiteral("t/°C"),
         4,
         -1,
         {},
         {}},
        {"Mastech nanofarad",
         106,
         {{"D", "CA  0.120nF  \r"}},
         none,
         QStringLiteral("C/nF"),
         4,
         -1,
         {},
         {}},
        {"Consort pH", 20, {{"8", "7.00 pH\r"}}, none, QStringLiteral("pH"), 1, -1, {}, {}},
        {"Consort mV", 20, {{"8", "123 mV\r"}}, none, QStringLiteral("mV"), 3, -1, {}, {}},
        {"balance grams", 9, {{"?", "   12.340 g\r"}}, none, QStringLiteral("m/g"), 0, 3, {}, {}},
        {"balance whole",
         21,
         {{"?", "S S     12 kg\r"}},
         none,
         QStringLiteral("m/g"),
         0,
         1,
         {},
         {}},
        {"balance no unit", 27, {{"?", "0000   12.5\r"}}, none, {}, 0, -1, {}, {}},
        {"counter timed", 8, {}, none, {}, 0, -1, {}, ""},
        {"counter histogram", 8, {}, histogram, {}, 0, -1, {}, "D\r"},
        {"RM3 old firmware", 18, {}, histogram, {}, 0, -1, {}, "s\r"},
        {"Geiger counter timed", 100, {}, none, {}, 0, -1, {}, "S1\r"},
        {"Keithley volts", 33, {}, choice(2), QStringLiteral("U/V"), 7, -1, {}, ""},
        {"Keithley out of list", 33, {}, choice(9), {}, 0, -1, {}, ""},
        {"temperature meter C", 62, {{"F", "1\r"}}, none, QStringLiteral("t/°C"), 4, -1, {}, {}},
        {"pH/mV meter mV",
         68,
         {{"F", "2\r"}},
         none,
         QStringLiteral("mV"),
         3,
         -1,
         {{3, QStringLiteral("t/°C"), -1}},
         {}},
        {"pH/mV meter other",
         68,
         {{"F", "9\r"}},
         none,
         QStringLiteral("pH"),
         1,
         2,
         {{3, QStringLiteral("t/°C"), -1}},
         {}},
        {"manometer psi", 96, {{"F", "2\r"}}, none, QStringLiteral("P/psi"), 17, -1, {}, {}},
        {"lux meter", 128, {}, none, QStringLiteral("lx"), 6, 1, {}, ""},
        {"pHTM", 55, {}, none, {}, 1, 2, {}, ""},
        {"luminometer",
         29,
         {},
         none,
         {},
         0,
         -1,
         {{3, QStringLiteral("intg./s"), -1}, {4, QStringLiteral("baggr."), 3}},
         ""},
        {"spectrophotometer absorbance", 52, {}, none, {}, 8, 3, {}, ""},
        {"Genesys transmission", 126, {}, choice(1), {}, 4, -1, {}, ""},
        {"ENG110 power", 72, {}, choice(3), {}, 12, 2, {}, ""},
        {"Voltcraft small range",
         118,
         {},
         [](core::AppState&, StartStepSettings& st) {
             // Function 4 with a reported range of 0.001 must give preset 8 and four decimals.
             st.FunctionChoice = 4;
             st.ReportedRange = 0.001;
         },
         {},
         8,
         4,
         {},
         ""},
        {"no start step", 7, {}, none, {}, 0, -1, {}, ""},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Settings and graph style are reset for each row, because Setup closures change them and
        // all rows share one fixture.
        settings = StartStepSettings();
        state.Store.GraphStyle = core::GraphStylePoints;
        Use(c.Number, c.Replies);
        // queryCommand is set back to ? for each row because a start step may replace it, as the
        // Fluke does with val1?.
        state.Serial.Apparatus.queryCommand = "?";
        c.Setup(state, settings);
        const graph::RunAxesResult r = Run();
        EXPECT_EQ(state.Store.YName, c.YName.isEmpty() ? kYBefore : c.YName);
        EXPECT_EQ(state.Graphics.Frame, c.Frame == 0 ? kBefore : graph::PresetFrame(c.Frame));
        EXPECT_EQ(r.YDecimals, c.Decimals);
        EXPECT_EQ(r.Headings, c.Headings);
        // A Sent left as {} is null and is not checked, while an explicit "" demands that nothing
        // was written.
        if (!c.Sent.isNull()) {
            EXPECT_EQ(line->written, c.Sent);
        }
        // Two seconds of virtual time and a flush drop any late reply, so one row's answer cannot
        // reach the next row.
        clock.AdvanceMs(2000);
        port.FlushInput(0, 0);
    }
}

// The Fluke reply VDC=+1.2E0 leaves VDC= in the memo, switches reads to val1? and gives a frame
// from -50 to 250.
TEST_F(StartStepTest, TheFlukeWritesItsFunctionAndReadsWithVal1) {
    Use(3, {{"Func1?", "VDC=+1.2E0\r"}});
    Run();
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("VDC=")});
    EXPECT_EQ(state.Serial.Apparatus.queryCommand, QByteArray("val1?"));
    EXPECT_EQ(state.Graphics.Frame.ymin, -50);
    EXPECT_EQ(state.Graphics.Frame.ymax, 250);
}

// With counting style, number 8 gets 20 bins; XData is indexed from 1 and holds 0 through 19.
TEST_F(StartStepTest, TheCountingHistogramHasTwentyBinsFromZero) {
    Use(8);
    state.Store.GraphStyle = core::GraphStyleCounting;
    Run();
    EXPECT_EQ(state.Store.RangeLast, 20u);
    EXPECT_EQ(state.Store.XData[1], 0);
    EXPECT_EQ(state.Store.XData[20], 19);
    EXPECT_EQ(state.Graphics.AxisType, core::AxisRoomBelow);
    EXPECT_TRUE(state.Shell.InstrumentItems.NewTimeHidden);
}

// A scan from 325 to 700 in steps of 5 is (700 - 325) / 5 + 1 = 76 points, matching MaxPoints.
// xmin drops to 300, the hundred below 325, with origin 400 and unit 100.
TEST_F(StartStepTest, AScanRunsFromTheHundredBelowItsLowestWavelength) {
    Use(52);
    settings.ScanState = true;
    settings.ScanLow = 325;
    settings.ScanHigh = 700;
    settings.ScanStart = 325;
    settings.ScanStep = 5;
    state.Store.MaxPoints = 76;
    Run();
    const core::AxisFrame& f = state.Graphics.Frame;
    EXPECT_EQ(f.xmin, 300);
    EXPECT_EQ(f.xmax, 700);
    EXPECT_EQ(f.xorigin, 400);
    EXPECT_EQ(f.xunit, 100);
    EXPECT_EQ(state.Store.XName, QStringLiteral("wave/nm"));
    EXPECT_EQ(status.Messages.back(), QStringLiteral("bølgelængdescan: [325;700]"));
}

// The 0.5 s interval goes out as 0.50 with a point even though the decimal separator is a comma.
// It is framed in s{...} and ended by the CRLF suffix.
TEST_F(StartStepTest, TheLabProGetsItsIntervalWithAPointUnderACommaLocale) {
    Use(102);
    state.Config.DecimalSeparator = u',';
    state.Serial.Apparatus.sendSuffix = "\r\n";
    state.Run.Interval = 0.5;
    state.Run.Continuous = true;
    Run();
    EXPECT_EQ(line->written, QByteArray("s{3,0.50,-1,0}\r\n"));
}

TEST_F(StartStepTest, TheLinkLabsGetTheirSamplingListAndTheDataRequest) {
    Use(94);
    state.Serial.Apparatus.sendSuffix.clear();
    sim::LinkResponder responder({{"1"}, sim::LinkFault::None});
    QByteArray pending;
    // pending gathers the writes so the responder can take a message split across several writes.
    // Each reply it produces arrives 5 ms later.
    line->onWrite = [&](const QByteArray& w) {
        pending += w;
        for (const QByteArray& reply : responder.Take(pending))
            line->Arrive(clock.NowMs() + 5, reply);
    };
    state.Run.Interval = 0.25;
    state.Run.Continuous = true;
    settings.TableMeasurementState = 1;
    const graph::RunAxesResult r = Run();
    ASSERT_EQ(responder.Received().size(), 1u);
    // The decoded sampling list is 3, the 0.25 s interval, -1, then zeros up to ten values.
    EXPECT_EQ(responder.Received()[0], (std::vector<double>{3, 0.25, -1, 0, 0, 0, 0, 0, 0, 0}));
    // The last bytes written must be the data request: these fixed bytes around cbldata, compared
    // exactly as given.
    EXPECT_TRUE(line->written.endsWith(QByteArray::fromHex("85a20b0000000407") + "cbldata" +
                                       QByteArray::fromHex("d602")));
    EXPECT_EQ(r.YDecimals, 3);
    EXPECT_EQ(state.Graphics.Frame, graph::PresetFrame(8));
}

// Every row that asks the instrument leaves the axes as they were when it gets no answer, and
// in simulation, where every answer is the simulation's.
TEST_F(StartStepTest, NoAnswerAndTheSimulationRenameNothing) {
    // Numbers whose start step asks the instrument. Each runs once against a silent line and once
    // with SimulationOn set.
    const int asking[] = {2,   17,  3,  12, 97, 106, 20, 22,  25, 26, 75, 74, 101, 9,  27,
                          30,  36,  43, 69, 21, 92,  99, 134, 11, 41, 42, 45, 46,  70, 110,
                          115, 123, 31, 58, 64, 65,  88, 107, 62, 67, 68, 96, 129, 119};
    for (const bool simulating : {false, true}) {
        for (const int number : asking) {
            SCOPED_TRACE(number);
            SCOPED_TRACE(simulating ? "simulation" : "silent");
            state.Shell.SimulationOn = simulating ? 1 : 0;
            Use(number);
            const graph::RunAxesResult r = Run();
            EXPECT_EQ(state.Store.YName, kYBefore);
            EXPECT_EQ(state.Graphics.Frame, kBefore);
            EXPECT_EQ(r.YDecimals, -1);
            EXPECT_TRUE(r.Headings.empty());
            // Silence must raise no dialog; any text that does appear is printed in the failure
            // message.
            EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();
        }
    }
    // 119, the last asking number, has a start step, while 139 and 198 have none.
    EXPECT_TRUE(HasStartStep(119));
    EXPECT_FALSE(HasStartStep(139));
    EXPECT_FALSE(HasStartStep(198));
}

}  // namespace
}  // namespace velora::acquisition
