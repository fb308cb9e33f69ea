/*
 * Tests the message form built from a text, a kind and a set of button bits. The kind sets the
 * window title, and each button is reached by its bit index through Button(bit). PressEscape opens
 * the form, sets the result to -1 as a marker, sends an Escape key press and returns the result,
 * so a -1 back means Escape did nothing. Other tests check pixel positions, the default button,
 * CRLF line breaks in a plain-text label, and that the buttons stay inside the form for short and
 * very wide text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "files/ui/TQLdialogForm.h"

namespace velora::files::ui {
namespace {

using namespace velora::core;

int PressEscape(TQLdialogForm& form) {
    form.open();
    form.setResult(-1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &esc);
    return form.result();
}

TEST(TQLdialogForm, InformationWithOK) {
    TQLdialogForm form(QStringLiteral("Der er ingen data"), KindBesked, BtnOK);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Besked"));
    // With BtnOK alone, OK sits at index 2 and is the only push button on the form.
    ASSERT_NE(form.Button(2), nullptr);
    EXPECT_EQ(form.Button(2)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(form.Button(2)->isDefault());
    EXPECT_EQ(form.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(form.Label1()->pos(), QPoint(65, 13));
    EXPECT_EQ(form.Image1()->pos(), QPoint(20, 13));
    EXPECT_FALSE(form.Image1()->pixmap().isNull());
    EXPECT_EQ(PressEscape(form), ResultOK);
}

TEST(TQLdialogForm, ChoiceWithJaNej) {
    TQLdialogForm form(QStringLiteral("Data i [1:10] slettes:"), KindVaelg, BtnJa | BtnNej);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vælg"));
    // Ja, at index 0, is the default and lies left of Nej; with 75-pixel buttons whose left edges
    // are 95 apart, the gap between them is 20 pixels.
    EXPECT_TRUE(form.Button(0)->isDefault());
    EXPECT_FALSE(form.Button(1)->isDefault());
    EXPECT_LT(form.Button(0)->x(), form.Button(1)->x());
    EXPECT_EQ(form.Button(1)->x() - form.Button(0)->x(), 95);
    EXPECT_EQ(form.Button(0)->width(), 75);
    // Escape maps to ResultNo when Nej is present, while clicking Ja still gives ResultYes
    // afterwards.
    EXPECT_EQ(PressEscape(form), ResultNo);

    form.open();
    form.Button(0)->click();
    EXPECT_EQ(form.result(), ResultYes);
}

TEST(TQLdialogForm, WithoutCancelButtonEscDoesNothingAndTheCloseBoxGivesTwo) {
    TQLdialogForm form(QStringLiteral("Stop måling først!"), KindBesked, BtnJa | BtnIgnorer);
    // With neither a Nej nor a cancel-type button, Escape leaves the -1 marker and the form stays
    // open; the close box still gives ResultCancel.
    EXPECT_EQ(PressEscape(form), -1);
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_EQ(form.result(), ResultCancel);
}

TEST(TQLdialogForm, TextIsPlainAndBreaksAtCRLF) {
    const QString formula = QStringLiteral("f(t) = <b>a1</b> < 3\r\nlinje 2");
    TQLdialogForm form(formula, KindAdvarsel, BtnOK);
    EXPECT_EQ(form.Label1()->textFormat(), Qt::PlainText);
    // The CRLF becomes a single newline, and the tags and the "<" stay literal characters because
    // the label uses plain text.
    EXPECT_EQ(form.Label1()->text(), QStringLiteral("f(t) = <b>a1</b> < 3\nlinje 2"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Advarsel"));
    // Two lines make the label taller than one, and the buttons sit below it.
    TQLdialogForm one(QStringLiteral("linje 1"), KindAdvarsel, BtnOK);
    EXPECT_GT(form.Label1()->height(), one.Label1()->height());
    EXPECT_GT(form.Button(2)->y(), form.Label1()->geometry().bottom());
}

TEST(TQLdialogForm, ButtonsFitInsideTheForm) {
    // Two extremes of text width, a short word and 200 wide letters, so the layout is checked both
    // at its minimum and when the label grows.
    const QString wide(200, QLatin1Char('m'));
    for (const QString& text : {QStringLiteral("kort"), wide}) {
        TQLdialogForm form(text, KindVaelg, BtnJa | BtnNej | BtnAnnuller);
        // Indices 0, 1 and 3 are the three buttons set here; index 2, the OK button, is not among
        // them.
        for (int bit : {0, 1, 3}) {
            EXPECT_LE(form.Button(bit)->geometry().right(), form.width()) << bit;
            EXPECT_LE(form.Button(bit)->geometry().bottom(), form.height()) << bit;
        }
        EXPECT_LE(form.Label1()->geometry().right(), form.width());
    }
}

}  // namespace
}  // namespace velora::files::ui
