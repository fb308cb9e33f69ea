#pragma once
// The size dialog "Vælg grafstørrelse:": width and height of the graph picture in steps of 10,
// or one of three preset sizes that fit on the screen.

#include <QDialog>
#include <QSize>
#include <array>

class QRadioButton;
class QSpinBox;
class QWidget;

namespace velora::graph::ui {

class GraphSizeDialog : public QDialog {
    Q_OBJECT
  public:
    // current: the picture's size now; maximum: the largest that fits on the screen.
    GraphSizeDialog(QSize current, QSize maximum, QWidget* parent = nullptr);

    QSize Chosen() const;
    QSpinBox* WidthBox() const { return m_width; }
    QSpinBox* HeightBox() const { return m_height; }
    QRadioButton* Preset(int i) const { return m_presets[static_cast<std::size_t>(i)]; }

  private:
    void ChoosePreset(int i);

    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    std::array<QRadioButton*, 4> m_presets{};  // "Indtast" and the three sizes
};

// "Grafstørrelse...": on OK the main window is resized so that the picture gets the chosen size;
// its resize handling redraws the graph.
void RunSizeDialog(QWidget* window, QSize picture);

}  // namespace velora::graph::ui
