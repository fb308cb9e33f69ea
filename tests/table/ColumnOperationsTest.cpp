// The column operations: the arithmetic of each, the dialog's checks in their order with the
// control that gets the focus, the sensor formulas of the shipped list, and the Fourier samples
// handed to the sound view.

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <vector>

#include "acquisition/SensorList.h"
#include "core/AppState.h"
#include "core/FormulaLines.h"
#include "core/text/SharedDataFiles.h"
#include "expr/Evaluator.h"
#include "support/StateFixture.h"
#include "table/ColumnMath.h"
#include "table/ColumnOperations.h"
#include "table/TableCommands.h"

namespace velora::table {
namespace {

using Values = std::vector<double>;

// Each case runs one column function on given x and y columns and compares every result to within
// 1e-12.
TEST(ColumnMath, OperationsOnSmallColumns) {
    struct Case {
        const char* name;
        std::vector<double> (*run)(const Values&, const Values&);
        Values x, y, expected;
    };
    // Worked: the integral of a constant 2 over steps of 1 adds 2 per row from 0. Smoothing a
    // straight line with uneven steps must leave it as it is. Conversion computes y * 4 - 10, so
    // 0, 2.5 and 5 give -10, 0 and 10.
    const Case cases[] = {
        // t²: central 2, 4, 6; one-sided 1 and 7 corrected to 0 and 8.
        {"derivative of t^2",
         [](const Values& x, const Values& y) { return Differentiate(x, y, 1); },
         {0, 1, 2, 3, 4},
         {0, 1, 4, 9, 16},
         {0, 2, 4, 6, 8}},
        // Level 3 averages in central differences of span 2 and 3, which are exact for t².
        {"derivative level 3",
         [](const Values& x, const Values& y) { return Differentiate(x, y, 3); },
         {0, 1, 2, 3, 4, 5, 6},
         {0, 1, 4, 9, 16, 25, 36},
         {0, 2, 4, 6, 8, 10, 12}},
        {"integral of 2",
         [](const Values& x, const Values& y) { return Integrate(x, y); },
         {0, 1, 2, 3, 4},
         {2, 2, 2, 2, 2},
         {0, 2, 4, 6, 8}},
        {"smoothing a line",
         [](const Values& x, const Values& y) { return Smooth(x, y, 4); },
         {0, 1, 3, 4, 6, 7, 9, 10, 12},
         {1, 3, 7, 9, 13, 15, 19, 21, 25},
         {1, 3, 7, 9, 13, 15, 19, 21, 25}},
        {"conversion",
         [](const Values&, const Values& y) { return Convert(y, 4, -10); },
         {},
         {0, 2.5, 5},
         {-10, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Values got = c.run(c.x, c.y);
        // The size is asserted first so the loop below never indexes past the result.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-12) << i;
    }
}

// The samples are centred on the middle of the range and scaled so that its ends reach ±32000. For
// 10..14 the middle is 12, so 11 gives -16000. A constant column gives zeros and no division by a
// zero span.
TEST(ColumnMath, FourierSamplesLoseTheMiddleAndSpan32000) {
    const std::vector<std::int16_t> s = FourierSamples(Values{10, 12, 14, 11});
    EXPECT_EQ(s, (std::vector<std::int16_t>{-32000, 0, 32000, -16000}));
    EXPECT_EQ(FourierSamples(Values{3, 3, 3}), (std::vector<std::int16_t>{0, 0, 0}));
}

// Each test starts from a reset five-column table in the fixture's state, so the commands under
// test see the recording dialog, memo and hooks.
class ColumnOperationsTest : public test::StateFixture {
  protected:
    ColumnOperationsTest() {
        ResetTable(t, false);
        t.ColCount = 5;
    }
    // n rows: A = time (step 0.5 from 0), B = 3 A + 1.
    void Fill(int n) {
        for (int r = 1; r <= n; ++r) {
            t.ColumnValues[1][r] = 0.5 * (r - 1);
            t.ColumnValues[2][r] = 3 * t.ColumnValues[1][r] + 1;
        }
        // n data rows make a RowCount of n + 2, the same count the other fixtures use.
        t.RowCount = n + 2;
    }
    // Only the operation and the row range are set. The tests that keep the remaining fields read
    // column A as time and B as input, and write to C.
    OperationRequest Request(ColumnOperation op, int first, int last) const {
        OperationRequest r;
        r.Operation = op;
        r.FirstRow = first;
        r.LastRow = last;
        return r;
    }

    // A reference into the state, so edits here are what RunColumnOperation sees.
    core::TableColumns& t = state.TableData;
};

// Each case breaks one rule of an otherwise valid 200-row table. The check must fail with that
// rule's message and the control the dialog should focus.
TEST_F(ColumnOperationsTest, ChecksRunInOrderAndNameTheControlToCorrect) {
    using Op = ColumnOperation;
    using Ctl = OperationControl;
    struct Case {
        const char* name;
        Op op;
        int first, last, time, input, output;
        void (*setUp)(core::TableColumns&);
        const char16_t* message;
        Ctl focus;
    };
    // Leaves the table as Fill made it, so only the range or the columns are at fault.
    const auto none = [](core::TableColumns&) {};
    // Exactly 3 rows, and exactly 128 for Fourier, are still refused. Adding 0.01 at row 57 makes
    // the steps on both sides of it uneven, and the message names row 57.
    const Case cases[] = {
        {"three rows", Op::Differentiation, 1, 3, 1, 2, 3, none, u"Afmærk mindst 3 rækker",
         Ctl::LastRow},
        {"sensor on itself", Op::SensorConversion, 1, 10, 1, 2, 2, none, u"Sammenfald af søjler!",
         Ctl::OutputColumn},
        {"output is time", Op::Integration, 1, 10, 1, 2, 1, none, u"Sammenfald af søjler!",
         Ctl::OutputColumn},
        {"input is time", Op::Smoothing, 1, 10, 1, 1, 3, none, u"Sammenfald af søjler!",
         Ctl::InputColumn},
        {"text time", Op::Differentiation, 1, 10, 1, 2, 3,
         [](core::TableColumns& cols) { cols.ColumnIsText[1] = 1; },
         u"tidsaksen skal indeholde data", Ctl::TimeColumn},
        {"falling time", Op::Differentiation, 1, 10, 1, 2, 3,
         [](core::TableColumns& cols) { cols.ColumnValues[1][6] = 1.0; },
         u"tidsakse skal indeholde voksende data", Ctl::TimeColumn},
        {"text input", Op::Integration, 1, 10, 1, 2, 3,
         [](core::TableColumns& cols) { cols.ColumnIsText[2] = 1; },
         u"f(t) kan ikke være en tekstsøjle", Ctl::InputColumn},
        {"fourier text time", Op::Fourier, 1, 200, 1, 2, 3,
         [](core::TableColumns& cols) { cols.ColumnIsText[1] = 1; },
         u"tidsaksen skal indeholde data", Ctl::TimeColumn},
        {"fourier 128 rows", Op::Fourier, 1, 128, 1, 2, 3, none, u"For få rækker, (mindst 128)",
         Ctl::LastRow},
        {"fourier irregular step", Op::Fourier, 1, 200, 1, 2, 3,
         [](core::TableColumns& cols) { cols.ColumnValues[1][57] += 0.01; },
         u"Tidsinterval ikke konstant  57", Ctl::TimeColumn},
        {"fourier on time", Op::Fourier, 1, 200, 1, 1, 3, none, u"Sammenfald af søjler!",
         Ctl::InputColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset and refilled per case, so one case's setUp cannot leak into the next.
        ResetTable(t, false);
        t.ColCount = 5;
        Fill(200);
        c.setUp(t);
        OperationRequest r = Request(c.op, c.first, c.last);
        r.TimeColumn = c.time;
        r.InputColumn = c.input;
        r.OutputColumn = c.output;
        // CheckColumnOperation works on the table alone, with ',' as the decimal; no dialog or
        // memo is involved.
        const OperationCheck check = CheckColumnOperation(t, r, u',');
        EXPECT_FALSE(check.Ok);
        EXPECT_EQ(check.Message, QString::fromUtf16(c.message));
        EXPECT_EQ(check.Focus, c.focus);
    }
}

TEST_F(ColumnOperationsTest, FallingTimeWritesTheSmallestStepToTheMemo) {
    // Time runs 0, 0.5 … 4.5, so the steps are 0.5 until row 6 drops from 2.0 to 1.0. That step of
    // -1 is the smallest, and it goes to the memo.
    Fill(10);
    t.ColumnValues[1][6] = 1.0;  // 2.5 before: a step of -1 at row 6
    const OperationRequest r = Request(ColumnOperation::Differentiation, 1, 10);
    // On failure the run returns the control to focus and shows the message through the dialog.
    EXPECT_EQ(RunColumnOperation(state, r), OperationControl::TimeColumn);
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("-1")});
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("tidsakse skal indeholde voksende data")});
}

// Integrates B = 3A + 1 over rows 2..6 into the text column C.
TEST_F(ColumnOperationsTest, OperationWritesItsRowsAndMakesTheOutputNumeric) {
    Fill(6);
    t.ColumnIsText[3] = 1;
    t.ColumnValues[3][1] = 77;  // outside the range: stays
    OperationRequest r = Request(ColumnOperation::Integration, 2, 6);
    ASSERT_EQ(RunColumnOperation(state, r), OperationControl::None);
    EXPECT_EQ(t.ColumnIsText[3], 0);
    EXPECT_EQ(t.ColumnValues[3][1], 77);
    // The integral starts at 0 on the first row of the range.
    EXPECT_EQ(t.ColumnValues[3][2], 0);
    // The integral of 3t + 1 from 0.5 to 2.5.
    EXPECT_NEAR(t.ColumnValues[3][6], 1.5 * (2.5 * 2.5 - 0.25) + 2.0, 1e-12);
    // The chosen range is remembered in the table's choices.
    EXPECT_EQ(t.Choices.FirstRow, 2);
    EXPECT_EQ(t.Choices.LastRow, 6);
}

// Arguments are the column number, the factor and the offset. A negative factor is put in
// parentheses, the offset keeps its sign, and '.' is the decimal.
TEST(SensorFormula, SignsAndParentheses) {
    EXPECT_EQ(SensorFormula(2, 4, -10), QStringLiteral("B*4-10"));
    EXPECT_EQ(SensorFormula(2, -2, 0.5), QStringLiteral("B*(-2)+0.5"));
    EXPECT_EQ(SensorFormula(3, 1, 0), QStringLiteral("C*1+0"));
    EXPECT_EQ(SensorFormula(1, 0.1, -0.25), QStringLiteral("A*0.1-0.25"));
}

// Every sensor of the shipped list: the conversion names the column after the sensor's y text,
// and its formula, evaluated again, gives what the conversion wrote.
TEST_F(ColumnOperationsTest, ShippedSensorsLeaveFormulasThatComputeTheSameValues) {
    QFile file(core::text::FindShippedFile(QStringLiteral("vernier.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // ASSERT_FALSE below guards against a file that parses to nothing, which would make the loop
    // test nothing.
    const std::vector<acquisition::Sensor> sensors = acquisition::ParseSensorList(file.readAll());
    ASSERT_FALSE(sensors.empty());
    // A line whose factor and offset cannot be read converts with 1 and 0, and says so.
    std::vector<acquisition::Sensor> all = sensors;
    all.push_back(acquisition::ParseSensorList("Uden tal\"x/y\"\"\r\n").front());
    const Values inputs = {-3.5, 0, 0.1, 1, 2.25};
    for (const acquisition::Sensor& s : all) {
        SCOPED_TRACE(s.Label.toStdString());
        // Each sensor converts a fresh table with the inputs in B rows 1..5 into column D.
        ResetTable(t, false);
        t.ColCount = 5;
        for (std::size_t i = 0; i < inputs.size(); ++i)
            t.ColumnValues[2][static_cast<int>(i) + 1] = inputs[i];
        t.RowCount = static_cast<int>(inputs.size()) + 2;
        OperationRequest r = Request(ColumnOperation::SensorConversion, 1, 5);
        r.InputColumn = 2;
        r.OutputColumn = 4;
        r.Sensor = s;
        ASSERT_EQ(RunColumnOperation(state, r), OperationControl::None);
        // Row 1 of Cells holds the column's name, which must be the sensor's y text.
        EXPECT_EQ(t.Cells[4][1], s.YName);
        // The formula written into D is evaluated again through the evaluator, with B's value for
        // each row put in the lines' column values.
        core::FormulaLines lines;
        lines.Line[core::ColumnFormulaLine].Text = t.ColumnFormula[4];
        for (int row = 1; row <= 5; ++row) {
            lines.ColumnValues[2] = t.ColumnValues[2][row];
            const expr::EvalResult v = expr::Evaluate(lines, core::ColumnFormulaLine, 0);
            ASSERT_TRUE(v.Ok()) << t.ColumnFormula[4].toStdString();
            EXPECT_DOUBLE_EQ(v.Value, t.ColumnValues[4][row]);
            // The value must also match input · factor + offset directly, so a wrong formula and a
            // wrong write cannot cancel out.
            EXPECT_DOUBLE_EQ(t.ColumnValues[4][row], t.ColumnValues[2][row] * s.Factor + s.Offset);
        }
    }
}

// B becomes 5 + 2 sin(0.3 r) so the samples swing around a middle that must be removed. Rows
// 11..150 give 140 samples.
TEST_F(ColumnOperationsTest, FourierHandsTheScaledSamplesToTheSoundView) {
    Fill(200);
    for (int r = 1; r <= 200; ++r)
        t.ColumnValues[2][r] = 5 + 2 * std::sin(0.3 * r);
    const OperationRequest r = Request(ColumnOperation::Fourier, 11, 150);
    ASSERT_EQ(RunColumnOperation(state, r), OperationControl::None);
    // Exactly one ShowSpectrum hook call, with its arguments logged as 1 and 140.
    EXPECT_EQ(hooks.Log.filter(QStringLiteral("ShowSpectrum")),
              QStringList{QStringLiteral("ShowSpectrum 1 140")});
    const auto& s = state.Store;
    EXPECT_EQ(s.SoundCount, 140);
    EXPECT_EQ(state.SoundView.FourierBlockSize, 140);
    EXPECT_EQ(s.SoundBlockStart, 1);
    // The sound interval is the time step that Fill wrote.
    EXPECT_DOUBLE_EQ(s.SoundInterval, 0.5);
    std::int16_t lo = 0;
    std::int16_t hi = 0;
    double sum = 0;
    for (int k = 1; k <= 140; ++k) {
        lo = std::min(lo, s.SoundSamples[k]);
        hi = std::max(hi, s.SoundSamples[k]);
        sum += s.SoundSamples[k];
    }
    EXPECT_EQ(lo, -32000);
    EXPECT_EQ(hi, 32000);
    EXPECT_LT(std::abs(sum / 140), 2000.0);  // the middle is gone
    // After a spectrum is shown, the panel switches to sound mode.
    EXPECT_EQ(state.Shell.PanelMode, core::ModeSound);
}

// With the hook's answer false, the command still ends without a control to focus. It shows a
// message, leaves the point count and the panel as they were.
TEST_F(ColumnOperationsTest, FourierWithoutASoundViewSaysSoAndKeepsTheGraph) {
    Fill(200);
    state.Store.PointCount = 7;
    hooks.SpectrumAnswer = false;
    const OperationRequest r = Request(ColumnOperation::Fourier, 1, 200);
    ASSERT_EQ(RunColumnOperation(state, r), OperationControl::None);
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Fourierspektrum kan ikke vises endnu")});
    EXPECT_EQ(state.Store.PointCount, 7u);
    EXPECT_NE(state.Shell.PanelMode, core::ModeSound);
}

}  // namespace
}  // namespace velora::table
