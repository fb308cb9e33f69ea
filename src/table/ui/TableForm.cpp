/*
 * Holds the table window's contents: a menu bar, a tool bar, a formula panel, a TableGridView and
 * a status line stacked in one column, all driven by the table data in AppState. The form
 * registers with the data through InstallView and unregisters in its destructor. RefreshTable,
 * RowWritten, TableCleared and FollowPoint bring the grid up to date after the data changes.
 * Commands are QActions stored in m_actions by TableAct and run table-level functions on m_state;
 * the editing ones are refused while a run is active. UpdateStates re-derives every check and
 * enabled state from the data, the grid's options and the clipboard, and runs before each menu
 * opens.
 */
#include "table/ui/TableForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/AppState.h"
#include "table/FollowRow.h"
#include "table/GraphFromTable.h"
#include "table/SpreadsheetFile.h"
#include "table/TableCommands.h"
#include "table/TableGridModel.h"
#include "table/TablePaste.h"
#include "table/ui/GridCellDelegate.h"
#include "table/ui/QtDesktopOpener.h"

namespace velora::table::ui {

namespace {

// Row-number column widths in pixels: 35 when the form is built, 33 after TableCleared.
constexpr int kCreatedRowNumberWidth = 35;
constexpr int kClearedRowNumberWidth = 33;

// GridOption values are the tools' offsets from EditDirect: EditDirect becomes option 0, the
// action after it option 1, and so on.
GridOption OptionOf(TableAct a) {
    return static_cast<GridOption>(static_cast<int>(a) - static_cast<int>(TableAct::EditDirect));
}

}  // namespace

// m_opener is initialised from m_desktop, so m_desktop must be declared before it in the class;
// members are initialised in declaration order.
TableForm::TableForm(core::AppState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_desktop(std::make_unique<QtDesktopOpener>()),
      m_opener(m_desktop.get()) {
    setObjectName(QStringLiteral("TableForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_grid = new TableGridView(state, this);
    m_grid->SetRowNumberWidth(kCreatedRowNumberWidth);
    // The block-paste hooks are set only when the grid's delegate is a GridCellDelegate.
    if (auto* cells = qobject_cast<GridCellDelegate*>(m_grid->itemDelegate())) {
        cells->SetBlockPaste(
            [this] {
                const QClipboard* clipboard = QGuiApplication::clipboard();
                // Counts as a block only when HoldsSeveralCells, given the configured list
                // separator, finds several cells. No clipboard means no block.
                return clipboard &&
                       HoldsSeveralCells(clipboard->text(), m_state.Config.ListSeparator);
            },
            [this] { Paste(); });
    }
    // The context menu comes from the customContextMenuRequested connection below, which shows
    // m_popup.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);

    // BuildMenus must come before BuildToolBar, because the print button connects to the Print
    // action that BuildMenus creates.
    BuildMenus();
    column->setMenuBar(m_menuBar);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolPanel"));
    BuildToolBar(bar);
    column->addWidget(bar);
    column->addWidget(BuildFormulaPanel());
    column->addWidget(m_grid, 1);

    m_messagePanel = new QLabel(this);
    m_messagePanel->setObjectName(QStringLiteral("messagePanel"));
    m_messagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_messagePanel->setTextFormat(Qt::PlainText);
    // The status line keeps one text line's height plus 6 pixels even when it is empty.
    m_messagePanel->setMinimumHeight(m_messagePanel->fontMetrics().height() + 6);
    m_messagePanel->setContentsMargins(4, 0, 4, 0);
    column->addWidget(m_messagePanel);

    connect(m_grid, &TableGridView::CellSelected, this, &TableForm::OnCellSelected);
    // A refused move is drawn back where it was.
    connect(m_grid, &TableGridView::ColumnMoved, this, [this](int from, int to) {
        // While a run is active the move is not tried, and the refresh puts the header back.
        // Otherwise a true from MoveColumn refreshes the grid to the new order.
        if (RefusedWhileRunning(m_state) || MoveColumn(m_state.TableData, from, to))
            table::RefreshTable(m_state);
    });
    connect(m_grid, &TableGridView::RowMoved, this, [this](int from, int to) {
        // The same as for columns: a refusal redraws the old order, and a successful move redraws
        // the new one.
        if (RefusedWhileRunning(m_state) || MoveRow(m_state.TableData, from, to))
            table::RefreshTable(m_state);
    });
    connect(m_grid, &TableGridView::OptionsChanged, this, [this] {
        // A tool change alters the checked tools and the endings of the status line.
        UpdateStates();
        UpdateStatusLine();
    });
    // A typed value is shown in the status line as soon as the editor closes.
    connect(m_grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // Selecting the current cell again after the editor closes lets SelectCell rebuild
        // MessageText from the new value.
        SelectCell(m_state, m_grid->CurrentGridColumn(), m_grid->CurrentGridRow(),
                   m_grid->OptionOn(GridOption::RangeSelect),
                   m_grid->OptionOn(GridOption::Editing));
        m_messagePanel->setText(m_state.TableData.MessageText);
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        UpdateStates();
        // States are refreshed first so the pop-up's checks match the grid. pos is in viewport
        // coordinates, hence the mapping through the viewport.
        m_popup->popup(m_grid->viewport()->mapToGlobal(pos));
    });

    // "&Indsæt" follows the clipboard, so that its key works the moment text arrives.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, &TableForm::UpdateStates);
    }

    // The view is installed and the grid filled only after every widget exists, since RefreshTable
    // and UpdateStates touch the formula panel, lock button and measure buttons.
    m_state.TableData.InstallView(*this);
    RefreshTable();
    UpdateStates();
}

TableForm::~TableForm() {
    // Undoes the InstallView made in the constructor.
    m_state.TableData.RemoveView();
}

QAction* TableForm::MakeAction(TableAct a, const QString& caption, const QString& hint) {
    auto* action = new QAction(caption, this);
    if (!hint.isEmpty())
        action->setStatusTip(hint);
    // Each TableAct has one slot in m_actions. Making a second action for the same TableAct
    // replaces the pointer, and the earlier action stays a child of the form.
    m_actions[static_cast<std::size_t>(a)] = action;
    return action;
}

// Every command of the table window, with its caption, hint, key and slot.
void TableForm::BuildActions() {
    // Connects triggered to a slot that takes no arguments and returns the action, so the caller
    // can set a shortcut on it.
    auto connectTo = [this](QAction* action, void (TableForm::*slot)()) {
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QAction* copy =
        connectTo(MakeAction(TableAct::Copy, QStringLiteral("&Kopier")), &TableForm::CopySelection);
    copy->setShortcut(QKeySequence::Copy);
    QAction* cut =
        connectTo(MakeAction(TableAct::Cut, QStringLiteral("&Klip")), &TableForm::DeleteSelection);
    cut->setShortcut(QKeySequence::Cut);
    QAction* paste =
        connectTo(MakeAction(TableAct::Paste, QStringLiteral("&Indsæt")), &TableForm::Paste);
    paste->setShortcut(QKeySequence::Paste);
    QAction* all = connectTo(MakeAction(TableAct::SelectAll, QStringLiteral("&Marker alt")),
                             &TableForm::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    connectTo(MakeAction(TableAct::SelectColumn, QStringLiteral("Marker s&øjle")),
              &TableForm::SelectColumn);
    connectTo(MakeAction(TableAct::DeleteAll, QStringLiteral("Slet alt")), &TableForm::DeleteAll);
    connectTo(MakeAction(TableAct::CopyToSpreadsheet, QStringLiteral("Kopi til &Excel"),
                         QStringLiteral("Kopi tabel til Excel")),
              &TableForm::CopyToSpreadsheet);
    connectTo(MakeAction(TableAct::Font, QStringLiteral("&Skrifttype...")), &TableForm::ChooseFont);
    QAction* top = MakeAction(TableAct::StayOnTop, QStringLiteral("&Altid øverst"));
    top->setCheckable(true);
    // SetStayOnTop takes the new checked state from triggered(bool).
    connect(top, &QAction::triggered, this, &TableForm::SetStayOnTop);
    QAction* print = MakeAction(TableAct::Print, QStringLiteral("&Udskriv ..."));
    connect(print, &QAction::triggered, this, [this] {
        if (m_print)
            m_print();
    });
    QAction* close = MakeAction(TableAct::Close, QStringLiteral("&Luk Tabel"),
                                QStringLiteral("Tabellen lukkes, men data slettes ikke"));
    // Closes the window that holds the form, which may be the host tool window rather than the
    // form itself.
    connect(close, &QAction::triggered, this, [this] { window()->close(); });
    QAction* lock = MakeAction(TableAct::HeaderLock, QStringLiteral("&Lås Hoved"));
    lock->setCheckable(true);
    connect(lock, &QAction::triggered, this, &TableForm::ToggleHeaderLock);
    BuildFunctionActions();

    // The seven captions follow TableAct from EditDirect, so tools[i] belongs to EditDirect + i
    // and to option i.
    const std::array<const char16_t*, 7> tools = {
        u"Editer direkte", u"Marker område tilladt", u"Flyt rækker", u"Flyt søjler",
        u"Juster søjler",  u"Juster rækker",         u"Marker række"};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const auto a =
            static_cast<TableAct>(static_cast<int>(TableAct::EditDirect) + static_cast<int>(i));
        QAction* action = MakeAction(a, QString::fromUtf16(tools[i]));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, a](bool on) { m_grid->SetOption(OptionOf(a), on); });
    }
}

// The menu bar ("&Rediger", "&Musetools", "&Funktioner") and the grid's pop-up menu.
void TableForm::BuildMenus() {
    // Actions are built first because every menu below fetches them by TableAct.
    BuildActions();
    m_menuBar = new QMenuBar(this);
    // Kept inside the form rather than moved into a platform menu bar, so it stays with the table
    // wherever the form is hosted.
    m_menuBar->setNativeMenuBar(false);
    const QList<QAction*> clipboard = {Action(TableAct::Copy), Action(TableAct::Cut),
                                       Action(TableAct::Paste)};
    m_editMenu = m_menuBar->addMenu(QStringLiteral("&Rediger"));
    m_editMenu->setObjectName(QStringLiteral("Rediger1"));
    m_editMenu->addActions(clipboard);
    m_editMenu->addSeparator();
    m_editMenu->addActions(
        {Action(TableAct::SelectAll), Action(TableAct::SelectColumn), Action(TableAct::DeleteAll)});
    m_editMenu->addSeparator();
    m_editMenu->addAction(Action(TableAct::CopyToSpreadsheet));
    m_editMenu->addSeparator();
    m_editMenu->addActions({Action(TableAct::Font), Action(TableAct::StayOnTop)});
    m_editMenu->addSeparator();
    m_editMenu->addActions({Action(TableAct::Print), Action(TableAct::Close)});
    // Each menu refreshes its checks and enabled states just before it opens.
    connect(m_editMenu, &QMenu::aboutToShow, this, &TableForm::UpdateStates);

    m_toolsMenu = m_menuBar->addMenu(QStringLiteral("&Musetools"));
    m_toolsMenu->setObjectName(QStringLiteral("MuseTools1"));
    // Every action from EditDirect up to Count goes into Musetools, so the tools must be the last
    // entries of TableAct.
    for (int i = static_cast<int>(TableAct::EditDirect); i < static_cast<int>(TableAct::Count);
         ++i) {
        m_toolsMenu->addAction(Action(static_cast<TableAct>(i)));
    }
    connect(m_toolsMenu, &QMenu::aboutToShow, this, &TableForm::UpdateStates);

    m_functionsMenu = m_menuBar->addMenu(QStringLiteral("&Funktioner"));
    m_functionsMenu->setObjectName(QStringLiteral("Funktioner1"));
    m_functionsMenu->addActions({Action(TableAct::HeaderLock), Action(TableAct::ShowFormulaPanel)});
    m_functionsMenu->addSeparator();
    m_functionsMenu->addActions({Action(TableAct::Differentiation), Action(TableAct::Integration),
                                 Action(TableAct::Smoothing), Action(TableAct::SensorConversion),
                                 Action(TableAct::Fourier)});
    m_functionsMenu->addSeparator();
    m_functionsMenu->addActions(
        {Action(TableAct::Statistics), Action(TableAct::Sort), Action(TableAct::AverageData)});
    m_functionsMenu->addSeparator();
    m_functionsMenu->addActions({Action(TableAct::Format), Action(TableAct::Graph)});
    connect(m_functionsMenu, &QMenu::aboutToShow, this, &TableForm::UpdateStates);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenuTabel"));
    m_popup->addActions(clipboard);
    m_popup->addSeparator();
    m_popup->addActions({Action(TableAct::SelectAll), Action(TableAct::SelectColumn)});
    m_popup->addSeparator();
    m_popup->addActions({Action(TableAct::HeaderLock), Action(TableAct::ShowFormulaPanel)});
    // The shortcuts work while the grid has the focus, whichever window holds the table.
    for (QAction* a : clipboard + QList<QAction*>{Action(TableAct::SelectAll)}) {
        // Only Copy, Cut, Paste and Select all are added to the form itself. Their keys fire
        // whenever the focus is on the form or any of its children.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
}

void TableForm::BuildToolBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    auto button = [bar, row](const QString& name, const QString& text, const QString& tip) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(false);
        row->addWidget(b);
        return b;
    };
    m_spreadsheetButton = button(QStringLiteral("SpeedButton7"), QStringLiteral("Excel"),
                                 QStringLiteral("Kopi tabel til Excel"));
    // Checkable so that CopyToSpreadsheet can show it pressed while the copy runs.
    m_spreadsheetButton->setCheckable(true);
    connect(m_spreadsheetButton, &QToolButton::clicked, this, &TableForm::CopyToSpreadsheet);
    m_lockButton = button(QStringLiteral("LasHovedButton"), QStringLiteral("Lås hoved"),
                          QStringLiteral("Lås hoved"));
    m_lockButton->setCheckable(true);
    connect(m_lockButton, &QToolButton::clicked, this, &TableForm::ToggleHeaderLock);
    QToolButton* print = button(QStringLiteral("UdskrivButton"), QStringLiteral("Udskriv"),
                                QStringLiteral("Udskriv tabellen"));
    // The button triggers the same action as the menu entry, so both reach m_print.
    connect(print, &QToolButton::clicked, Action(TableAct::Print), &QAction::trigger);
    m_measureButton = new QPushButton(QStringLiteral("Mål"), bar);
    m_measureButton->setObjectName(QStringLiteral("TableMeasureButton"));
    m_measureButton->setToolTip(QStringLiteral("Mål en række"));
    m_stopButton = new QPushButton(QStringLiteral("Stop"), bar);
    m_stopButton->setObjectName(QStringLiteral("TableStopButton"));
    m_stopButton->setToolTip(QStringLiteral("Stop målingerne"));
    for (QPushButton* b : {m_measureButton, m_stopButton}) {
        // With auto-default off, neither button becomes a default button that Enter would press.
        b->setAutoDefault(false);
        b->hide();
        row->addWidget(b);
    }
    connect(m_measureButton, &QPushButton::clicked, this, [this] {
        // Until SetMeasureHandlers supplies handlers, both buttons do nothing.
        if (m_measure)
            m_measure();
    });
    connect(m_stopButton, &QPushButton::clicked, this, [this] {
        if (m_stop)
            m_stop();
    });
    row->addStretch(1);
}

