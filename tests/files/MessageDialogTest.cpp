/*
 * Tests the rules behind the message dialog without showing it: which button a set makes default,
 * and what Esc gives. They also check each button's result code and caption, the caption and icon
 * for each kind, and the pixel layout of the buttons under a label. The label text's line breaks
 * are checked too. The last test goes through MessageDialog itself with a default AppState, whose
 * answer matches the cancel rule checked first.
 */
#include <gtest/gtest.h>

#include "core/AppState.h"
#include "files/MessageDialogForm.h"

namespace velora::files {
namespace {

using namespace velora::core;

TEST(MessageDialog, DefaultAndCancelButtonsOfEverySetInUse) {
    struct Case {
        MessageButtons buttons;
        int defaultBit;  // -1 none
        int escResult;   // what Esc (or nobody answering) gives
    };
    const Case cases[] = {
        {BtnOK, 2, ResultOK},
        {BtnYes | BtnNo, 0, ResultNo},
        {BtnOK | BtnCancel, 2, ResultCancel},
        {BtnYes | BtnIgnore, 0, ResultCancel},  // no cancel button: like the close box
        {BtnCancel, -1, ResultCancel},
        {BtnIgnore, -1, ResultCancel},
        {BtnRetry | BtnAbort, 5, ResultCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(DefaultButtonBit(c.buttons), c.defaultBit);
        EXPECT_EQ(CancelResult(c.buttons), c.escResult);
    }
    // Yes|Ignore has no cancel bit, yet CancelResult still gives ResultCancel, as the table above
    // expects.
    EXPECT_EQ(CancelButtonBit(BtnYes | BtnIgnore), -1);
}

TEST(MessageDialog, ResultsAndCaptionsOfTheButtons) {
    // Both arrays are indexed by bit and must hold MessageButtonCount entries, since the loop runs
    // that far.
    const int results[] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0};
    const char16_t* captions[] = {u"Ja",         u"Nej",       u"OK",      u"Annuller",
                                  u"Afbryd",     u"Gentag",    u"Ignorer", u"Alle",
                                  u"NejTilAlle", u"JaTilAlle", u"Hjælp"};
    for (int bit = 0; bit < MessageButtonCount; ++bit) {
        EXPECT_EQ(ButtonResult(bit), results[bit]) << bit;
        EXPECT_EQ(ButtonCaption(bit), QString::fromUtf16(captions[bit])) << bit;
    }
}

TEST(MessageDialog, CaptionsAndIconsByKind) {
    EXPECT_EQ(FaceOfKind(0).Caption, QStringLiteral("Advarsel"));
    EXPECT_EQ(FaceOfKind(0).Icon, MessageIcon::Warning);
    EXPECT_EQ(FaceOfKind(1).Caption, QStringLiteral("Stop!"));
    EXPECT_EQ(FaceOfKind(1).Icon, MessageIcon::Question);
    EXPECT_EQ(FaceOfKind(2).Caption, QStringLiteral("Besked"));
    EXPECT_EQ(FaceOfKind(2).Icon, MessageIcon::Information);
    EXPECT_EQ(FaceOfKind(3).Caption, QStringLiteral("Vælg"));
    EXPECT_EQ(FaceOfKind(4).Caption, QStringLiteral("besked"));
    EXPECT_EQ(FaceOfKind(4).Icon, MessageIcon::Information);
    // Kinds outside 0 to 4, such as 17 and -1, get the warning face.
    EXPECT_EQ(FaceOfKind(17).Caption, QStringLiteral("Advarsel"));
    EXPECT_EQ(FaceOfKind(-1).Icon, MessageIcon::Warning);
}

TEST(MessageDialog, Layout) {
    struct Case {
        const char* what;
        MessageButtons buttons;
        int labelRight;
        std::vector<int> lefts;
        int width;
    };
    // Buttons step by 95 pixels. The width is the larger of labelRight + 20 and the last left +
    // 95: 420 against 305, then 305 (210+95) against 170, 115 (20+95) against 120, and 620 against
    // 357.
    const Case cases[] = {
        {"long text, two buttons are centred", BtnOK | BtnCancel, 400, {115, 210}, 420},
        {"short text, three buttons from 20", BtnYes | BtnNo | BtnCancel, 150, {20, 115, 210}, 305},
        {"one button under a short text", BtnOK, 100, {20}, 115},
        {"one button under a wide text", BtnOK, 600, {262}, 620},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With 40 and 25 passed, every case puts the buttons at 65 and the form at 135 high.
        const auto layout = LayoutMessageDialog(c.buttons, c.labelRight, 40, 25);
        std::vector<int> lefts;
        for (const auto& b : layout.Buttons)
            lefts.push_back(b.Left);
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(layout.FormWidth, c.width);
        EXPECT_EQ(layout.ButtonTop, 65);
        EXPECT_EQ(layout.FormHeight, 65 + 50 + 20);
    }
}

TEST(MessageDialog, LineBreaks) {
    // CR LF and LF CR each collapse to a single LF.
    EXPECT_EQ(MessageLabelText(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
    EXPECT_EQ(MessageLabelText(QStringLiteral("Velora opstart:\n\rPrinter")),
              QStringLiteral("Velora opstart:\nPrinter"));
}

TEST(MessageDialog, GoesThroughTheInstalledDialogAndDefaultsToTheCancelAnswer) {
    // Neither call has an answer given, so each gets its set's cancel result: Cancel for
    // Yes|Ignore and No for Yes|No.
    AppState state;
    EXPECT_EQ(MessageDialog(state, QStringLiteral("Stop måling først!"), KindInformation,
                            BtnYes | BtnIgnore),
              ResultCancel);
    EXPECT_EQ(MessageDialog(state, QStringLiteral("?"), KindChoice, BtnYes | BtnNo), ResultNo);
}

}  // namespace
}  // namespace velora::files
