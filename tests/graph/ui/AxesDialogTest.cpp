// The axes dialog on screen: an untouched OK keeps the frame bit for bit, the faulty field gets
// the focus and a message in the order OK checks them, a dropped colour sets an alarm colour, and
// the command applies only on OK.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstring>

#include "core/AxisLabels.h"
#include "graph/ui/AxesDialog.h"
#include "support/StateFixture.h"

namespace velora::graph::ui {
namespace {

// Needs only StateFixture: `dialog` collects the message texts shown, `hooks` the commands run.
class AxesDialogTest : public test::StateFixture {};

TEST_F(AxesDialogTest, AnUntouchedOkKeepsTheFrameBitForBit) {
    // The frame holds values with no short decimal form (-1/3, 7/3) and tiny steps; an OK without
    // edits must hand back exactly these doubles, which memcmp compares over all sizeof(AxisFrame)
    // bytes.
    state.Graphics.Frame = core::AxisFrame{0, 0.00004, 0.00001, 0.00001, -1.0 / 3, 7.0 / 3, 0, 0.1};
    state.Store.AxisTransform = core::TransformLogY;  // ... and a log y axis from 10^(-1/3)
    AxesDialog form(state);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Skalering af akser"));
    EXPECT_FALSE(form.Field(YUnit)->isEnabled());
    // No field was edited, so no message may be shown and the dialog accepts at once.
    form.OkButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(std::memcmp(&form.Result().Frame, &state.Graphics.Frame, sizeof(core::AxisFrame)), 0);
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

// OK checks the fields in a fixed order and stops at the first bad one: X origin is reported
// before the earlier-set bad Y max, and the alarm on the second page comes last.
TEST_F(AxesDialogTest, TheFaultyFieldGetsTheFocusAndAReasonInOrder) {
    AxesDialog form(state);
    form.show();
    QApplication::setActiveWindow(&form);
    form.Field(YMax)->setText(QStringLiteral("x"));
    form.Field(XOrigin)->setText(QStringLiteral("1;2"));
    form.AlarmValue(true)->setText(QStringLiteral("?"));
    // Page 1 is shown first so that the switch back to page 0 for the first failure can be seen.
    form.Pages()->setCurrentIndex(1);

    form.OkButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), form.Field(XOrigin));
    EXPECT_EQ(form.Pages()->currentIndex(), 0);
    // A refused OK also sets the store's OperationFailed flag to 1, and exactly one message is
    // shown per refusal.
    EXPECT_EQ(state.Store.OperationFailed, 1);
    ASSERT_EQ(dialog.Texts().size(), 1);
    EXPECT_EQ(dialog.Texts()[0], QStringLiteral("X origo skal være et tal!"));

    form.Field(XOrigin)->setText(QStringLiteral("0"));
    // With the comma separator "0,01" reads as 0.01, which is refused as too small a unit; the
    // message carries a suggested unit after CR LF.
    form.Field(XUnit)->setText(QStringLiteral("0,01"));
    form.OkButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), form.Field(XUnit));
    ASSERT_EQ(dialog.Texts().size(), 2);
    EXPECT_EQ(dialog.Texts()[1], QStringLiteral("X-enhed for lille!\r\nVælg fx:1,1"));

    // An emptied field is no number either.
    form.Field(XUnit)->setText(QStringLiteral("2"));
    form.Field(YMax)->clear();
    form.OkButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), form.Field(YMax));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Y maximum skal være et tal!"));

    // "12,5" reads as 12.5; with the first page valid, the check moves on to the alarms and
    // switches to page 1.
    form.Field(YMax)->setText(QStringLiteral("12,5"));
    form.OkButton()->click();
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form.AlarmValue(true));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Ymax-alarmen skal være et tal!"));
    // The dialog stays open through every refusal; only the last click, with all fields valid,
    // accepts.
    EXPECT_TRUE(form.isVisible());

    form.AlarmValue(true)->setText(QStringLiteral("3"));
    form.OkButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.Result().Frame.ymax, 12.5);
    EXPECT_DOUBLE_EQ(form.Result().Alarms.YmaxAlarm, 3);
}

// Equal limits are refused with focus on the max field; a span up to 1e300 passes that check but
// then fails the unit check, with the suggestion printed in E notation.
TEST_F(AxesDialogTest, AnAxisWithoutLengthOrAHugeRangeIsRefusedInWords) {
    AxesDialog form(state);
    form.show();
    QApplication::setActiveWindow(&form);
    form.Field(XMin)->setText(QStringLiteral("5"));
    form.Field(XMax)->setText(QStringLiteral("5"));
    form.OkButton()->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.Field(XMax));
    ASSERT_EQ(dialog.Texts().size(), 1);
    EXPECT_EQ(dialog.Texts()[0], QStringLiteral("xmin og xmax må ikke være ens!"));

    // The suggested unit of a huge axis is a short text, not hundreds of digits.
    form.Field(XMin)->setText(QStringLiteral("0"));
    form.Field(XMax)->setText(QStringLiteral("1e300"));
    form.OkButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), form.Field(XUnit));
    ASSERT_EQ(dialog.Texts().size(), 2);
    EXPECT_EQ(dialog.Texts()[1], QStringLiteral("X-enhed for lille!\r\nVælg fx:1E+299"));

    // X max goes back to 10 so the x fields no longer fail first and the equal y limits are
    // reached.
    form.Field(YMin)->setText(QStringLiteral("2"));
    form.Field(YMax)->setText(QStringLiteral("2"));
    form.Field(XMax)->setText(QStringLiteral("10"));
    form.OkButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), form.Field(YMax));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("ymin og ymax må ikke være ens!"));
}

// The drag enter is sent before the drop as in a real drag; then OK reads the alarm colours from
// the dialog's result.
TEST_F(AxesDialogTest, ADroppedColourBecomesTheAlarmColour) {
    AxesDialog form(state);
    QMimeData mime;
    // Green 128 with red and blue 0 is the RGB value 0x008000 the result is compared with.
    mime.setColorData(QColor(0, 128, 0));
    // AlarmValue(false) is the Ymin alarm field, so only YminAlarmColour changes and the Ymax
    // alarm colour stays red.
    QLineEdit* target = form.AlarmValue(false);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    form.OkButton()->click();
    EXPECT_EQ(form.Result().Alarms.YminAlarmColour, core::ColourValue{0x008000});
    EXPECT_EQ(form.Result().Alarms.YmaxAlarmColour, core::ColourRed);
}

// Runs the scale command twice, first rejected, then accepted; each time the queued lambda edits X
// max and the x text inside the modal loop.
TEST_F(AxesDialogTest, TheCommandAppliesOnOkOnly) {
    const core::AxisFrame before = state.Graphics.Frame;
    for (bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* d = qobject_cast<AxesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->Field(XMax)->setText(QStringLiteral("20"));
            d->XText()->setText(QStringLiteral("t/s"));
            if (ok)
                d->OkButton()->click();
            else
                d->reject();
        });
        // RunScaleDialog returns whether it applied, and the frame and XName change only in the OK
        // pass.
        EXPECT_EQ(RunScaleDialog(state, nullptr), ok);
        EXPECT_EQ(state.Graphics.Frame.xmax, ok ? 20 : before.xmax);
        EXPECT_EQ(state.Store.XName, ok ? QStringLiteral("t/s") : QStringLiteral("x/"));
    }
    // The Redraw hook must be logged at least once over the two passes.
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("Redraw")));
}

}  // namespace
}  // namespace velora::graph::ui
