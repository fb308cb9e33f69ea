/*
 * Maps message-box button bits to result codes and chooses the default and cancel buttons of a
 * button set. MessageDialog itself only passes text, kind and buttons to the dialog that AppState
 * holds.
 */
#include "core/MessageDialog.h"

#include <array>

#include "core/AppState.h"

namespace velora::core {

namespace {
// Entry k is the result of button bit k, so the order must follow MessageButton: bit 0 gives
// ResultYes (6) and bit 3 gives ResultCancel (2).
constexpr std::array<int, MessageButtonCount> kResults = {
    ResultYes,    ResultNo,  ResultOK,      ResultCancel,   ResultAbort, ResultRetry,
    ResultIgnore, ResultAll, ResultNoToAll, ResultYesToAll, ResultHelp};

constexpr int kBitJa = 0, kBitNej = 1, kBitOK = 2, kBitAnnuller = 3, kBitGentag = 5;

bool Has(MessageButtons buttons, int bit) {
    return (buttons >> bit) & 1u;
}
}  // namespace

int ButtonResult(int bit) {
    return bit >= 0 && bit < MessageButtonCount ? kResults[static_cast<std::size_t>(bit)]
                                                : ResultCancel;
}

int DefaultButtonBit(MessageButtons buttons) {
    for (int bit : {kBitOK, kBitJa, kBitGentag}) {
        if (Has(buttons, bit))
            return bit;
    }
    return -1;
}

int CancelButtonBit(MessageButtons buttons) {
    for (int bit : {kBitAnnuller, kBitNej, kBitOK}) {
        if (Has(buttons, bit))
            return bit;
    }
    return -1;
}

int CancelResult(MessageButtons buttons) {
    const int bit = CancelButtonBit(buttons);
    // For example, BtnYes|BtnNo picks bit 1 and returns ResultNo. A set with none of Annuller, Nej
    // or OK returns ResultCancel.
    return bit >= 0 ? ButtonResult(bit) : ResultCancel;
}

int MessageDialog(AppState& state, const QString& text, int kind, MessageButtons buttons,
                  int /*helpContext*/) {
    return state.Dialog().Show(text, kind, buttons);
}

}  // namespace velora::core
