/*
 * Decides what the message dialog shows and where it goes: FaceOfKind picks the caption and icon
 * for a kind, ButtonCaption names each button bit, MessageLabelText turns every kind of line break
 * into "\n", and LayoutMessageDialog places the buttons from the size the label took. The Qt form
 * applies these results.
 */
#include "files/MessageDialogForm.h"

#include <array>

namespace velora::files {

namespace {
// Each button's left edge is 95 past the one before it, which leaves 20 between buttons of the
// layout's width of 75.
constexpr int kButtonStep = 95;

// Indexed by button bit, so the order here must follow the bit order of core::MessageButtons.
const std::array<const char16_t*, core::MessageButtonCount> kCaptions = {
    u"Ja",      u"Nej",  u"OK",         u"Annuller",  u"Afbryd", u"Gentag",
    u"Ignorer", u"Alle", u"NejTilAlle", u"JaTilAlle", u"Hjælp"};
}  // namespace

MessageKindFace FaceOfKind(int kind) {
    switch (kind) {
        case core::KindStop:
            return {QStringLiteral("Stop!"), MessageIcon::Question};
        case core::KindInformation:
            return {QStringLiteral("Besked"), MessageIcon::Information};
        case core::KindChoice:
            return {QStringLiteral("Vælg"), MessageIcon::Question};
        case core::KindInformationSmall:
            return {QStringLiteral("besked"), MessageIcon::Information};
        default:
            return {QStringLiteral("Advarsel"), MessageIcon::Warning};
    }
}

QString ButtonCaption(int bit) {
    // A bit outside 0..MessageButtonCount-1 gets an empty caption rather than reading past the
    // table.
    if (bit < 0 || bit >= core::MessageButtonCount)
        return {};
    return QString::fromUtf16(kCaptions[static_cast<std::size_t>(bit)]);
}

QString MessageLabelText(const QString& text) {
    QString t = text;
    // "\r\n" goes first; if lone CRs were replaced first, "\r\n" would become two breaks, and so
    // would "\n\r".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

MessageLayout LayoutMessageDialog(core::MessageButtons buttons, int labelRight, int labelBottom,
                                  int buttonHeight) {
    MessageLayout layout;
    // n counts the set bits among the known buttons; higher bits are ignored here and in the
    // placing loop.
    int n = 0;
    for (int bit = 0; bit < core::MessageButtonCount; ++bit)
        n += (buttons >> bit) & 1;

    int x = 20;
    // The row is centred under the label when it is narrower. For example, with two buttons and
    // labelRight 300: 190 + 40 < 320, so x = (300 - 190 + 20) / 2 = 65, the buttons go at 65 and
    // 160, x ends at 255 and FormWidth is 320.
    if (n * kButtonStep + 40 < labelRight + 20)
        x = (labelRight - n * kButtonStep + 20) / 2;
    layout.ButtonTop = labelBottom + buttonHeight;
    for (int bit = 0; bit < core::MessageButtonCount; ++bit) {
        if (((buttons >> bit) & 1) == 0)
            continue;
        layout.Buttons.push_back({bit, x});
        x += kButtonStep;
    }
    // x is now one step past the last button's left edge, so the form is as wide as the button row
    // or 20 past the label, whichever is wider.
    layout.FormWidth = x < labelRight ? labelRight + 20 : x;
    layout.FormHeight = layout.ButtonTop + 2 * buttonHeight + 20;
    return layout;
}

}  // namespace velora::files
