// The main window's events: hints, resizing, keys, closing, and the clipboard commands.

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSvgGenerator>
#include <QTimer>

#include "core/AppState.h"
#include "core/GraphClipboard.h"
#include "core/IntegerText.h"
#include "core/KeyMap.h"
#include "core/MainWindowRules.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/MeterWindow.h"
#include "core/ui/StatusPanels.h"
#include "core/ui/TableWindowHost.h"

namespace velora::core::ui {

namespace {

Key KeyOfQt(int qtKey) {
    switch (qtKey) {
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_Plus:
            return Key::Plus;
        case Qt::Key_Minus:
            return Key::Minus;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_Tab:
            return Key::Tab;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        default:
            return Key::Other;
    }
}

TitleText TitleOf(const GraphImage* image) {
    const QLabel* label = image->TitleLabel();
    return {label->text(), label->pos(), label->font()};
}

}  // namespace

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (m_state.Shell.HintTarget <= 1)
            m_status->ShowHint(tip);
        return true;
    }
    if (event->type() == QEvent::WindowActivate)
        m_state.Shell.HintTarget = 0;
    return QMainWindow::event(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ResizeGraph();
}

void MainWindow::ResizeGraph() {
    // The photograph keeps its own size; a graph drawn from a picture's scan is a graph.
    if (m_state.Shell.PictureShown)
        return;
    if (!ResizePicture())
        return;
    if (m_state.Shell.ShowStartHint)
        DrawStartHint();
}

bool MainWindow::FitGraphToWindow() {
    if (m_state.Shell.PictureShown)
        return false;
    const QSize before = m_image->Picture().size();
    return ResizePicture() && m_image->Picture().size() != before;
}

bool MainWindow::ResizePicture() {
    const QSize client(width(), height() - menuBar()->sizeHint().height());
    const auto size =
        GraphSizeForClient(client, m_panelScroll->width(), statusBar()->sizeHint().height());
    if (!size)
        return false;
    if (*size == m_image->Picture().size())
        return true;
    const QSize oldSize = m_image->Picture().size();
    m_image->NewPicture(*size);
    // The redraw puts a marked rectangle back on the picture, where the new size puts it.
    if (m_state.Marked.RectMarked)
        m_state.Marked.PixelRect = ScaleRectangle(m_state.Marked.PixelRect, oldSize, *size);
    m_state.Graph().Redraw();
    m_status->ShowAxisNames(QStringLiteral("x: ") + IntegerText(size->width()),
                            QStringLiteral("y: ") + IntegerText(size->height()));
    return true;
}

void MainWindow::DrawStartHint() {
    m_state.Shell.ShowStartHint = false;
    QPainter painter(&m_image->Picture());
    QFont bold = m_image->font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    const int h = QFontMetrics(bold).height();
    const QStringList lines = StartHintLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter.drawText(150, 20 + static_cast<int>(i) * h + QFontMetrics(bold).ascent(), lines[i]);
    }
    m_image->update();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (MessageDialog(m_state, ShutdownQuestion(m_state), KindChoice, BtnYes | BtnNo) !=
        ResultYes) {
        event->ignore();
        return;
    }
    m_timer->stop();
    m_state.Run.TimerEnabled = false;
    m_memo->close();
    m_meter->close();
    m_table->close();
    event->accept();
}

bool MainWindow::HandleKey(QKeyEvent* event, bool down) {
    // No keys while a drag on the picture lasts.
    if ((!down && event->isAutoRepeat()) || m_state.Tools.DragActive)
        return false;
    // The cursor keys step when they come up; Shift, Ctrl or Alt count as they were held when
    // the key went down, also when the modifier is let go first.
    const Qt::KeyboardModifiers m =
        !down && event->key() == m_pressedKey ? m_pressedModifiers : event->modifiers();
    const KeyModifiers mods{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                            m.testFlag(Qt::AltModifier)};
    const KeyResult r = MapKey(KeyOfQt(event->key()), down, mods, m_state.Store.SoundCount);
    switch (r.Command) {
        case KeyCommand::None:
            return false;
        case KeyCommand::SoundPageBack:
        case KeyCommand::SoundPageForward:
            m_state.Tasks().PageSoundView(m_state, r.Command, mods.Alt);
            return true;
        default:
            m_state.Tasks().MoveReadoutCursor(m_state, r.Command, r.ModifierState);
            return true;
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event, true))
        QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!HandleKey(event, false))
        QMainWindow::keyReleaseEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // Every key press in this window, also one a child takes (the scroll areas take the cursor
    // keys): the modifiers that go with its release.
    if (type == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            m_pressedKey = key->key();
            m_pressedModifiers = key->modifiers();
        }
    }
    // Tab moves the readout cursor instead of the focus, while this window is the active one and
    // no mouse button is held (a drag).
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        QApplication::activeWindow() == this && QApplication::mouseButtons() == Qt::NoButton &&
        QApplication::activeModalWidget() == nullptr) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyRelease)
            HandleKey(key, false);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::CedeKeysTo(QWidget* focusWindow) {
    // Qt keeps the main window's keys live while one of its tool windows (the table) has the
    // focus; a key that window has a command of its own for would then be ambiguous and do
    // nothing. A key belongs to the window that has the focus: such a key of ours waits.
    QList<QKeySequence> taken;
    if (focusWindow && focusWindow != this) {
        for (const QAction* a : focusWindow->findChildren<QAction*>())
            taken += a->shortcuts();
    }
    for (int i = 0; i < ActionCount; ++i) {
        QAction* action = m_actions->Get(static_cast<Act>(i));
        if (action->shortcut().isEmpty())
            continue;
        const Qt::ShortcutContext context =
            taken.contains(action->shortcut()) ? Qt::WidgetShortcut : Qt::WindowShortcut;
        if (action->shortcutContext() != context)
            action->setShortcutContext(context);
    }
}

void MainWindow::CopyBitmap() {
    std::optional<QRect> marked;
    if (m_state.Marked.RectMarked && !m_state.Marked.PixelRect.isEmpty()) {
        marked = m_state.Marked.PixelRect;
    }
    const QImage image = ClipboardPicture(m_image->Picture(), TitleOf(m_image), marked);
    QGuiApplication::clipboard()->setImage(image);
}

void MainWindow::CopyMetafile() {
    if (m_state.Shell.PictureShown || m_state.Store.PictureFileLoaded()) {
        CopyBitmap();
        return;
    }
    const QSize size = m_image->Picture().size();
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(m_image->TitleLabel()->text());
        QPainter painter(&generator);
        painter.setFont(m_image->font());
        if (!m_state.Graph().DrawGraphTo(painter))
            painter.drawImage(0, 0, m_image->Picture());
        PaintTitle(painter, TitleOf(m_image));
    }
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), svg.data());
    mime->setImageData(ClipboardPicture(m_image->Picture(), TitleOf(m_image), std::nullopt));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void MainWindow::PasteBitmap() {
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (pasted.isNull())
        return;
    QPainter painter(&m_image->Picture());
    painter.drawImage(0, 0, pasted);
    m_image->update();
}

}  // namespace velora::core::ui
