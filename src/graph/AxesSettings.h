#pragma once
// What the axes dialog "Skalering af akser" shows and how its OK is checked: the eight frame
// fields, the names and title, the alarms and the held axes. The dialog only moves text between
// these functions and its widgets.

#include <QChar>
#include <QString>
#include <array>
#include <optional>

#include "core/GraphState.h"

namespace velora::graph {

// The eight number fields in the order OK checks them.
enum AxisField : int { XMin, XMax, XOrigin, XUnit, YMin, YMax, YOrigin, YUnit, AxisFieldCount };
// The alarm value fields, as AxesCheck::Field reports them.
inline constexpr int AlarmMaxField = AxisFieldCount;
inline constexpr int AlarmMinField = AxisFieldCount + 1;

// The copy of the settings the dialog edits.
struct AxesSettings {
    core::AxisFrame Frame;
    core::AlarmSettings Alarms;
    QString XName, YName, Title;
    std::uint8_t HoldAxes = 0;
    std::uint16_t AxisTransform = 0;  // log axes show 10^min and 10^max
};

struct AxesFieldTexts {
    std::array<QString, AxisFieldCount> Text;
    std::array<bool, AxisFieldCount> Enabled{};
};

// A number typed by the user: "," or "." as decimal point, blanks around it allowed.
std::optional<double> ParseUserNumber(const QString& text);

// The fields as the dialog opens: 3 decimals for a range of at least 1, else 4, and more where
// the value needs them to show two significant digits.
AxesFieldTexts FieldTexts(const AxesSettings& settings, QChar decimal);

// An alarm value field's text.
QString AlarmFieldText(double value, QChar decimal);

// Where OK stopped: the page to show, the field to focus (-1 none), and the message to show.
enum class AxesPage { Akser, Alarm };
struct AxesCheck {
    bool Ok = false;
    AxesPage Page = AxesPage::Akser;
    int Field = -1;
    QString Message;  // empty: no message (only the focus)
    int Kind = 2;     // message kind (KindInformation or KindWarning)
    AxesSettings Result;
};

// Checks the typed fields in order against what the dialog opened with. A field whose text is
// unchanged keeps its stored value exactly. The alarm values come as text too.
AxesCheck CheckAxesFields(const AxesSettings& opened, const AxesFieldTexts& shown,
                          const std::array<QString, AxisFieldCount>& typed,
                          const AxesSettings& edited, const QString& ymaxAlarm,
                          const QString& yminAlarm, int labelDecimalsX, int labelDecimalsY,
                          QChar decimal);

}  // namespace velora::graph
