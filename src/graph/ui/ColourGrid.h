#pragma once
// The 2 x 8 grid of the sixteen basic colours in the format dialog. A colour is not chosen here:
// it is dragged from the grid onto the list that it should colour, carried as an ordinary
// colour drag so that any colour-aware drop target understands it.

#include <QWidget>

#include "core/GraphState.h"

class QMimeData;

namespace velora::graph::ui {

class ColourGrid : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Rows = 2;
    static constexpr int Columns = 8;
    static constexpr int CellSize = 20;

    explicit ColourGrid(QWidget* parent = nullptr);

    // The cell under a point, or -1; the colour of a cell; the drag's data for a cell.
    int CellAt(const QPoint& pos) const;
    QRect CellRect(int cell) const;
    core::ColourValue ColourOf(int cell) const;
    static QMimeData* MimeFor(core::ColourValue colour);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int m_pressedCell = -1;
    QPoint m_pressPos;
};

}  // namespace velora::graph::ui
