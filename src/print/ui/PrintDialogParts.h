#pragma once
// What the print dialogs share: "Antal kopier:" (1..10) and the row of the printer set-up and
// "Vis udskrift..." buttons.

class QBoxLayout;
class QFormLayout;
class QPushButton;
class QSpinBox;
class QString;
class QWidget;

namespace velora::print::ui {

QSpinBox* AddCopiesField(QFormLayout& form, QWidget* parent, int copies);

struct PrintButtons {
    QPushButton* Setup = nullptr;
    QPushButton* Preview = nullptr;
};

PrintButtons AddPrintButtons(QBoxLayout& column, QWidget* parent, const QString& setupCaption);

}  // namespace velora::print::ui
