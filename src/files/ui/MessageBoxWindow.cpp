/*
 * Builds the message form by hand: a style icon, the text as a plain-text label, and buttons at
 * the places LayoutMessageDialog returns. The label is sized first because its right and bottom
 * edges feed the layout. Each button ends the dialog with its own bit's result. Esc gives the
 * cancel bit's result when the set has one, and the close box goes through reject. The form has a
 * fixed size and is centred on the primary screen.
 */
#include "files/ui/MessageBoxWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "files/MessageDialogForm.h"

namespace velora::files::ui {

namespace {

constexpr int kMaxLabelWidth =
    760;  // longer lines wrap instead of making a form wider than a screen

// Question and Information get their own pixmaps; Warning, and any value the switch does not list,
// fall through to the warning pixmap.
QStyle::StandardPixmap PixmapOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Question:
            return QStyle::SP_MessageBoxQuestion;
        case MessageIcon::Information:
            return QStyle::SP_MessageBoxInformation;
        case MessageIcon::Warning:
            break;
    }
    return QStyle::SP_MessageBoxWarning;
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(const QString& text, int kind, core::MessageButtons buttons,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("QLdialogForm"));
    // FaceOfKind turns the kind number into the window caption and the icon choice.
    const MessageKindFace face = FaceOfKind(kind);
    setWindowTitle(face.Caption);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    const QIcon icon = style()->standardIcon(PixmapOf(face.Icon), nullptr, this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_image->setPixmap(icon.pixmap(iconSize, iconSize));
    m_image->setGeometry(IconLeft, IconTop, iconSize, iconSize);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    // Plain text, so any markup characters in a message show exactly as typed.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(MessageLabelText(text));
    m_label->move(LabelLeft, LabelTop);
    // adjustSize gives the unwrapped width first. Only when that is wider than kMaxLabelWidth is
    // wrapping switched on and the height recomputed. For example, a natural width of 900 px
    // becomes 760 px with as many lines as heightForWidth needs.
    m_label->adjustSize();
    if (m_label->width() > kMaxLabelWidth) {
        m_label->setWordWrap(true);
        m_label->setFixedWidth(kMaxLabelWidth);
        m_label->setFixedHeight(m_label->heightForWidth(kMaxLabelWidth));
    }
    // right() is the last pixel inside the label, so +1 is the first free column; the same holds
    // for bottom() below.
    const int labelRight = m_label->geometry().right() + 1;
    // A throwaway OK button measures the style's button height, so the layout and every button
    // share one height.
    const int buttonHeight = QPushButton(QStringLiteral("OK")).sizeHint().height();
    // The buttons go one button height under the text; a one-line text is shorter than the icon,
    // so the row is kept a few pixels clear of the icon as well.
    const int iconClear = IconTop + iconSize + 8 - buttonHeight;
    // With IconTop 10, an icon of 32 and buttons 24 high, iconClear is 26. A label ending at 20 is
    // then treated as ending at 26, which keeps the button row 8 px below the icon.
    const int labelBottom = std::max(m_label->geometry().bottom() + 1, iconClear);
    const MessageLayout layout =
        LayoutMessageDialog(buttons, labelRight, labelBottom, buttonHeight);

    const int defaultBit = core::DefaultButtonBit(buttons);
    const int cancelBit = core::CancelButtonBit(buttons);
    // -1 when the set has no cancel bit; keyPressEvent reads it as "Esc does nothing".
    m_cancelResult = cancelBit >= 0 ? core::ButtonResult(cancelBit) : -1;
    for (const ButtonPlace& place : layout.Buttons) {
        auto* button = new QPushButton(ButtonCaption(place.Bit), this);
        button->setGeometry(place.Left, layout.ButtonTop, layout.ButtonWidth, buttonHeight);
        // Without auto-default, moving focus does not move the default, so only the default bit's
        // button answers Enter.
        button->setAutoDefault(false);
        button->setDefault(place.Bit == defaultBit);
        const int result = core::ButtonResult(place.Bit);
        // result is captured by value, so each button ends the dialog with its own result.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        // The array is indexed by bit. Bits missing from the layout stay nullptr, and Button()
        // passes that nullptr on.
        m_buttons[place.Bit] = button;
        if (place.Bit == defaultBit)
            button->setFocus();
    }

    // The layout's height counts a caption bar's worth (one button height) that the window
    // manager's frame adds outside our client area.
    setFixedSize(layout.FormWidth, layout.FormHeight - buttonHeight);
    // primaryScreen is null when there is no screen; the window then keeps the position the window
    // manager gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // This runs after setFixedSize, so rect() already has the final size.
        move(screen->availableGeometry().center() - rect().center());
    }
}

QPushButton* MessageBoxWindow::Button(int bit) const {
    // Out-of-range bits give nullptr instead of reading past the array.
    return bit >= 0 && bit < core::MessageButtonCount ? m_buttons[bit] : nullptr;
}

void MessageBoxWindow::reject() {
    // Esc never gets here, because keyPressEvent takes it first; only the close box and direct
    // calls do.
    done(core::ResultCancel);
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Esc is caught; with modifiers it goes on to QDialog. Accepting it even when
    // m_cancelResult is -1 stops QDialog from turning it into reject.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelResult >= 0)
            done(m_cancelResult);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace velora::files::ui
