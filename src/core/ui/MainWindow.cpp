/*
 * Builds the main window: the command actions, a scrolled column of mode panels, the graph picture
 * in its own scroll area, menus, pop-ups and a QTimer that drives measurement runs. Every command
 * handler is followed by RefreshStates, which computes WindowStates from AppState and the live
 * UiFacts. It applies them to the actions, menus and lists, and starts or stops the timer to match
 * the run state. ShowFace picks the visible panel from the mode table. In construction the sinks
 * are installed, the graph and table are cleared, and the menus are built before the handlers are
 * installed in one batch.
 */
#include "core/ui/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ActionStates.h"
#include "core/AppState.h"
#include "core/CommandLine.h"
#include "core/Indicators.h"
#include "core/IntegerText.h"
#include "core/KeyMap.h"
#include "core/MainWindowRules.h"
#include "core/MeasurementCycle.h"
#include "core/MenuTables.h"
#include "core/ModeTable.h"
#include "core/RunTexts.h"
#include "core/SpectrumLists.h"
#include "core/StoreOperations.h"
#include "core/ui/AboutBox.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/MenuBuilder.h"
#include "core/ui/MeterWindow.h"
#include "core/ui/StatusPanels.h"
#include "core/ui/TableWindowHost.h"

namespace velora::core::ui {

namespace {

// kPanelWidth is the fixed pixel width of the panel column; kTimerMs is only the first interval,
// since each tick and refresh restarts the timer with MsToNextTick.
constexpr int kPanelWidth = 76;
constexpr int kTimerMs = 50;

}  // namespace

MainWindow::MainWindow(AppState& state, QWidget* parent) : QMainWindow(parent), m_state(state) {
    setObjectName(QStringLiteral("DataForm"));
    // While ShowStartHint is set, ShowFace leaves the picture's size alone.
    m_state.Shell.ShowStartHint = true;
    m_state.Shell.PictureShown = 0;

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the size is worked out for 1024 by 768.
    const InitialGeometry geometry = InitialWindowSize(screen ? screen->size() : QSize(1024, 768));
    move(0, 0);
    resize(geometry.Size);
    if (geometry.Maximised)
        setWindowState(Qt::WindowMaximized);

    m_actions = new ActionSet(this);
    // A shortcut is live only while its action belongs to a widget; the tools menus get their
    // actions only when they open, and F2/F3 must work before that.
    for (int i = 0; i < ActionCount; ++i) {
        QAction* action = m_actions->Get(static_cast<Act>(i));
        if (!action->shortcut().isEmpty())
            addAction(action);
    }
    // The cached answer about the clipboard is dropped, so the next call to Facts asks again.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { m_clipboardImage.reset(); });
    // The connection is kept so the destructor can cut it. CedeKeysTo gets the window that
    // received focus, or nullptr when focus left the application.
    m_focusConnection =
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { CedeKeysTo(now ? now->window() : nullptr); });
    m_status = new StatusPanels(statusBar());

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A face with many buttons would otherwise make the window taller than the user made it,
    // and the picture taller than the size chosen for it.
    m_panelScroll = new QScrollArea(central);
    m_panelScroll->setObjectName(QStringLiteral("BasisScroll"));
    m_panelScroll->setFrameShape(QFrame::NoFrame);
    m_panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panelScroll->setWidgetResizable(true);
    // With a fixed width, no horizontal bar and a resizable content widget, the panels are
    // squeezed to the column's width and only scroll vertically.
    m_panelScroll->setFixedWidth(kPanelWidth);
    m_basis = new QWidget(m_panelScroll);
    m_basis->setObjectName(QStringLiteral("BasisPanel"));
    BuildPanels(m_basis);
    m_panelScroll->setWidget(m_basis);
    m_scrollBox = new QScrollArea(central);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    // Not resizable: the picture keeps the graph's fixed size, and the scroll bars appear when it
    // is larger than the view.
    m_scrollBox->setWidgetResizable(false);
    m_image = new GraphImage(m_scrollBox);
    m_scrollBox->setWidget(m_image);
    row->addWidget(m_panelScroll);
    // The picture's scroll area takes all the width left after the panel column.
    row->addWidget(m_scrollBox, 1);
    setCentralWidget(central);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // PreciseTimer keeps ticks close to the run's due times.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kTimerMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // A modal dialog runs its own loop, so a tick can arrive while one is still running.
        if (m_inTick)
            return;
        m_inTick = true;
        // The guard flag stays set for the whole Tick, so any dialog it opens cannot start a
        // nested tick.
        m_state.RunControl().Tick(m_state);
        m_inTick = false;
        // The next tick lands on the run's grid, just after the next due time.
        if (m_state.Run.TimerEnabled)
            m_timer->start(static_cast<int>(MsToNextTick(m_state)));
        // A run that ended in this tick leaves the measuring face.
        if (!m_state.Run.TimerEnabled)
            ShowFace();
    });

    setWindowTitle(QStringLiteral("Velora - ") + m_state.Shell.OwnerLine);
    m_state.Shell.StartDirectory = QDir::currentPath();

    m_memo = new MemoWindow(this);
    m_meter = new MeterWindow(this);
    // Until the destructor, the state writes its status and memo output into this window's
    // widgets.
    m_state.InstallStatus(*m_status);
    m_state.InstallMemo(*m_memo);
    ResetAnalysisState(m_state);
    m_state.Graph().DrawEmptyCoordinateSystem();
    m_table = new TableWindowHost(this);
    // The table is cleared only after TableWindowHost exists.
    m_state.Table().ClearTable();

    BuildMenus();
    {
        // While the batch lives, handler installs are counted instead of each refreshing; ShowFace
        // inside it already refreshes, which clears the pending flag, so the batch's end does not
        // refresh twice.
        const HandlerBatch batch(*this);
        InstallHandlers();
        m_state.Shell.HintTarget = 0;
        m_state.Shell.PanelMode = ModeNone;
        ShowFace();
    }
    // An application-wide filter, taken out again in the destructor.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // The focus moves while the children go, after this part of the window is gone.
    disconnect(m_focusConnection);
    qApp->removeEventFilter(this);
    // The memo and the status fields go with the window; the state may live on.
    if (&m_state.Memo() == static_cast<IMemoSink*>(m_memo) ||
        &m_state.Status() == static_cast<IStatusSink*>(m_status)) {
        // Default sinks are put back only when the state still points at this window's memo or
        // status, so sinks installed by someone else are left alone.
        m_state.InstallDefaultSinks();
    }
}

