// Checks and table side of the column operations; the arithmetic is in ColumnMath.

#include "table/ColumnOperations.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/ModeTable.h"
#include "core/text/SharedDataFiles.h"
#include "expr/ModelText.h"
#include "files/TextFile.h"
#include "table/CellText.h"
#include "table/ColumnMath.h"
#include "table/TableCommands.h"

namespace velora::table {

namespace {

using core::TableColumns;

// Smallest accepted step between consecutive time values; a step at or below it, including NaN, is
// refused.
constexpr double kSmallestRisingStep = 1e-7;

// Builds a failed check carrying the message and the control that should get focus; the other
// fields keep their defaults.
OperationCheck Refuse(const char16_t* message, OperationControl focus) {
    OperationCheck c;
    c.Ok = false;
    c.Message = QString::fromUtf16(message);
    c.Focus = focus;
    return c;
}

// Column 0 is never accepted, and the upper bound is the lower of the table's column count and the
// grid limit.
bool IsColumn(const TableColumns& t, int c) {
    return c >= 1 && c < std::min(t.ColCount, core::TableGridColumnLimit);
}

// Copies rows first..last inclusive; the rows must already have been checked to exist.
std::vector<double> Range(const TableColumns& t, int column, int first, int last) {
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(last - first + 1));
    for (int r = first; r <= last; ++r)
        v.push_back(t.ColumnValues[column][r]);
    return v;
}

// Fourier needs LastRow − FirstRow of at least FourierMinimumSpan and a constant step. The first
// step d is the reference: with d = 0.01, each step must lie within 0.00001 of it.
OperationCheck CheckFourier(const TableColumns& t, const OperationRequest& r) {
    if (t.ColumnIsText[r.TimeColumn])
        return Refuse(u"tidsaksen skal indeholde data", OperationControl::TimeColumn);
    if (r.TimeColumn == r.InputColumn)
        return Refuse(u"Sammenfald af søjler!", OperationControl::InputColumn);
    if (r.LastRow - r.FirstRow < FourierMinimumSpan)
        return Refuse(u"For få rækker, (mindst 128)", OperationControl::LastRow);
    const auto& x = t.ColumnValues[r.TimeColumn];
    const double d = x[r.FirstRow + 1] - x[r.FirstRow];
    for (int row = r.FirstRow + 1; row <= r.LastRow; ++row) {
        // The negated comparison also refuses NaN. A zero or negative d makes d/1000 ≤ 0, which no
        // absolute value is below, so such a time axis is refused here too.
        if (!(std::abs(x[row] - x[row - 1] - d) < d / 1000)) {
            OperationCheck c = Refuse(u"Tidsinterval ikke konstant ", OperationControl::TimeColumn);
            // The row where the step first breaks is appended, right-justified to three
            // characters.
            c.Message += core::IntegerText(row).rightJustified(3);
            return c;
        }
    }
    // The checked step is returned as FourierInterval for ShowColumnSpectrum.
    OperationCheck ok;
    ok.FourierInterval = d;
    return ok;
}

OperationCheck CheckAgainstTime(const TableColumns& t, const OperationRequest& r, QChar decimal) {
    if (t.ColumnIsText[r.TimeColumn])
        return Refuse(u"tidsaksen skal indeholde data", OperationControl::TimeColumn);
    const auto& x = t.ColumnValues[r.TimeColumn];
    double smallest = std::numeric_limits<double>::infinity();
    // The minimum is taken over every step in the range; for a range of a single row it stays
    // infinity.
    for (int row = r.FirstRow + 1; row <= r.LastRow; ++row)
        smallest = std::min(smallest, x[row] - x[row - 1]);
    // Not "<=": a NaN step must not pass either.
    if (!(smallest > kSmallestRisingStep)) {
        OperationCheck c =
            Refuse(u"tidsakse skal indeholde voksende data", OperationControl::TimeColumn);
        // The offending smallest step goes to the memo as round-trip clipboard text.
        c.MemoLine = ClipboardNumberText(smallest, decimal);
        return c;
    }
    if (r.OutputColumn == r.TimeColumn || r.OutputColumn == r.InputColumn)
        return Refuse(u"Sammenfald af søjler!", OperationControl::OutputColumn);
    if (r.InputColumn == r.TimeColumn)
        return Refuse(u"Sammenfald af søjler!", OperationControl::InputColumn);
    return {};
}

}  // namespace