void TableForm::SetMeasureHandlers(std::function<void()> measure, std::function<void()> stop) {
    m_measure = std::move(measure);
    m_stop = std::move(stop);
}

void TableForm::UpdateMeasureButtons() {
    const bool shown = m_state.TableData.MeasureButtonsShown;
    m_measureButton->setVisible(shown);
    m_stopButton->setVisible(shown);
    // A timed run takes its rows itself; "»Retur« for hver måling" takes one at each press.
    m_measureButton->setEnabled(shown && !m_state.Run.TimerEnabled);
    // Stop stays enabled whenever the buttons are shown, whether or not a timer drives the run.
    m_stopButton->setEnabled(shown);
    m_messagePanel->setText(m_state.TableData.MessageText);
}

void TableForm::RefreshTable() {
    m_grid->Sync();
    m_messagePanel->setText(m_state.TableData.MessageText);
    // A top-level form keeps its own title; a hosted one gives the hosting window the table's
    // caption.
    if (window() != this)
        window()->setWindowTitle(m_state.TableData.Caption);
    UpdateStates();
}

void TableForm::RowWritten(int gridRow) {
    // Only the written row is re-read, so a run that adds rows does not redraw the whole grid.
    m_grid->SyncRow(gridRow);
    m_messagePanel->setText(m_state.TableData.MessageText);
}

