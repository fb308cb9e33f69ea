/*
 * Checks the message box window built from a text, a kind and a set of button bits: the title each
 * kind gives, which buttons exist and which is default, where the icon, text and buttons sit, and
 * what result Escape and the close box set. Buttons are fetched by bit index, with 0 and 1 for yes
 * and no and 2 for OK.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "files/ui/MessageBoxWindow.h"

namespace velora::files::ui {
namespace {

using namespace velora::core;

// Opens the form, sets the result to -1 as a marker and sends Escape synchronously, so a return of
// -1 shows that Escape did nothing.
int PressEscape(MessageBoxWindow& form) {
    form.open();
    form.setResult(-1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &esc);
    return form.result();
}

TEST(MessageBoxWindow, InformationWithOK) {
    MessageBoxWindow form(QStringLiteral("Der er ingen data"), KindInformation, BtnOK);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Besked"));
    ASSERT_NE(form.Button(2), nullptr);
    EXPECT_EQ(form.Button(2)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(form.Button(2)->isDefault());
    EXPECT_EQ(form.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(form.TextLabel()->pos(), QPoint(65, 13));
    EXPECT_EQ(form.IconLabel()->pos(), QPoint(20, 13));
    EXPECT_FALSE(form.IconLabel()->pixmap().isNull());
    EXPECT_EQ(PressEscape(form), ResultOK);
}

TEST(MessageBoxWindow, ChoiceWithJaNej) {
    MessageBoxWindow form(QStringLiteral("Data i [1:10] slettes:"), KindChoice, BtnYes | BtnNo);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vælg"));
    EXPECT_TRUE(form.Button(0)->isDefault());
    EXPECT_FALSE(form.Button(1)->isDefault());
    EXPECT_LT(form.Button(0)->x(), form.Button(1)->x());
    // 95 pixels between left edges with 75-pixel buttons leaves a 20-pixel gap.
    EXPECT_EQ(form.Button(1)->x() - form.Button(0)->x(), 95);
    EXPECT_EQ(form.Button(0)->width(), 75);
    EXPECT_EQ(PressEscape(form), ResultNo);

    form.open();
    form.Button(0)->click();
    EXPECT_EQ(form.result(), ResultYes);
}

TEST(MessageBoxWindow, WithoutCancelButtonEscDoesNothingAndTheCloseBoxGivesTwo) {
    MessageBoxWindow form(QStringLiteral("Stop måling først!"), KindInformation,
                          BtnYes | BtnIgnore);
    // With only yes and ignore, Escape leaves the -1 marker and the window stays open; only the
    // close box ends it, with ResultCancel.
    EXPECT_EQ(PressEscape(form), -1);
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_EQ(form.result(), ResultCancel);
}

TEST(MessageBoxWindow, TextIsPlainAndBreaksAtCRLF) {
    const QString formula = QStringLiteral("f(t) = <b>a1</b> < 3\r\nlinje 2");
    MessageBoxWindow form(formula, KindWarning, BtnOK);
    EXPECT_EQ(form.TextLabel()->textFormat(), Qt::PlainText);
    // The markup stays as literal text and the CRLF becomes a single line break.
    EXPECT_EQ(form.TextLabel()->text(), QStringLiteral("f(t) = <b>a1</b> < 3\nlinje 2"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Advarsel"));
    // Two lines make the label taller than one, and the buttons sit below it.
    MessageBoxWindow one(QStringLiteral("linje 1"), KindWarning, BtnOK);
    EXPECT_GT(form.TextLabel()->height(), one.TextLabel()->height());
    EXPECT_GT(form.Button(2)->y(), form.TextLabel()->geometry().bottom());
}

TEST(MessageBoxWindow, ButtonsFitInsideTheForm) {
    const QString wide(200, QLatin1Char('m'));
    // A short text and a 200-character one, so the buttons are checked against both a narrow label
    // and a long one.
    for (const QString& text : {QStringLiteral("kort"), wide}) {
        MessageBoxWindow form(text, KindChoice, BtnYes | BtnNo | BtnCancel);
        // Bits 0, 1 and 3 are the three buttons asked for.
        for (int bit : {0, 1, 3}) {
            EXPECT_LE(form.Button(bit)->geometry().right(), form.width()) << bit;
            EXPECT_LE(form.Button(bit)->geometry().bottom(), form.height()) << bit;
        }
        EXPECT_LE(form.TextLabel()->geometry().right(), form.width());
    }
}

}  // namespace
}  // namespace velora::files::ui