bool MainWindow::MainWindowActive() const {
    // The clear commands refuse while another window of ours (the table) is the active one.
    const QWidget* active = QApplication::activeWindow();
    // No active window at all also counts as this window being active.
    return active == nullptr || active == this;
}

// Handles the start arguments in order. A task file becomes the file name even if opening it
// fails; when it opens, the mode follows its kind, and a table file also shows the table window.
// Every other argument selects an apparatus. ShowFace runs once after all of them.
void MainWindow::Start(const QStringList& arguments) {
    if (m_state.Shell.SimulationOn) {
        MessageDialog(m_state, QStringLiteral("Husk at slå simulation fra"), KindInformation,
                      BtnOK);
    }
    for (const StartArgument& arg : ParseCommandLine(arguments)) {
        if (arg.Type == StartArgument::Kind::TaskFile) {
            m_state.Shell.FileName = arg.Path;
            if (m_state.Tasks().OpenTaskFile(m_state, arg.Path)) {
                const TaskKind kind = TaskKindOfPath(arg.Path);
                ChooseModeAfterOpening(m_state, kind);
                if (kind == TaskKind::Table)
                    m_table->show();
            }
        } else {
            // The cast keeps the low 16 bits: 70000 becomes 4464.
            m_state.Shell.ApparatusNumber = static_cast<std::uint16_t>(arg.Number);
            m_state.Tasks().ChooseApparatus(m_state);
        }
    }
    ShowFace();
}

// Wraps the handler so that every run of it is followed by RefreshStates. Outside a batch the
// refresh happens at once, so the newly handled action is enabled straight away.
void MainWindow::SetHandler(Act a, std::function<void()> handler) {
    m_actions->SetHandler(a, [this, handler = std::move(handler)] {
        handler();
        RefreshStates();
    });
    if (m_handlerBatches > 0)
        m_handlerInstalled = true;
    else
        RefreshStates();
}

MainWindow::HandlerBatch::~HandlerBatch() {
    // Only the last batch to end refreshes, and only if a handler was installed since the last
    // refresh.
    if (--m_window.m_handlerBatches == 0 && m_window.m_handlerInstalled) {
        m_window.m_handlerInstalled = false;
        m_window.RefreshStates();
    }
}

