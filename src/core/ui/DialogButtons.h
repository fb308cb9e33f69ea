#pragma once
// The "OK" / "Annuller" row at the foot of the program's dialogs: right-aligned, OK the default
// button, "Annuller" rejects. The caller connects OK to its own checks.

class QBoxLayout;
class QDialog;
class QPushButton;

namespace velora::core::ui {

// Adds the row to column and returns the OK button.
QPushButton* AddOkCancelRow(QDialog& dialog, QBoxLayout& column);

}  // namespace velora::core::ui