void TableForm::TableCleared() {
    m_grid->SetRowNumberWidth(kClearedRowNumberWidth);
}

void TableForm::FollowPoint(int gridRow) {
    // A hidden window skips both the selection and the scrolling.
    if (!window()->isVisible())
        return;
    const auto& t = m_state.TableData;
    TableGridModel* model = m_grid->Model();
    const QModelIndex current = model->GridIndex(1, gridRow);
    // An invalid index for column 1 of gridRow ends the call before anything is selected or
    // scrolled.
    if (!current.isValid())
        return;
    {
        // The cursor chose the point: selecting its row must not move the cross in turn.
        const QSignalBlocker blocker(m_grid->selectionModel());
        // Selects gridRow from column 1 up to column ColCount - 1.
        m_grid->SelectRect(core::TableRect{1, gridRow, t.ColCount - 1, gridRow});
        m_grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    const int firstRow = model->GridRow(0);
    // Counts the full rows that fit in the viewport, guarding against a zero row height: a
    // 300-pixel viewport with 24-pixel rows shows 12.
    const int shown = m_grid->viewport()->height() / std::max(m_grid->RowHeight(), 1);
    // rowAt(0) is -1 on an empty view, so it is raised to 0 before being turned into a grid row.
    const int top = model->GridRow(std::max(m_grid->rowAt(0), 0));
    const int newTop = FollowTopRow(top, gridRow, shown, firstRow);
    // The scroll bar counts from the first row, so its value is the new top minus firstRow.
    if (newTop != top)
        m_grid->verticalScrollBar()->setValue(newTop - firstRow);
    m_grid->viewport()->update();
}

void TableForm::OnCellSelected(int column, int row) {
    SelectCell(m_state, column, row, m_grid->OptionOn(GridOption::RangeSelect),
               m_grid->OptionOn(GridOption::Editing));
    m_messagePanel->setText(m_state.TableData.MessageText);
    // Shows the formula of the column that SelectCell made current.
    ShowFormulaOf(m_state.TableData.CurrentColumn);
}

void TableForm::UpdateStatusLine() {
    auto& t = m_state.TableData;
    // The text is rebuilt from the current message and the two tool options, then stored back so
    // later reads of MessageText include the endings.
    t.MessageText = WithToolEndings(t.MessageText, m_grid->OptionOn(GridOption::RangeSelect),
                                    m_grid->OptionOn(GridOption::Editing));
    m_messagePanel->setText(t.MessageText);
}

void TableForm::UpdateStates() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    // Paste is enabled whenever the clipboard holds any text, whether one cell or many.
    Action(TableAct::Paste)->setEnabled(mime && mime->hasText());
    Action(TableAct::StayOnTop)->setChecked(StaysOnTop());
    // FixedRows of 2 or more counts as locked, matching the test in ToggleHeaderLock.
    const bool locked = m_state.TableData.FixedRows >= 2;
    Action(TableAct::HeaderLock)->setChecked(locked);
    Action(TableAct::ShowFormulaPanel)->setChecked(!m_formulaPanel->isHidden());
    m_lockButton->setChecked(locked);
    UpdateMeasureButtons();
    for (int i = static_cast<int>(TableAct::EditDirect); i < static_cast<int>(TableAct::Count);
         ++i) {
        const auto a = static_cast<TableAct>(i);
        Action(a)->setChecked(m_grid->OptionOn(OptionOf(a)));
    }
}