OperationCheck CheckColumnOperation(const TableColumns& t, const OperationRequest& r,
                                    QChar decimal) {
    // Rows are capped at the data capacity, and LastRow must be at least FirstRow + 3, so the
    // range spans at least four rows.
    const int rows = std::min(t.DataRows(), core::TableDataRowCapacity);
    if (r.FirstRow < 1)
        return Refuse(u"Afmærk mindst 3 rækker", OperationControl::FirstRow);
    if (r.LastRow > rows || r.LastRow < r.FirstRow + 3)
        return Refuse(u"Afmærk mindst 3 rækker", OperationControl::LastRow);
    // The lists offer only the table's columns; anything else is refused before it is read.
    const bool timeUsed = r.Operation != ColumnOperation::SensorConversion;
    const bool outputUsed = r.Operation != ColumnOperation::Fourier;
    if (timeUsed && !IsColumn(t, r.TimeColumn))
        return Refuse(u"tidsaksen skal indeholde data", OperationControl::TimeColumn);
    if (!IsColumn(t, r.InputColumn))
        return Refuse(u"f(t) kan ikke være en tekstsøjle", OperationControl::InputColumn);
    if (outputUsed && !IsColumn(t, r.OutputColumn))
        return Refuse(u"Sammenfald af søjler!", OperationControl::OutputColumn);
    // Sensor conversion leaves this default-constructed check, which RunColumnOperation then
    // treats as passed.
    OperationCheck check;
    switch (r.Operation) {
        case ColumnOperation::SensorConversion:
            if (r.InputColumn == r.OutputColumn)
                return Refuse(u"Sammenfald af søjler!", OperationControl::OutputColumn);
            break;
        case ColumnOperation::Fourier:
            check = CheckFourier(t, r);
            break;
        default:
            check = CheckAgainstTime(t, r, decimal);
            break;
    }
    if (!check.Ok)
        return check;
    // The text-column test on the input comes after the operation-specific checks, so their
    // messages and focus take precedence.
    if (t.ColumnIsText[r.InputColumn])
        return Refuse(u"f(t) kan ikke være en tekstsøjle", OperationControl::InputColumn);
    return check;
}

// With factor text "-2" and offset text "3", the text after the column letter is "*(-2)+3". A
// negative offset brings its own minus sign, so "-3" gives "*(-2)-3".
QString SensorFormula(int inputColumn, double factor, double offset) {
    const QString f = expr::ExactNumberText(factor);
    const QString o = expr::ExactNumberText(offset);
    QString text = ColumnLetter(inputColumn) + QLatin1Char('*');
    text += f.startsWith(u'-') ? QLatin1Char('(') + f + QLatin1Char(')') : f;
    if (!o.startsWith(u'-'))
        text += QLatin1Char('+');
    return text + o;
}

