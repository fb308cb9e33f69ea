#pragma once
// "Forskrift for linie" (Frectlin): the marked rectangle's corners or the last straight line's
// ends as numbers, and the tools' colour. Opened by a double-click on a tool button.

#include <QDialog>
#include <array>

#include "graph/LineFormula.h"

class QLineEdit;

namespace velora::graph::ui {

class ColourChoice;

class LineFormulaDialog : public QDialog {
    Q_OBJECT
  public:
    LineFormulaDialog(const LineFormulaForm& form, QWidget* parent = nullptr);

    QLineEdit* Field(int i) const { return m_fields[static_cast<std::size_t>(i)]; }
    ColourChoice* Colours() const { return m_colours; }
    const std::array<double, 4>& Values() const { return m_values; }
    core::ColourValue Colour() const { return m_colour; }

  private:
    void TryAccept();

    std::array<QLineEdit*, 4> m_fields{};
    ColourChoice* m_colours;
    std::array<double, 4> m_values{};
    core::ColourValue m_colour = 0;
};

// The dialog for the rectangle or the line tool; OK moves the figure on the picture.
void RunLineFormulaDialog(core::AppState& state, bool rectangle, const PlotScale& scale,
                          QImage& picture, QWidget* parent);

}  // namespace velora::graph::ui