QWidget* MainWindow::ModePanel(int index) const {
    return index >= 0 && index < static_cast<int>(m_panels.size())
               ? m_panels[static_cast<std::size_t>(index)]
               : nullptr;
}

QMenu* MainWindow::Popup(int k) const {
    // There are eight pop-ups; k outside 0..7 gives nullptr.
    return k >= 0 && k < 8 ? m_popups[static_cast<std::size_t>(k)] : nullptr;
}

// Menu i of the bar table is the TopMenu with value i. Every menu refreshes the states before it
// opens. For the tools menu, RefreshStates was connected first, so it runs before FillToolsMenu.
void MainWindow::BuildMenus() {
    const auto bar = MenuBar();
    for (std::size_t i = 0; i < bar.size(); ++i) {
        const MenuDef& def = bar[i];
        QMenu* menu = BuildMenu(def, *m_actions, this);
        menuBar()->addMenu(menu);
        const auto which = static_cast<TopMenu>(i);
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::RefreshStates);
        if (which == TopMenu::File || which == TopMenu::Edit || which == TopMenu::Instrument ||
            which == TopMenu::InstrumentMenu) {
            GuardMenu(menu);
        }
        if (which == TopMenu::InstrumentMenu)
            m_instrumentMenu = menu;
        if (which == TopMenu::Tools) {
            m_toolsMenu = menu;
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::FillToolsMenu);
        }
        if (which == TopMenu::Edit) {
            for (QAction* a : menu->actions()) {
                // If Edit has more than one submenu, the last one becomes the active-graph menu.
                if (a->menu())
                    m_activeGraphMenu = a->menu();
            }
        }
    }
    for (int k = 0; k < 8; ++k) {
        m_popups[static_cast<std::size_t>(k)] = BuildMenu(PopupMenu(k), *m_actions, this);
    }
    m_image->setContextMenuPolicy(Qt::CustomContextMenu);
    // The pop-up index comes from the current face; pop-up 0 first erases the mouse rectangle. The
    // states are refreshed before the menu opens, and an empty pop-up is not shown.
    connect(m_image, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int k = FaceOfMode(m_state.Shell.PanelMode).Popup;
        if (k == 0)
            m_state.Mouse().EraseMouseRectangle();
        RefreshStates();
        QMenu* popup = Popup(k);
        if (popup && !popup->actions().isEmpty())
            popup->popup(m_image->mapToGlobal(pos));
    });
    connect(m_image, &GraphImage::TitleClicked, this,
            [this] { m_actions->Get(Act::ScaleAxes)->trigger(); });
}

// Builds a panel from each PanelDef: check boxes for Check buttons and otherwise text-only tool
// buttons that stretch across the column. Each button is bound to its action and recorded for
// ButtonsOf. Panel 0 also gets the line-spectrum label and list, and panel 6 gets the lamp list,
// both below their buttons. The stretch keeps the common panel, which ShowFace never hides, at the
// foot.
void MainWindow::BuildPanels(QWidget* basis) {
    auto* column = new QVBoxLayout(basis);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto makePanel = [this](const PanelDef& def, QWidget* parent) {
        auto* panel = new QWidget(parent);
        panel->setObjectName(QString::fromLatin1(def.Name));
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        for (const PanelButton& b : def.Buttons) {
            QAbstractButton* button = nullptr;
            if (b.Kind == ButtonKind::Check) {
                button = new QCheckBox(QString::fromUtf16(b.Caption), panel);
            } else {
                auto* tool = new QToolButton(panel);
                tool->setText(QString::fromUtf16(b.Caption));
                tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
                tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                button = tool;
            }
            if (b.Name)
                button->setObjectName(QString::fromLatin1(b.Name));
            m_actions->Bind(button, b.Action);
            m_panelButtons.emplace_back(b.Action, button);
            layout->addWidget(button);
        }
        return panel;
    };
    const auto panels = ModePanels();
    // Building stops at whichever is shorter, the table or m_panels.
    for (std::size_t i = 0; i < panels.size() && i < m_panels.size(); ++i) {
        m_panels[i] = makePanel(panels[i], basis);
        // Hidden until ShowFace shows the face's one: the panels shown are the only ones whose
        // buttons the layout measures.
        m_panels[i]->hide();
        column->addWidget(m_panels[i]);
    }
    // The lists of the analysis panel (line spectrum) and of the spectrum-picture panel (lamp).
    auto addList = [](QWidget* panel, const char* name, const QStringList& items, int current,
                      const QString& hint) {
        auto* box = new QComboBox(panel);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        box->setCurrentIndex(current);
        box->setStatusTip(hint);
        panel->layout()->addWidget(box);
        return box;
    };
    m_lineSpectrumLabel = new QLabel(QStringLiteral("Linier:"), m_panels[0]);
    m_panels[0]->layout()->addWidget(m_lineSpectrumLabel);
    m_lineSpectrumBox = addList(m_panels[0], "LinierBox", LineSpectrumNames(), DefaultLineSpectrum,
                                QStringLiteral(" Vælg liniespektrum"));
    m_lampBox = addList(m_panels[6], "LampBox", SpectralLampNames(), DefaultSpectralLamp,
                        QStringLiteral(" Basis spektrallampe, eller manuel"));
    column->addStretch(1);
    m_common = makePanel(CommonPanel(), basis);
    column->addWidget(m_common);
}

