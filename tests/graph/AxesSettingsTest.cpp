// The axes dialog's fields: an untouched OK keeps the frame exactly, the checks run in order and
// name the field to fix, and a log axis is never held up by its disabled unit field.

#include <gtest/gtest.h>

#include <cstring>

#include "core/AxisLabels.h"
#include "core/MessageDialog.h"
#include "graph/AxesSettings.h"

namespace velora::graph {
namespace {

// Opens settings as the dialog would: only the frame and the transform bits are set, and
// everything else keeps its defaults.
AxesSettings Opened(core::AxisFrame frame, std::uint16_t transform = 0) {
    AxesSettings s;
    s.Frame = frame;
    s.AxisTransform = transform;
    return s;
}

// Runs the check the way the dialog's OK does. The shown texts come from the opened settings with
// a comma separator, and the typed texts replace them. A null ymax or ymin stands for the text the
// opened alarm would show, while an empty QString is passed on as an empty field.
AxesCheck Check(const AxesSettings& opened, const std::array<QString, AxisFieldCount>& typed,
                const QString& ymax = {}, const QString& ymin = {}) {
    const AxesFieldTexts shown = FieldTexts(opened, u',');
    return CheckAxesFields(opened, shown, typed, opened,
                           ymax.isNull() ? AlarmFieldText(opened.Alarms.YmaxAlarm, u',') : ymax,
                           ymin.isNull() ? AlarmFieldText(opened.Alarms.YminAlarm, u',') : ymin, 2,
                           2, u',');
}

TEST(AxesSettings, AnUnchangedOkKeepsTheFrameBitForBit) {
    // Thirds, sevenths, nanoscale values, and log frames held as exponents (-5 for 1e-5): printing
    // and re-reading the untouched texts must give back the same bits, so an OK without edits
    // cannot drift the frame.
    const AxesSettings cases[] = {
        Opened({0, 0.00004, 0.00001, 0.00001, -1, 10, 0, 1}),
        Opened({-1.0 / 3, 10.0 / 3, 0, 1.0 / 7, 1e-9, 5e-9, 2e-9, 1e-9}),
        Opened({-5, 0, 0, 1, -1, 10, 0, 1}, core::TransformLogX),  // log x from 1e-5 to 1
        Opened({-5, 0, 0, 1, 0.5, 3, 0, 1}, core::TransformLogX | core::TransformLogY),
    };
    for (const AxesSettings& opened : cases) {
        const AxesFieldTexts shown = FieldTexts(opened, u',');
        const AxesCheck c = Check(opened, shown.Text);
        ASSERT_TRUE(c.Ok) << c.Message.toStdString() << " field " << c.Field;
        // The frames are compared as bytes, so even 0 against -0 would count as a change.
        EXPECT_EQ(std::memcmp(&c.Result.Frame, &opened.Frame, sizeof(core::AxisFrame)), 0);
    }
}

TEST(AxesSettings, SmallValuesAreShownWithTheirDigits) {
    // A span of 0.00004 shows six decimals while 10 shows three; on the log x axis the stored
    // exponent -5 shows as 0,000010, and only that axis has its origin and unit fields disabled.
    const AxesFieldTexts t = FieldTexts(Opened({0, 0.00004, 0.00001, 0.00001, -1, 10, 0, 1}), u',');
    EXPECT_EQ(t.Text[XMax], QStringLiteral("0,000040"));
    EXPECT_EQ(t.Text[YMax], QStringLiteral("10,000"));
    const AxesFieldTexts log =
        FieldTexts(Opened({-5, 0, 0, 1, -1, 10, 0, 1}, core::TransformLogX), u',');
    EXPECT_EQ(log.Text[XMin], QStringLiteral("0,000010"));
    EXPECT_FALSE(log.Enabled[XOrigin]);
    EXPECT_FALSE(log.Enabled[XUnit]);
    EXPECT_TRUE(log.Enabled[YUnit]);
}

TEST(AxesSettings, TypedValuesAcceptACommaAndLogFieldsTakeTheLogarithm) {
    const AxesSettings opened = Opened({0, 10, 0, 1, 0, 10, 0, 1}, core::TransformLogY);
    std::array<QString, AxisFieldCount> typed = FieldTexts(opened, u',').Text;
    // Spaces around the value are accepted. On the log y axis, 0,01 and 1e3 are stored as their
    // base-10 logarithms, -2 and 3, while x stays linear at 12.5.
    typed[XMax] = QStringLiteral(" 12,5 ");
    typed[YMin] = QStringLiteral("0,01");
    typed[YMax] = QStringLiteral("1e3");
    const AxesCheck c = Check(opened, typed);
    ASSERT_TRUE(c.Ok);
    EXPECT_DOUBLE_EQ(c.Result.Frame.xmax, 12.5);
    EXPECT_DOUBLE_EQ(c.Result.Frame.ymin, -2);
    EXPECT_DOUBLE_EQ(c.Result.Frame.ymax, 3);
}

TEST(AxesSettings, TheFirstFaultInOrderStopsOk) {
    // A log y axis whose (disabled) unit would be far too small on a linear axis.
    const AxesSettings opened = Opened({0, 10, 0, 1, 0, 1, 0, 0.001}, core::TransformLogY);
    // The unedited baseline must pass, so each failure below comes from its own edits alone.
    EXPECT_TRUE(Check(opened, FieldTexts(opened, u',').Text).Ok);
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> edits;
        AxesPage page;
        int field;
        const char* message;
    };
    // Each case breaks one or two fields, and only the earlier field in check order is reported:
    // the x fields before the y fields, and the x unit's own value and size before any y field. An
    // x unit of 0,01 on a 0 to 10 span is refused with a suggested value, and crossed limits name
    // no field (-1).
    const Case cases[] = {
        {"bad x min before bad y max",
         {{XMin, "abc"}, {YMax, "x"}},
         AxesPage::Akser,
         XMin,
         "X minimum skal være et tal!"},
        {"empty y origin", {{YOrigin, ""}}, AxesPage::Akser, YOrigin, "Y origo skal være et tal!"},
        {"bad x unit before the y fields",
         {{XUnit, "1,2,3"}, {YMin, "-"}},
         AxesPage::Akser,
         XUnit,
         "X enhed skal være et tal!"},
        {"x unit too small before a bad y field",
         {{XUnit, "0,01"}, {YMin, "q"}},
         AxesPage::Akser,
         XUnit,
         "X-enhed for lille!\r\nVælg fx:1,00"},
        {"log y minimum not positive",
         {{YMin, "0"}},
         AxesPage::Akser,
         YMin,
         "Y minimum skal være større end 0 på en logaritmisk akse!"},
        {"limits crossed", {{XMin, "20"}}, AxesPage::Akser, -1, "xmin > xmax eller ymin > ymax !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<QString, AxisFieldCount> typed = FieldTexts(opened, u',').Text;
        for (const auto& [field, text] : c.edits)
            typed[static_cast<std::size_t>(field)] = QString::fromUtf8(text);
        const AxesCheck r = Check(opened, typed);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Page, c.page);
        EXPECT_EQ(r.Field, c.field);
        EXPECT_EQ(r.Message, QString::fromUtf8(c.message));
    }
}

// The alarm texts are checked only after the axes pass, and any refusal points at the Alarm page.
TEST(AxesSettings, AlarmsAreCheckedLast) {
    AxesSettings opened = Opened({0, 10, 0, 1, 0, 10, 0, 1});
    opened.Alarms.YmaxAlarmOn = 1;
    opened.Alarms.YminAlarmOn = 1;
    const auto typed = FieldTexts(opened, u',').Text;
    const AxesCheck bad = Check(opened, typed, QStringLiteral("x"));
    EXPECT_EQ(bad.Page, AxesPage::Alarm);
    EXPECT_EQ(bad.Field, AlarmMaxField);
    EXPECT_EQ(bad.Message, QStringLiteral("Ymax-alarmen skal være et tal!"));
    // A ymax alarm of 2 below a ymin alarm of 5 is refused as a warning; 8 and 2,5 pass, with the
    // comma read as the decimal separator.
    const AxesCheck crossed = Check(opened, typed, QStringLiteral("2"), QStringLiteral("5"));
    EXPECT_EQ(crossed.Page, AxesPage::Alarm);
    EXPECT_EQ(crossed.Message, QStringLiteral("Ymin < Ymax er ikke opfyldt"));
    EXPECT_EQ(crossed.Kind, core::KindWarning);
    const AxesCheck ok = Check(opened, typed, QStringLiteral("8"), QStringLiteral("2,5"));
    ASSERT_TRUE(ok.Ok);
    EXPECT_DOUBLE_EQ(ok.Result.Alarms.YminAlarm, 2.5);
}

}  // namespace
}  // namespace velora::graph
