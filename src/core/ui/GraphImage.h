#pragma once
// The graph picture ("Image"): a white image of the graph's pixel size, painted as it is, with
// the title label "StaticTitel" near its right edge. Everything that draws on the graph draws on
// Picture() and calls update().

#include <QImage>
#include <QWidget>

class QLabel;

namespace velora::core::ui {

class GraphImage : public QWidget {
    Q_OBJECT
  public:
    explicit GraphImage(QWidget* parent);

    QImage& Picture() { return m_picture; }
    const QImage& Picture() const { return m_picture; }
    // A new white picture of this size (the graph's size).
    void NewPicture(QSize size);
    QLabel* TitleLabel() const { return m_title; }
    void SetTitle(const QString& text);

  Q_SIGNALS:
    void TitleClicked();
    // The mouse on the picture (it is tracked without a button too), for the mouse tools.
    void PointerPressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void PointerMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void PointerReleased(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PlaceTitle();
    QImage m_picture;
    QLabel* m_title;
};

}  // namespace velora::core::ui
