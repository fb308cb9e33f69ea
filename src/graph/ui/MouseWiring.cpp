/*
 * Connects the picture's press, move and release signals to the mouse tool functions, draws each
 * returned figure list into the picture and repaints only the region it touched. The constructor
 * also adds the tool overlay to the view and installs m_tableCross as the table's readout, which
 * the destructor removes. It sets the two tool commands to pick the mouse tool and filters the two
 * tool buttons so that a double-click opens the line formula dialog. FillSlots gives the
 * rectangle's erase and draw slots lambdas that call back into this object.
 */
#include "graph/ui/MouseWiring.h"

#include <QAbstractButton>
#include <QEvent>

#include "core/AppState.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "graph/GraphView.h"
#include "graph/MouseTools.h"
#include "graph/ToolFigures.h"
#include "graph/ui/LineFormulaDialog.h"

namespace velora::graph::ui {

MouseWiring::MouseWiring(core::AppState& state, core::ui::MainWindow& window, GraphView& view)
    : m_state(state), m_window(window), m_view(view), m_tableCross(state) {
    view.AddOverlay(DrawMouseToolOverlay);
    state.TableData.InstallReadout(m_tableCross);
    core::ui::GraphImage* image = window.Image();
    // Packs the signal's button, modifier and position arguments into the PointerEvent the tool
    // functions take.
    const auto event = [](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
        return PointerEvent{b, m, p};
    };
    connect(
        image, &core::ui::GraphImage::PointerPressed, this,
        [this, image, event](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
            // Press and release get only the picture size, while move gets the whole picture.
            Draw(PressOnPicture(m_state, m_view.Scale(), image->Picture().size(), event(b, m, p))
                     .Figures);
        });
    connect(
        image, &core::ui::GraphImage::PointerMoved, this,
        [this, image, event](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
            Draw(MoveOnPicture(m_state, m_view.Scale(), image->Picture(), event(b, m, p)).Figures);
        });
    connect(
        image, &core::ui::GraphImage::PointerReleased, this,
        [this, image, event](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) {
            Draw(ReleaseOnPicture(m_state, m_view.Scale(), image->Picture().size(), event(b, m, p))
                     .Figures);
        });
    window.SetHandler(core::Act::RectangleTool,
                      [&state] { state.Tools.MouseTool = core::MouseToolRectangle; });
    window.SetHandler(core::Act::LineTool,
                      [&state] { state.Tools.MouseTool = core::MouseToolLine; });
    // A button missing from the window comes back null and is skipped by the filter loop.
    m_rectangleButton = window.ButtonOf(core::Act::RectangleTool);
    m_lineButton = window.ButtonOf(core::Act::LineTool);
    for (QObject* button : {m_rectangleButton, m_lineButton}) {
        if (button)
            button->installEventFilter(this);
    }
}

MouseWiring::~MouseWiring() {
    // Undoes the constructor's InstallReadout.
    m_state.TableData.RemoveReadout();
}

void MouseWiring::FillSlots() {
    auto& mouse = m_state.Mouse();
    mouse.EraseMouseRectangle.Fill([this] { Draw(EraseMarkedRectangle(m_state)); });
    mouse.DrawMouseRectangle.Fill([this] { Draw(DrawMarkedRectangle(m_state)); });
}

void MouseWiring::Draw(const FigureList& figures) {
    core::ui::GraphImage* image = m_window.Image();
    // Figures are scaled to the picture zoom before drawing. An empty touched region asks for no
    // repaint.
    const QRegion touched =
        DrawToolFigures(image->Picture(), FiguresAtZoom(figures, m_state.Tools.PictureZoom));
    if (!touched.isEmpty())
        image->update(touched);
}

void MouseWiring::OpenLineFormula(bool rectangle) {
    core::ui::GraphImage* image = m_window.Image();
    // The dialog draws into the picture itself, so the whole image is repainted afterwards, even
    // after cancel.
    RunLineFormulaDialog(m_state, rectangle, m_view.Scale(), image->Picture(), &m_window);
    image->update();
}

bool MouseWiring::eventFilter(QObject* watched, QEvent* event) {
    // The click that comes before a double-click has already chosen the tool.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_rectangleButton || watched == m_lineButton)) {
        // Returning true consumes the double-click, so the button does not receive it.
        OpenLineFormula(watched == m_rectangleButton);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velora::graph::ui