// Results are written back from FirstRow onward; Fourier returns before any write. Sensor
// conversion also puts the Y name into row 1 of the output column and stores the formula.
void ApplyColumnOperation(TableColumns& t, const OperationRequest& r) {
    const std::vector<double> x = Range(t, r.TimeColumn, r.FirstRow, r.LastRow);
    const std::vector<double> y = Range(t, r.InputColumn, r.FirstRow, r.LastRow);
    std::vector<double> out;
    switch (r.Operation) {
        case ColumnOperation::Differentiation:
            out = Differentiate(x, y, r.Level);
            break;
        case ColumnOperation::Integration:
            out = Integrate(x, y);
            break;
        case ColumnOperation::Smoothing:
            out = Smooth(x, y, r.Level);
            break;
        case ColumnOperation::SensorConversion:
            out = Convert(y, r.Sensor.Factor, r.Sensor.Offset);
            t.Cells[r.OutputColumn][1] = r.Sensor.YName;
            t.ColumnFormula[r.OutputColumn] =
                SensorFormula(r.InputColumn, r.Sensor.Factor, r.Sensor.Offset);
            break;
        case ColumnOperation::Fourier:
            return;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        t.ColumnValues[r.OutputColumn][r.FirstRow + static_cast<int>(i)] = out[i];
    // The output column is marked numeric after it is filled.
    t.ColumnIsText[r.OutputColumn] = 0;
}

// Samples go into the store 1-based, and PointCount is set before ShowSpectrum so the spectrum
// sees the new length.
bool ShowColumnSpectrum(core::AppState& state, const OperationRequest& r, double interval) {
    auto& store = state.Store;
    const auto& t = state.TableData;
    const std::vector<std::int16_t> samples =
        FourierSamples(Range(t, r.InputColumn, r.FirstRow, r.LastRow));
    const auto length = static_cast<std::int32_t>(samples.size());
    state.SoundView.FourierBlockSize = length;
    store.SoundBlockSize = length;
    // Index 0 is never a sample: the block is 1..L, and "Lyddata" shows no stale sample after it.
    for (std::int32_t k = 1; k <= length; ++k)
        store.SoundSamples[k] = samples[static_cast<std::size_t>(k - 1)];
    store.SoundBlockStart = 1;
    store.SoundCount = length;
    store.SoundInterval = interval;
    const std::uint32_t before = store.PointCount;
    store.PointCount = static_cast<std::uint32_t>(length);
    if (state.Sound().ShowSpectrum(1, length)) {
        core::EnterMode(state, core::ModeSound);
        return true;
    }
    // Without a spectrum the graph's points are still those it shows.
    store.PointCount = before;
    core::MessageDialog(state, QStringLiteral("Fourierspektrum kan ikke vises endnu"),
                        core::KindInformation, core::BtnOK);
    return false;
}

// Returns nullopt when the list file is not found or cannot be read; otherwise returns whatever
// ParseSensorList makes of the bytes.
std::optional<std::vector<acquisition::Sensor>> ReadSensorList(const core::AppState& state) {
    const QString path = core::text::FindListFile(
        state.Config.StartFolder, QString::fromLatin1(acquisition::SensorListFileName));
    if (path.isEmpty())
        return std::nullopt;
    const files::TextFileRead read = files::ReadTextFile(path);
    if (read.ErrorCode != 0)
        return std::nullopt;
    return acquisition::ParseSensorList(read.Bytes);
}

OperationControl RunColumnOperation(core::AppState& state, const OperationRequest& r) {
    auto& t = state.TableData;
    const OperationCheck check = CheckColumnOperation(t, r, state.Config.DecimalSeparator);
    if (!check.Ok) {
        // A refusal appends its memo line, if any, before the message box, then returns the
        // control that should take focus.
        if (!check.MemoLine.isEmpty())
            state.Memo().Append(check.MemoLine);
        core::MessageDialog(state, check.Message, core::KindInformation, core::BtnOK);
        return check.Focus;
    }
    // The choices are stored only after the check passes, with the level clamped to
    // 1..MaxSmoothingLevel.
    auto& c = t.Choices;
    c.TimeColumn = r.TimeColumn;
    c.InputColumn = r.InputColumn;
    c.OutputColumn = r.OutputColumn;
    c.FirstRow = r.FirstRow;
    c.LastRow = r.LastRow;
    c.SmoothingLevel = std::clamp(r.Level, 1, MaxSmoothingLevel);
    if (r.Operation == ColumnOperation::Fourier) {
        // The spectrum result is ignored; None is returned whether or not it could be shown.
        ShowColumnSpectrum(state, r, check.FourierInterval);
    } else {
        ApplyColumnOperation(t, r);
        RefreshTable(state);
    }
    return OperationControl::None;
}

}  // namespace velora::table
