#pragma once
// The 2 x 8 grid of the sixteen basic colours in which one colour is chosen (the regression
// and tangent colours). A colour that is none of them leaves none chosen, and black is taken.

#include <QWidget>
#include <array>

#include "core/GraphState.h"

class QButtonGroup;
class QToolButton;

namespace velora::graph::ui {

class ColourChoice : public QWidget {
    Q_OBJECT
  public:
    explicit ColourChoice(core::ColourValue colour, QWidget* parent = nullptr);
    core::ColourValue Colour() const;
    QToolButton* Cell(int i) const { return m_cells[static_cast<std::size_t>(i)]; }

  private:
    QButtonGroup* m_group;
    std::array<QToolButton*, 16> m_cells{};
};

}  // namespace velora::graph::ui