// One action can have buttons on several panels; ButtonOf returns the first one built.
std::vector<QAbstractButton*> MainWindow::ButtonsOf(Act a) const {
    std::vector<QAbstractButton*> buttons;
    for (const auto& [action, button] : m_panelButtons) {
        if (action == a)
            buttons.push_back(button);
    }
    return buttons;
}

QAbstractButton* MainWindow::ButtonOf(Act a) const {
    const std::vector<QAbstractButton*> buttons = ButtonsOf(a);
    return buttons.empty() ? nullptr : buttons.front();
}

void MainWindow::InstallHandlers() {
    SetHandler(Act::Exit, [this] { close(); });
    SetHandler(Act::CopyBitmap, [this] { CopyBitmap(); });
    SetHandler(Act::CopyMetafile, [this] { CopyMetafile(); });
    SetHandler(Act::Paste, [this] { PasteBitmap(); });
    SetHandler(Act::ClearGraph, [this] {
        ClearGraph(m_state);
        // Clearing changes the stored title, so the label is set again from it.
        m_image->SetTitle(m_state.Store.Title);
    });
    SetHandler(Act::ClearAll, [this] {
        ClearAll(m_state);
        m_image->SetTitle(m_state.Store.Title);
    });
    SetHandler(Act::GraphToTable, [this] { CopyGraphToTable(m_state, 2); });
    for (int k = 1; k <= GraphSlotCount; ++k) {
        // Graph slots are numbered from 1 up to GraphSlotCount.
        SetHandler(GraphSlotAction(k), [this, k] { SelectActiveGraph(m_state, k); });
    }
    SetHandler(Act::Mathematics, [this] {
        EnterMathematicsFace(m_state);
        ShowFace();
        // The face is shown before the dialog opens.
        m_state.Tasks().OpenModelFunctionDialog(m_state);
    });
    SetHandler(Act::SimulationToggle, [this] {
        auto& shell = m_state.Shell;
        // Flips between 0 and 1; the instrument counts as connected, and its menu is enabled,
        // exactly while simulation is on.
        shell.SimulationOn = shell.SimulationOn ? 0 : 1;
        shell.InstrumentConnected = shell.SimulationOn;
        shell.InstrumentMenuEnabled = shell.SimulationOn != 0;
    });
    SetHandler(Act::ShowTable, [this] {
        m_table->setVisible(!m_table->isVisible());
        if (m_table->isVisible())
            m_table->raise();
    });
    SetHandler(Act::About, [this] { AboutBox(this).exec(); });
    SetHandler(Act::GraphFont, [this] {
        bool ok = false;
        const QFont font =
            QFontDialog::getFont(&ok, m_image->font(), this, QStringLiteral("Skrifttype for graf"));
        if (ok) {
            m_state.Graphics.Font = font;
            m_image->setFont(font);
            m_scrollBox->setFont(font);
            m_image->TitleLabel()->setFont(font);
            // Setting the same text again re-places the label, since the new font changes its
            // width.
            m_image->SetTitle(m_image->TitleLabel()->text());
        }
        // The graph is redrawn whether or not a font was chosen.
        m_state.Graph().Redraw();
    });
    SetHandler(Act::Indicator,
               [this] { m_actions->Get(Act::Indicator)->setStatusTip(StepIndicator(m_state)); });
    SetHandler(Act::ShowMemo, [this] {
        m_memo->setVisible(!m_memo->isVisible());
        if (m_memo->isVisible()) {
            m_memo->raise();
            m_memo->activateWindow();
        }
    });
}

