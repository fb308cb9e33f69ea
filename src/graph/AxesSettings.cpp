// The axes dialog's fields: filled from the frame, read back in the order the user is told
// about their faults. An untouched field keeps its stored double, so opening the dialog and
// pressing OK never moves the frame, however small its values are.

#include "graph/AxesSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/AxisLabels.h"
#include "core/MessageDialog.h"
#include "core/text/NumberRead.h"
#include "graph/LabelFormat.h"

namespace velora::graph {

namespace {

// Returns a reference, so the checks can write a field by its index. Any index not listed, YUnit
// included, maps to yunit.
double& FrameValue(core::AxisFrame& f, int field) {
    switch (field) {
        case XMin:
            return f.xmin;
        case XMax:
            return f.xmax;
        case XOrigin:
            return f.xorigin;
        case XUnit:
            return f.xunit;
        case YMin:
            return f.ymin;
        case YMax:
            return f.ymax;
        case YOrigin:
            return f.yorigin;
        default:
            return f.yunit;
    }
}

// The cast only reuses the switch; the value is returned by copy and never written.
double FrameValue(const core::AxisFrame& f, int field) {
    return FrameValue(const_cast<core::AxisFrame&>(f), field);  // reads only
}

// The min and max fields of a logarithmic axis hold log10 of the value shown. Origin and unit are
// never treated as logarithmic.
bool LogField(std::uint16_t transform, int field) {
    if (field == XMin || field == XMax)
        return core::LogXAxis(transform);
    if (field == YMin || field == YMax)
        return core::LogYAxis(transform);
    return false;
}

// The origin and unit of a logarithmic axis are shown disabled.
bool DisabledField(std::uint16_t transform, int field) {
    if (field == XOrigin || field == XUnit)
        return core::LogXAxis(transform);
    if (field == YOrigin || field == YUnit)
        return core::LogYAxis(transform);
    return false;
}

// Enough decimals to show two significant digits of small values.
int DecimalsFor(double v, int least) {
    // Zero and non-finite values get least decimals; others get 1 - DecimalExponent(v), clamped to
    // least..20.
    if (v == 0.0 || !std::isfinite(v))
        return least;
    return std::clamp(1 - DecimalExponent(v), least, 20);
}

// Builds a failing check that names the page and the field for the caret. Ok is set only on the
// success path. The kind defaults to information.
AxesCheck Stop(AxesPage page, int field, QString message = {}, int kind = core::KindInformation) {
    AxesCheck c;
    c.Page = page;
    c.Field = field;
    c.Message = std::move(message);
    c.Kind = kind;
    return c;
}

// The field as the dialog's rows and columns name it: "X minimum" .. "Y enhed".
QString FieldName(int field) {
    // The column comes from field % 4 and the axis from field < YMin, following the dialog's four
    // fields per axis.
    static constexpr const char16_t* kColumns[] = {u"minimum", u"maximum", u"origo", u"enhed"};
    return (field < YMin ? QStringLiteral("X ") : QStringLiteral("Y ")) +
           QString::fromUtf16(kColumns[field % 4]);
}

// A field that does not read as a number: the user is told which, not only shown the caret.
AxesCheck NotANumber(AxesPage page, int field, const QString& name) {
    return Stop(page, field, name + QStringLiteral(" skal være et tal!"));
}

// A value: unchanged text keeps the stored value, changed text is parsed.
std::optional<double> FieldValue(const QString& shown, const QString& typed, double stored) {
    // Text is compared, not value: an untouched field gives back the exact stored double instead
    // of a re-parse of its rounded text.
    if (typed == shown)
        return stored;
    return ParseUserNumber(typed);
}

}  // namespace

QString AlarmFieldText(double value, QChar decimal) {
    return FormatValue(DecimalsFor(value, 3), value, decimal);
}

std::optional<double> ParseUserNumber(const QString& text) {
    // Surrounding whitespace is trimmed, and a decimal comma is accepted.
    return core::text::ReadNumber(QStringView(text).trimmed(), core::text::DecimalComma::Accepted);
}

AxesFieldTexts FieldTexts(const AxesSettings& settings, QChar decimal) {
    AxesFieldTexts t;
    core::AxisFrame f = settings.Frame;
    // A span under 1 gets at least 4 decimals instead of 3.
    const int xLeast = std::fabs(f.xmax - f.xmin) >= 1 ? 3 : 4;
    const int yLeast = std::fabs(f.ymax - f.ymin) >= 1 ? 3 : 4;
    for (int field = 0; field < AxisFieldCount; ++field) {
        double v = FrameValue(f, field);
        // A logarithmic field is shown as 10 raised to its stored exponent.
        if (LogField(settings.AxisTransform, field))
            v = std::pow(10.0, v);
        const int least = field < YMin ? xLeast : yLeast;
        const auto i = static_cast<std::size_t>(field);
        t.Text[i] = FormatValue(DecimalsFor(v, least), v, decimal);
        t.Enabled[i] = !DisabledField(settings.AxisTransform, field);
    }
    return t;
}

AxesCheck CheckAxesFields(const AxesSettings& opened, const AxesFieldTexts& shown,
                          const std::array<QString, AxisFieldCount>& typed,
                          const AxesSettings& edited, const QString& ymaxAlarm,
                          const QString& yminAlarm, int labelDecimalsX, int labelDecimalsY,
                          QChar decimal) {
    // Starts from the edited settings, so anything not checked here is carried over.
    AxesSettings result = edited;
    const std::uint16_t transform = opened.AxisTransform;
    for (int axis = 0; axis < 2; ++axis) {
        const int base = axis == 0 ? XMin : YMin;
        for (int field = base; field < base + 4; ++field) {
            const auto i = static_cast<std::size_t>(field);
            const double stored = FrameValue(opened.Frame, field);
            const bool log = LogField(transform, field);
            // An unchanged logarithmic field keeps its exponent, avoiding the round trip
            // log10(pow(10, v)).
            if (log && typed[i] == shown.Text[i]) {
                FrameValue(result.Frame, field) = stored;
                continue;
            }
            const auto v = FieldValue(shown.Text[i], typed[i], stored);
            if (!v)
                return NotANumber(AxesPage::Akser, field, FieldName(field));
            if (log) {
                // !(v > 0) also rejects NaN.
                if (!(*v > 0)) {
                    return Stop(AxesPage::Akser, field,
                                FieldName(field) +
                                    QStringLiteral(" skal være større end 0 på en logaritmisk "
                                                   "akse!"));
                }
                FrameValue(result.Frame, field) = std::log10(*v);
            } else {
                FrameValue(result.Frame, field) = *v;
            }
        }
        const core::AxisFrame& f = result.Frame;
        // An axis without length has no scale: the graph could not be drawn.
        if ((axis == 0 ? f.xmax - f.xmin : f.ymax - f.ymin) == 0) {
            return Stop(AxesPage::Akser, axis == 0 ? XMax : YMax,
                        axis == 0 ? QStringLiteral("xmin og xmax må ikke være ens!")
                                  : QStringLiteral("ymin og ymax må ikke være ens!"));
        }
        // A log axis has no unit to check: its field is disabled and could not be mended.
        const bool logAxis = axis == 0 ? core::LogXAxis(transform) : core::LogYAxis(transform);
        const double range = axis == 0 ? std::fabs(f.xmax - f.xmin) : std::fabs(f.ymax - f.ymin);
        const double unit = axis == 0 ? f.xunit : f.yunit;
        // A unit under a hundredth of the range is refused, with a tenth of the range suggested.
        // Example: xmin 0, xmax 500 and xunit 2 give 5 > 2, so it is refused and 50 is suggested.
        if (!logAxis && range / 100 > unit) {
            const double suggestion = range / 10;
            const int decimals =
                DecimalsFor(suggestion, axis == 0 ? labelDecimalsX : labelDecimalsY);
            const QString text = (axis == 0 ? QStringLiteral("X-enhed for lille!\r\nVælg fx:")
                                            : QStringLiteral("Y-enhed for lille!\r\nVælg fx:")) +
                                 FixedText(suggestion, decimals, decimal);
            return Stop(AxesPage::Akser, axis == 0 ? XUnit : YUnit, text);
        }
    }
    // The order of min and max is checked only after both axes; field -1 names no single field.
    if (result.Frame.xmin > result.Frame.xmax || result.Frame.ymax < result.Frame.ymin) {
        return Stop(AxesPage::Akser, -1, QStringLiteral("xmin > xmax eller ymin > ymax !"));
    }

    // The alarm texts are rebuilt with AlarmFieldText, so a typed text equal to it keeps the
    // stored alarm value.
    const QString shownMax = AlarmFieldText(opened.Alarms.YmaxAlarm, decimal);
    const QString shownMin = AlarmFieldText(opened.Alarms.YminAlarm, decimal);
    const auto maxValue = FieldValue(shownMax, ymaxAlarm, opened.Alarms.YmaxAlarm);
    if (!maxValue)
        return NotANumber(AxesPage::Alarm, AlarmMaxField, QStringLiteral("Ymax-alarmen"));
    const auto minValue = FieldValue(shownMin, yminAlarm, opened.Alarms.YminAlarm);
    if (!minValue)
        return NotANumber(AxesPage::Alarm, AlarmMinField, QStringLiteral("Ymin-alarmen"));
    result.Alarms.YmaxAlarm = *maxValue;
    result.Alarms.YminAlarm = *minValue;
    // The two alarms are compared only when both are on, and the fault comes as a warning.
    if (result.Alarms.YmaxAlarmOn && result.Alarms.YminAlarmOn && *maxValue < *minValue) {
        return Stop(AxesPage::Alarm, -1, QStringLiteral("Ymin < Ymax er ikke opfyldt"),
                    core::KindWarning);
    }
    // Success carries the whole checked result, frame and alarms.
    AxesCheck ok;
    ok.Ok = true;
    ok.Result = result;
    return ok;
}

}  // namespace velora::graph
