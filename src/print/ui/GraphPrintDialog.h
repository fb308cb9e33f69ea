#pragma once
// "Udskriv graf" ("Fgrafsiz"): the printed graph's size (a list of sizes or typed pixels), copies,
// orientation, memo and inverted picture, with the printer set-up and a preview. OK stores only
// sizes that pass the checks; a refused field gets the focus and the dialog stays.

#include <QDialog>
#include <functional>
#include <optional>

#include "core/PrintSettings.h"
#include "print/PrintSizes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velora::core {
class AppState;
}

namespace velora::print::ui {

class GraphPrintDialog final : public QDialog {
    Q_OBJECT
  public:
    // setup runs the printer set-up and preview the preview of the settings given to it.
    GraphPrintDialog(core::AppState& state, QPagedPaintDevice& device, std::function<void()> setup,
                     std::function<void(const core::PrintSettings&)> preview,
                     QWidget* parent = nullptr);

    QComboBox* SizeList() const { return m_sizes; }
    QLineEdit* HeightField() const { return m_height; }
    QLineEdit* WidthField() const { return m_width; }
    QLabel* HeightHint() const { return m_heightHint; }
    QLabel* WidthHint() const { return m_widthHint; }
    QSpinBox* CopiesField() const { return m_copies; }
    QRadioButton* Landscape() const { return m_landscape; }
    QCheckBox* MemoBox() const { return m_memo; }
    QCheckBox* InvertedBox() const { return m_inverted; }
    QPushButton* OkButton() const { return m_ok; }

    // The settings the fields give, or nothing (and the focus on the refused field).
    std::optional<core::PrintSettings> CheckedSettings();

  private:
    void FillSizes();
    void SetOrientation(bool landscape);
    void Accept();

    core::AppState& m_state;
    QPagedPaintDevice& m_device;
    std::function<void()> m_setup;
    std::function<void(const core::PrintSettings&)> m_preview;
    PrintSizeLimits m_limits;
    QComboBox* m_sizes;
    QLineEdit* m_height;
    QLineEdit* m_width;
    QLabel* m_heightHint;
    QLabel* m_widthHint;
    QSpinBox* m_copies;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QCheckBox* m_memo;
    QCheckBox* m_inverted;
    QPushButton* m_ok;
};

}  // namespace velora::print::ui
