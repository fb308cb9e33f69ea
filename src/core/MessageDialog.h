#pragma once
// The program's one message box. Callers give the text, the kind (caption and icon) and a set of
// buttons; the installed IMessageDialog shows it and returns the result of the button that
// closed it. The GUI installs a Qt dialog, tests a scripted one, the command line one that
// prints to stderr and takes the cancel answer.

#include <QString>
#include <cstdint>

namespace velora::core {

class AppState;

enum MessageKind : int {
    KindWarning = 0,  // warning
    KindStop = 1,
    KindInformation = 2,  // information
    KindChoice = 3,       // choice
    KindInformationSmall = 4,
};

// Bit k selects button k; the buttons appear left to right in bit order.
enum MessageButton : std::uint16_t {
    BtnYes = 1u << 0,
    BtnNo = 1u << 1,
    BtnOK = 1u << 2,
    BtnCancel = 1u << 3,
    BtnAbort = 1u << 4,
    BtnRetry = 1u << 5,
    BtnIgnore = 1u << 6,
    BtnAll = 1u << 7,
    BtnNoToAll = 1u << 8,
    BtnYesToAll = 1u << 9,
    BtnHelp = 1u << 10,
};
using MessageButtons = std::uint16_t;
inline constexpr int MessageButtonCount = 11;

// Results, as the buttons return them. Closing the window with its close box gives ResultCancel.
enum MessageResult : int {
    ResultHelp = 0,
    ResultOK = 1,
    ResultCancel = 2,
    ResultAbort = 3,
    ResultRetry = 4,
    ResultIgnore = 5,
    ResultYes = 6,
    ResultNo = 7,
    ResultAll = 8,
    ResultNoToAll = 9,
    ResultYesToAll = 10,
};

class IMessageDialog {
  public:
    virtual ~IMessageDialog() = default;
    virtual int Show(const QString& text, int kind, MessageButtons buttons) = 0;
};

// Shows the message through the dialog installed in the state. helpContext has no effect.
int MessageDialog(AppState& state, const QString& text, int kind, MessageButtons buttons,
                  int helpContext = 0);

}  // namespace velora::core

namespace velora::core {

// The button's result (bit index 0..10), and the button whose bit gives that result.
int ButtonResult(int bit);

// The default button: "OK" if present, else "Ja", else "Gentag"; -1 when none of them is.
int DefaultButtonBit(MessageButtons buttons);

// The cancel button (Esc): "Annuller" if present, else "Nej", else "OK"; -1 when none is.
int CancelButtonBit(MessageButtons buttons);

// The answer when nobody can answer (Esc, or the close box when there is no cancel button).
int CancelResult(MessageButtons buttons);

}  // namespace velora::core
