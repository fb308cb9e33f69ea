#pragma once
// What the message dialog shows and where: the caption and icon of each kind, the button
// captions, and the layout of the form from the size of its text. The Qt form only applies it.

#include <QString>
#include <vector>

#include "core/MessageDialog.h"

namespace velora::files {

enum class MessageIcon { Warning, Question, Information };

struct MessageKindFace {
    QString Caption;
    MessageIcon Icon;
};

// Caption and icon of a kind; an unknown kind is shown as kind 0 ("Advarsel").
MessageKindFace FaceOfKind(int kind);

// "Ja", "Nej", "OK", ... for bits 0..10.
QString ButtonCaption(int bit);

// "\r\n" (and the "\n\r" and lone CR that some texts carry) as line breaks.
QString MessageLabelText(const QString& text);

struct ButtonPlace {
    int Bit;
    int Left;
};

struct MessageLayout {
    std::vector<ButtonPlace> Buttons;  // in bit order, left to right
    int ButtonTop = 0;
    int ButtonWidth = 75;
    int FormWidth = 0;   // client width
    int FormHeight = 0;  // client height
};

inline constexpr int LabelLeft = 65;
inline constexpr int LabelTop = 13;
inline constexpr int IconLeft = 20;
inline constexpr int IconTop = 13;

// labelRight/labelBottom: the label's right and bottom edges after it sized itself.
MessageLayout LayoutMessageDialog(core::MessageButtons buttons, int labelRight, int labelBottom,
                                  int buttonHeight);

}  // namespace velora::files