// Reads the hint from the window that holds the form, which is the tool window when the form is
// hosted.
bool TableForm::StaysOnTop() const {
    return window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TableForm::CopySelection() {
    auto& t = m_state.TableData;
    // The grid's selection is stored in the data first, so SelectionText and later commands work
    // on the same rectangle.
    t.Selection = m_grid->Selection();
    const QString text = SelectionText(t, t.Selection, m_state.Config.DecimalSeparator,
                                       m_state.Config.ListSeparator);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void TableForm::DeleteSelection() {
    // The Klip action runs this slot; it does nothing while a run is active.
    if (RefusedWhileRunning(m_state))
        return;
    table::DeleteSelection(m_state, m_grid->Selection());
}

void TableForm::Paste() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || RefusedWhileRunning(m_state))
        return;
    const QString text = clipboard->text();
    if (text.isEmpty())
        return;
    // The block goes where the selection starts. The names change only when it goes into the
    // names row: that row itself (with "Lås hoved" off) or whole columns, picked by their header.
    const core::TableRect at = m_grid->Selection();
    auto& t = m_state.TableData;
    // Left is raised to at least 1, so a selection starting at column 0 pastes into column 1.
    t.CurrentColumn = std::max(at.Left, 1);
    const bool intoNames = at.Top <= 1 || m_grid->WholeColumnsSelected();
    // A selection starting at grid row 5 pastes from data row 4; a start at row 0 or 1, or whole
    // columns, pastes into the names row 0.
    PasteText(m_state, text, intoNames ? 0 : at.Top - 1);
}

