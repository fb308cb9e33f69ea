// The memo window's own menu "Rediger" and its pop-up menu PopupMenu1.

#include <QClipboard>
#include <QColorDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>

#include "acquisition/TerminalText.h"
#include "acquisition/ui/MemoTerminal.h"
#include "core/AppState.h"
#include "core/ui/MemoWindow.h"

namespace velora::acquisition::ui {

namespace {

// Printing the memo comes with the printing layer; until then the item stays disabled.
constexpr bool kPrintingAvailable = false;

// Each action's shortcut is scoped to the widget the action is added to and that widget's
// children, so the keys fire only while the focus is inside the memo window; the empty default
// leaves the item without a shortcut.
QAction* Item(QMenu* menu, const QString& text, const QKeySequence& key = {}) {
    QAction* a = menu->addAction(text);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return a;
}

}  // namespace

// Delete, Copy and both Print items are enabled from this check.
bool MemoTerminal::MemoHasLines() const {
    return !m_text->document()->isEmpty();
}

// Enabled and checked states are recomputed in UpdateEditMenu each time the menu is about to open,
// rather than being tracked as the text changes.
void MemoTerminal::BuildEditMenu() {
    m_editMenu = m_menuBar->addMenu(QStringLiteral("Rediger"));
    m_editMenu->setObjectName(QStringLiteral("Rediger1"));
    m_editMenu->menuAction()->setStatusTip(
        QStringLiteral("Rediger: indsæt, kopi, slet og udskrivning..."));
    m_onTop = Item(m_editMenu, QStringLiteral("&Altid Øverst"));
    m_onTop->setCheckable(true);
    m_paste = Item(m_editMenu, QStringLiteral("&Indsæt"), QKeySequence(Qt::CTRL | Qt::Key_V));
    QAction* cut = Item(m_editMenu, QStringLiteral("Klip"), QKeySequence(Qt::CTRL | Qt::Key_X));
    QAction* all =
        Item(m_editMenu, QStringLiteral("&Marker alt"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m_delete = Item(m_editMenu, QStringLiteral("&Slet"), QKeySequence(Qt::Key_Delete));
    m_copy = Item(m_editMenu, QStringLiteral("&Kopi"), QKeySequence(Qt::CTRL | Qt::Key_C));
    m_editMenu->addSeparator();
    QAction* colour = Item(m_editMenu, QStringLiteral("&Baggrundsfarve..."));
    QAction* font = Item(m_editMenu, QStringLiteral("Skrifttype..."));
    m_print = Item(m_editMenu, QStringLiteral("&Udskriv"));
    m_editMenu->addSeparator();
    QAction* close = Item(m_editMenu, QStringLiteral("&Luk memo"));
    close->setStatusTip(QStringLiteral("Memoen lukkes, teksten slettes ikke"));
    // The shortcuts act while the memo window has the focus; the text field's own keys win
    // inside it, so the memo's Ctrl+C is routed to "&Kopi" by the event filter.
    m_memo->addActions(m_editMenu->actions());

    // Changing window flags on a visible top-level widget hides it in Qt, so the window is shown
    // again only if it was visible before the change.
    connect(m_onTop, &QAction::toggled, this, [this](bool on) {
        const bool shown = m_memo->isVisible();
        m_memo->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown)
            m_memo->show();
    });
    connect(m_paste, &QAction::triggered, m_text, &QPlainTextEdit::paste);
    connect(cut, &QAction::triggered, m_text, &QPlainTextEdit::cut);
    // The text field gets the focus first, so the selection is visible and a following Ctrl+C
    // reaches the event filter's Copy.
    connect(all, &QAction::triggered, this, [this] {
        m_text->setFocus();
        m_text->selectAll();
    });
    // This removes only the current selection; with nothing selected the text is left unchanged.
    connect(m_delete, &QAction::triggered, this,
            [this] { m_text->textCursor().removeSelectedText(); });
    // Copy goes through MemoTerminal::Copy instead of QPlainTextEdit::copy, so the clipboard gets
    // the text shaped by CopyText.
    connect(m_copy, &QAction::triggered, this, &MemoTerminal::Copy);
    connect(colour, &QAction::triggered, this, [this] {
        // The dialog starts from the current base colour; cancelling returns an invalid colour,
        // and the palette stays as it was.
        const QColor c = QColorDialog::getColor(m_text->palette().color(QPalette::Base), m_memo,
                                                QStringLiteral("Baggrundsfarve"));
        if (!c.isValid())
            return;
        QPalette p = m_text->palette();
        p.setColor(QPalette::Base, c);
        m_text->setPalette(p);
    });
    connect(font, &QAction::triggered, this, [this] {
        bool ok = false;
        // ok stays false when the dialog is cancelled, and the font is kept.
        const QFont f = QFontDialog::getFont(&ok, m_text->font(), m_memo);
        if (ok)
            m_text->setFont(f);
    });
    // Closing only hides the window; the memo text remains for the next time it is shown.
    connect(close, &QAction::triggered, this, &MemoTerminal::CloseMemo);
    connect(m_editMenu, &QMenu::aboutToShow, this, &MemoTerminal::UpdateEditMenu);
}

void MemoTerminal::UpdateEditMenu() {
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    // Paste is enabled only when the clipboard holds text; a null mime-data pointer counts as no
    // text.
    m_paste->setEnabled(clip != nullptr && clip->hasText());
    // The check mark is read back from the real window flags, so it matches the window even if the
    // flag was changed elsewhere.
    m_onTop->setChecked(m_memo->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const bool lines = MemoHasLines();
    m_delete->setEnabled(lines);
    m_copy->setEnabled(lines);
    // Print stays disabled whatever the text holds, as long as kPrintingAvailable is false.
    m_print->setEnabled(lines && kPrintingAvailable);
}

void MemoTerminal::BuildPopup() {
    m_popup = new QMenu(m_text);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupPrint = m_popup->addAction(QStringLiteral("&Udskriv"));
    m_popupGraph = m_popup->addAction(QStringLiteral("&Graf (t,f(t)) ..."));
    m_popupSettings = m_popup->addAction(QStringLiteral("&Indstil terminal ..."));
    m_popupBar = m_popup->addAction(QStringLiteral("Vis &Terminalbar"));
    m_popupBar->setCheckable(true);
    m_popupNumbers = m_popup->addAction(QStringLiteral("Vis &Datas Talværdier"));
    m_popupNumbers->setCheckable(true);
    connect(m_popupGraph, &QAction::triggered, this, &MemoTerminal::MeasureGraph);
    connect(m_popupSettings, &QAction::triggered, this, &MemoTerminal::ChangeSettings);
    connect(m_popupBar, &QAction::triggered, this, &MemoTerminal::ToggleBar);
    // This item toggles the Terminal menu's own action, whose toggled handler writes
    // m_session.ListNumbers, so both menus share one state.
    connect(m_popupNumbers, &QAction::triggered, m_listNumbers, &QAction::toggle);
    connect(m_popup, &QMenu::aboutToShow, this, &MemoTerminal::UpdatePopup);
    // The custom policy replaces QPlainTextEdit's standard context menu; the click position is
    // mapped to screen coordinates for popup.
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_text, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_text->mapToGlobal(at)); });
}

void MemoTerminal::UpdatePopup() {
    // UpdateTerminalMenu runs first because it may hide Panel1 for a calculator lab, and the bar
    // state read next must reflect that.
    UpdateTerminalMenu();
    const bool bar = m_panel1->isVisible() || m_panel3->isVisible();
    m_popupPrint->setEnabled(MemoHasLines() && kPrintingAvailable);
    m_popupBar->setChecked(bar);
    m_popupSettings->setEnabled(bar);
    m_popupNumbers->setChecked(m_listNumbers->isChecked());
    m_popupGraph->setEnabled(m_panel1->isVisible());
}

void MemoTerminal::Copy() {
    // With no selection, the start equals the end and the length passed is 0; CopyText also gets
    // the apparatus number and list separator, and an empty result leaves the clipboard untouched.
    const QTextCursor cursor = m_text->textCursor();
    const QString text = CopyText(m_text->toPlainText(), cursor.selectionStart(),
                                  cursor.selectionEnd() - cursor.selectionStart(),
                                  m_state.Shell.ApparatusNumber, m_state.Config.ListSeparator);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void MemoTerminal::CloseMemo() {
    m_memo->hide();
}

}  // namespace velora::acquisition::ui
