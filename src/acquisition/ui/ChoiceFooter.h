#pragma once
// The lower part that "Vælg apparater" and "Vælg apparat 1..8" share: "Vis alle apparater" and
// the memo under the choices, then "Tilslut", OK and "Annuller".

#include <functional>

class QCheckBox;
class QDialog;
class QGridLayout;
class QPushButton;
class QWidget;

namespace velora::core {
class AppState;
}

namespace velora::acquisition::ui {

struct ChoiceFooter {
    QCheckBox* ShowAll = nullptr;
    QPushButton* Connect = nullptr;
    QPushButton* Ok = nullptr;
};

// Puts the box and the memo into grid at row and row + 1 (two columns wide), the buttons under
// the grid, and lays the dialog out. Toggling the box keeps the choice in the state and calls
// refill; "Annuller" rejects. The caller connects "Tilslut" and OK.
ChoiceFooter BuildChoiceFooter(QDialog& dialog, core::AppState& state, QGridLayout* grid, int row,
                               QWidget* memo, std::function<void()> refill);

}  // namespace velora::acquisition::ui