void TableForm::SelectAll() {
    m_state.TableData.Selection = SelectAllRect(m_state.TableData);
    m_grid->SelectRect(m_state.TableData.Selection);
}

void TableForm::SelectColumn() {
    m_state.TableData.CurrentColumn = m_grid->CurrentGridColumn();
    m_state.TableData.Selection = SelectColumnRect(m_state.TableData);
    m_grid->SelectRect(m_state.TableData.Selection);
}

void TableForm::DeleteAll() {
    if (RefusedWhileRunning(m_state))
        return;
    // SelectAll stores the full rectangle in Selection and in the grid before table::DeleteAll
    // runs.
    SelectAll();
    table::DeleteAll(m_state);
}

void TableForm::CopyToSpreadsheet() {
    m_spreadsheetButton->setChecked(true);
    // The wait cursor and the pressed button last only for the copy itself; the result is reported
    // after both are restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString folder = QDir::tempPath();
    const SpreadsheetCopy copy = table::CopyToSpreadsheet(m_state, *m_opener, folder);
    QApplication::restoreOverrideCursor();
    m_spreadsheetButton->setChecked(false);
    ReportSpreadsheetCopy(m_state, copy, folder);
}

void TableForm::ToggleHeaderLock() {
    auto& t = m_state.TableData;
    // Switches between one fixed row and two; any value of 2 or more unlocks back to 1.
    t.FixedRows = t.FixedRows >= 2 ? 1 : 2;
    table::RefreshTable(m_state);
}

void TableForm::SetStayOnTop(bool on) {
    QWidget* w = window();
    // Visibility is read before the flags change, because changing the flags hides the window.
    const bool visible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        w->show();  // new window flags hide the window
    UpdateStates();
}

void TableForm::ChooseFont() {
    bool ok = false;
    const QFont font =
        QFontDialog::getFont(&ok, m_grid->font(), this, QStringLiteral("Skrifttype for tabel"));
    // A cancelled dialog leaves the grid's font unchanged.
    if (ok)
        m_grid->setFont(font);
}

}  // namespace velora::table::ui
