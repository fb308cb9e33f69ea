#pragma once
// The window half of the mouse tools: the picture's mouse events through the tool machine and
// the resulting figures drawn not-xor on the picture, the two tool buttons (a double-click opens
// "Forskrift for linie"), the overlay that keeps lines and the marked rectangle across redraws,
// the rectangle's slots, and the table's way to move the readout cross.

#include <QObject>

#include "graph/KeyStep.h"

namespace velora::core {
class AppState;
namespace ui {
class MainWindow;
}
}  // namespace velora::core

namespace velora::graph {
class GraphView;
struct FigureList;
}  // namespace velora::graph

namespace velora::graph::ui {

class MouseWiring final : public QObject {
    Q_OBJECT
  public:
    // The window and the view must outlive this object.
    MouseWiring(core::AppState& state, core::ui::MainWindow& window, GraphView& view);
    ~MouseWiring() override;
    MouseWiring(const MouseWiring&) = delete;
    MouseWiring& operator=(const MouseWiring&) = delete;

    // EraseMouseRectangle and DrawMouseRectangle on the picture.
    void FillSlots();
    void OpenLineFormula(bool rectangle);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Draw(const FigureList& figures);

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    GraphView& m_view;
    TableReadoutCross m_tableCross;
    QObject* m_rectangleButton = nullptr;
    QObject* m_lineButton = nullptr;
};

}  // namespace velora::graph::ui