// Runs only while the timer is on. A terminal acquisition is stopped without asking. For other
// runs the user is asked whether to stop, and the menu is then reopened.
void MainWindow::GuardMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (!m_state.Run.TimerEnabled)
            return;
        if (m_state.Run.AcquisitionKind == AcquireTerminal) {
            StopRun();
            return;
        }
        if (m_guardAnswered) {
            m_guardAnswered = false;
            return;
        }
        // A modal question inside aboutToShow is fragile: close the menu, ask, then reopen it.
        QMetaObject::invokeMethod(
            this,
            [this, menu] {
                menu->hide();
                const int answer = MessageDialog(m_state, QString::fromUtf8(StopRunFirstText),
                                                 KindInformation, BtnYes | BtnIgnore);
                if (answer == ResultYes)
                    StopRun();
                RefreshStates();
                // Set only if the run goes on (Ignore); the reopened menu's aboutToShow then
                // passes once without asking again.
                m_guardAnswered = m_state.Run.TimerEnabled;
                menuBar()->setActiveAction(menu->menuAction());
            },
            Qt::QueuedConnection);
    });
}

// Rebuilt each time it opens, from the tools-menu index of the current face.
void MainWindow::FillToolsMenu() {
    m_toolsMenu->clear();
    const int k = FaceOfMode(m_state.Shell.PanelMode).ToolsMenu;
    FillMenu(m_toolsMenu, ToolsMenu(k).Items, *m_actions);
}

UiFacts MainWindow::Facts() const {
    UiFacts facts;
    // m_clipboardImage caches whether the clipboard offers an image; the clipboard's dataChanged
    // signal empties it.
    if (!m_clipboardImage) {
        // The kinds of data on offer, not the picture itself: a large screenshot copied by
        // another program would otherwise travel over the display connection at every check.
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* offered = clipboard ? clipboard->mimeData() : nullptr;
        m_clipboardImage = offered != nullptr && offered->hasImage();
    }
    facts.ClipboardHasImage = *m_clipboardImage;
    facts.TableGridRows = m_state.TableData.RowCount;
    facts.TableVisible = m_table->isVisible();
    facts.MemoVisible = m_memo->isVisible();
    facts.Handled = m_actions->Handled();
    facts.SoundOutputExists = m_state.SoundView.SoundOutOK;
    return facts;
}

void MainWindow::RefreshStates() {
    // Clearing this flag means a batch ending after this refresh will not refresh again.
    m_handlerInstalled = false;
    // The measurement cycle says whether the timer runs; the window's QTimer follows.
    if (m_state.Run.TimerEnabled && !m_timer->isActive()) {
        m_timer->start(static_cast<int>(MsToNextTick(m_state)));
    }
    if (!m_state.Run.TimerEnabled && m_timer->isActive())
        m_timer->stop();
    const WindowStates states = ComputeWindowStates(m_state, Facts());
    m_actions->Apply(states);
    if (m_activeGraphMenu)
        m_activeGraphMenu->menuAction()->setVisible(states.ActiveGraphMenuVisible);
    if (m_instrumentMenu) {
        m_instrumentMenu->menuAction()->setEnabled(states.InstrumentMenuEnabled);
        m_instrumentMenu->setTitle(states.InstrumentMenuCaption);
    }
    m_lineSpectrumLabel->setVisible(states.LineSpectrumVisible);
    m_lineSpectrumBox->setVisible(states.LineSpectrumVisible);
    if (m_toolsMenu) {
        // The tools menu is enabled only when the face has a tools menu, that is, an index other
        // than 0.
        m_toolsMenu->menuAction()->setEnabled(FaceOfMode(m_state.Shell.PanelMode).ToolsMenu != 0);
    }
    // Emitted after every action, menu and list has its new state.
    Q_EMIT StatesRefreshed();
}

void MainWindow::StopRun() {
    m_state.RunControl().StopRun(m_state);
    ShowFace();
}

void MainWindow::ShowFace() {
    const ModeFace face = FaceOfMode(m_state.Shell.PanelMode);
    // An instrument without a face of its own shows the analysis panel on the empty face.
    const int shown = face.Panel < 0 && m_state.Shell.InstrumentPanelShown ? 0 : face.Panel;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i]->setVisible(static_cast<int>(i) == shown);
    }
    // Back from a photograph (another file, or its graph): the picture takes the graph's size.
    if (!m_state.Shell.PictureShown && !m_state.Shell.ShowStartHint)
        ResizeGraph();
    RefreshStates();
}

}  // namespace velora::core::ui
