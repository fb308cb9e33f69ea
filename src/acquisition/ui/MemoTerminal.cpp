/*
 * Turns the memo window into a serial terminal. The constructor adds a menu bar and builds three
 * hidden bars: the command bar Panel1, the lab bar Panel3 and the font bar Panel2. It then builds
 * the Edit and Terminal menus and the pop-up, installs event filters, registers the terminal
 * commands and hooks Tick into the cycle for the terminal acquisition kind. Open and
 * ChangeSettings choose a bar by whether the instrument table gives the apparatus a LabModel.
 * Send, Receive, Dialog and Status pass the command field and m_session to terminal functions that
 * write into the memo, then refresh the window's states.
 */
#include "acquisition/ui/MemoTerminal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/TerminalLineForm.h"
#include "acquisition/TerminalSend.h"
#include "acquisition/ui/TerminalSettingsDialog.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "core/text/Windows1252.h"
#include "core/ui/ActionSet.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MemoWindow.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition::ui {

namespace {

// Open treats this apparatus number like 0, as no instrument chosen yet; Activated copies the
// query command only for numbers 1 to 198, below it.
constexpr int kChooseFirst = 199;

// The calculator-based labs show their own bar instead of the terminal's.
bool IsCalculatorLab(int number) {
    // An instrument table entry with a LabModel marks the apparatus as a calculator lab.
    return instruments::Instrument(number).LabModel != nullptr;
}

QString LabModel(int number) {
    const char16_t* model = instruments::Instrument(number).LabModel;
    return model != nullptr ? QString::fromUtf16(model) : QStringLiteral("CBL 2");
}

// autoDefault is off, so none of these buttons becomes the one that Return presses; Return in the
// command field is handled by the event filter.
QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Characters of a command that the command field shows.
constexpr int kCommandRoom = 20;

}  // namespace

MemoTerminal::MemoTerminal(core::AppState& state, core::ui::MainWindow& window,
                           core::MeasurementCycle& cycle)
    : m_state(state),
      m_window(window),
      m_cycle(cycle),
      m_memo(window.Memo()),
      m_text(window.Memo()->Memo1()) {
    // The session's start time is taken once, when the terminal is built.
    m_session.DialogStartMs = state.Clock().NowMs();
    m_menuBar = new QMenuBar(m_memo);
    m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
    // The menu bar is placed in the layout only when the memo's layout is a QVBoxLayout.
    if (auto* column = qobject_cast<QVBoxLayout*>(m_memo->layout()))
        column->setMenuBar(m_menuBar);
    BuildBars();
    BuildEditMenu();
    BuildTerminalMenu();
    BuildPopup();
    // Window activation, Return/Enter/Down in the command field and Ctrl+C in the text are all
    // caught in eventFilter.
    m_memo->installEventFilter(this);
    m_text->installEventFilter(this);
    m_edit1->installEventFilter(this);
    m_window.SetHandler(core::Act::Terminal, [this] { Open(); });
    m_window.SetHandler(core::Act::InstrumentTerminal, [this] { Open(); });
    // The destructor installs an empty function in the same place, so the cycle stops calling into
    // this object once it is destroyed.
    m_cycle.InstallKindTick(core::AcquireTerminal, [this](core::AppState&) { Tick(); });
}

MemoTerminal::~MemoTerminal() {
    m_cycle.InstallKindTick(core::AcquireTerminal, {});
}

void MemoTerminal::BuildBars() {
    auto* column = qobject_cast<QVBoxLayout*>(m_memo->layout());
    m_panel1 = new QWidget(m_memo);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_edit1 = new QLineEdit(QStringLiteral("V"), m_panel1);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    // Room for the longest query command of an instrument, however narrow the window.
    m_edit1->setMinimumWidth(m_edit1->fontMetrics().horizontalAdvance(QString(kCommandRoom, u'0')));
    m_send =
        Button(m_panel1, "SendButton", QStringLiteral("&Send"), QStringLiteral(" Sender kommando"));
    m_receive = Button(m_panel1, "ModtagButton", QStringLiteral("&Modtag"),
                       QStringLiteral(" Henter data i buffer"));
    m_dialog = Button(m_panel1, "DialogButton", QStringLiteral("&Dialog"),
                      QStringLiteral(" Sender og modtager"));
    m_status = Button(m_panel1, "Statusbutton", QStringLiteral("S&tatus"),
                      QStringLiteral(" Viser bufferstatus"));
    m_label2 = new QLabel(m_panel1);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setMinimumWidth(40);
    auto* row1 = new QHBoxLayout(m_panel1);
    row1->setContentsMargins(0, 0, 0, 0);
    row1->addWidget(new QLabel(QStringLiteral("kommando:"), m_panel1));
    row1->addWidget(m_edit1, 1);
    for (QWidget* w : {static_cast<QWidget*>(m_send), static_cast<QWidget*>(m_receive),
                       static_cast<QWidget*>(m_dialog), static_cast<QWidget*>(m_status),
                       static_cast<QWidget*>(m_label2)}) {
        row1->addWidget(w);
    }
    connect(m_send, &QPushButton::clicked, this, &MemoTerminal::Send);
    connect(m_receive, &QPushButton::clicked, this, &MemoTerminal::Receive);
    connect(m_dialog, &QPushButton::clicked, this, &MemoTerminal::Dialog);
    connect(m_status, &QPushButton::clicked, this, &MemoTerminal::Status);

    // The calculator labs' buttons belong to their own dialogs, which are not built yet.
    m_panel3 = new QWidget(m_memo);
    m_panel3->setObjectName(QStringLiteral("Panel3"));
    m_label4 = new QLabel(m_panel3);
    m_label4->setObjectName(QStringLiteral("Label4"));
    auto* row3 = new QHBoxLayout(m_panel3);
    row3->setContentsMargins(0, 0, 0, 0);
    row3->addWidget(m_label4);
    for (const char* text : {"Læs Scan", "Stop måling", "Læs status"}) {
        QPushButton* b = Button(m_panel3, "", QString::fromUtf8(text), QString());
        b->setEnabled(false);
        row3->addWidget(b);
    }
    QPushButton* p1 = Button(m_panel3, "P1", QStringLiteral("P1"), QString());
    p1->hide();
    connect(p1, &QPushButton::clicked, m_panel1, &QWidget::show);
    row3->addWidget(p1);
    row3->addStretch(1);

    m_panel2 = new QWidget(m_memo);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_fontBar = new QScrollBar(Qt::Vertical, m_panel2);
    // The slider runs from 10 to 120 points and starts at 100; each change applies that size to a
    // copy of the memo's TextFont, so the other font properties come from it.
    m_fontBar->setRange(10, 120);
    m_fontBar->setValue(100);
    m_fontBar->setSingleStep(2);
    m_fontBar->setPageStep(10);
    m_fontBar->setToolTip(QStringLiteral(" Font (10..120 pkt)"));
    auto* row2 = new QHBoxLayout(m_panel2);
    row2->setContentsMargins(0, 0, 0, 0);
    row2->addWidget(new QLabel(QStringLiteral("pkt"), m_panel2));
    row2->addWidget(m_fontBar);
    connect(m_fontBar, &QScrollBar::valueChanged, this, [this](int size) {
        QFont font = m_memo->TextFont();
        font.setPointSize(size);
        m_text->setFont(font);
    });

    // Both inserts go to index 0, so Panel1 ends up above Panel3 at the top, while Panel2 goes to
    // the bottom.
    if (column) {
        column->insertWidget(0, m_panel3);
        column->insertWidget(0, m_panel1);
        column->addWidget(m_panel2);
    }
    // All three bars stay hidden until Open, ToggleBar, ChangeSettings or the P1 button shows one.
    m_panel1->hide();
    m_panel2->hide();
    m_panel3->hide();
}

void MemoTerminal::BuildTerminalMenu() {
    m_terminalMenu = m_menuBar->addMenu(QStringLiteral("Terminal"));
    m_terminalMenu->setObjectName(QStringLiteral("Terminal1"));
    m_settings = m_terminalMenu->addAction(QStringLiteral("&Indstil ..."));
    m_settings->setStatusTip(QStringLiteral("Indstil baudrate, databits, paritet osv..."));
    m_graph = m_terminalMenu->addAction(QStringLiteral("&Graf (t,f(t)) ..."));
    m_graph->setStatusTip(
        QStringLiteral("Grafisk måling kan bruges, når apparatet returer en talværdi"));
    m_showBar = m_terminalMenu->addAction(QStringLiteral("Vis &Terminalbar"));
    m_showBar->setCheckable(true);
    m_listNumbers = m_terminalMenu->addAction(QStringLiteral("Vis &Datas talværdier"));
    m_listNumbers->setStatusTip(QStringLiteral("Kan bruges, når data sendes pakket"));
    m_listNumbers->setCheckable(true);
    connect(m_settings, &QAction::triggered, this, &MemoTerminal::ChangeSettings);
    connect(m_graph, &QAction::triggered, this, &MemoTerminal::MeasureGraph);
    connect(m_showBar, &QAction::triggered, this, &MemoTerminal::ToggleBar);
    connect(m_listNumbers, &QAction::toggled, this,
            [this](bool on) { m_session.ListNumbers = on; });
    connect(m_terminalMenu, &QMenu::aboutToShow, this, &MemoTerminal::UpdateTerminalMenu);
    // The Terminal menu stays out of the menu bar until Open makes it visible.
    m_terminalMenu->menuAction()->setVisible(false);
}

void MemoTerminal::UpdateTerminalMenu() {
    // For a calculator lab Panel1 is hidden again; the check mark then stands for whichever of the
    // two bars is visible.
    if (IsCalculatorLab(m_state.Shell.ApparatusNumber))
        m_panel1->hide();
    m_showBar->setChecked(m_panel1->isVisible() || m_panel3->isVisible());
    m_listNumbers->setEnabled(m_panel1->isVisible());
}

void MemoTerminal::Say(const QString& line) {
    m_state.Memo().Append(line);
}

void MemoTerminal::ShowLabBar(bool shown) {
    // Showing the lab bar hides the command bar, so at most one of the two is visible after this
    // call.
    m_label4->setText(LabModel(m_state.Shell.ApparatusNumber));
    m_panel3->setVisible(shown);
    if (shown)
        m_panel1->hide();
}

void MemoTerminal::Open() {
    const int number = m_state.Shell.ApparatusNumber;
    m_memo->show();
    m_memo->raise();
    if (IsCalculatorLab(number))
        ShowLabBar(true);
    else
        m_panel1->show();
    m_terminalMenu->menuAction()->setVisible(true);
    // The prompt depends on whether an instrument has been chosen; 0 and kChooseFirst both ask for
    // Terminal, Indstil.
    Say(number != 0 && number != kChooseFirst
            ? QStringLiteral("Klik på send / modtag / status")
            : QStringLiteral("Du skal først vælge menupunktet: Terminal, Indstil"));
    // A non-empty OpenCommand fills the field as Latin-1; otherwise the field keeps its text, at
    // first "V".
    if (const std::string_view command = instruments::Instrument(number).Term.OpenCommand;
        !command.empty()) {
        m_edit1->setText(
            QString::fromLatin1(command.data(), static_cast<qsizetype>(command.size())));
    }
    m_memo->activateWindow();
}

void MemoTerminal::Activated() {
    const int number = m_state.Shell.ApparatusNumber;
    // On each activation the field is overwritten with the apparatus's query command, decoded as
    // Windows-1252.
    if (number >= 1 && number <= 198)
        m_edit1->setText(core::text::DecodeWindows1252(m_state.Serial.Apparatus.queryCommand));
    // Send and Dialog are shown first and hidden again only for ListingOnly instruments, so
    // switching to another instrument brings them back.
    m_send->show();
    m_dialog->show();
    if (IsCalculatorLab(number))
        m_panel1->hide();
    if (instruments::Instrument(number).Term.ListingOnly) {
        m_send->hide();
        m_dialog->hide();
    }
}

void MemoTerminal::Send() {
    const int number = m_state.Shell.ApparatusNumber;
    // The plan is built from the apparatus number, the field text, the stored query command and
    // the session's MetraHit mode, and its output goes to the memo.
    const TerminalPlan plan =
        TerminalSendPlan(number, m_edit1->text(),
                         {m_state.Serial.Apparatus.queryCommand, m_session.MetraHitMode, {}});
    RunTerminalPlan(m_state, plan, m_state.Memo());
    m_window.RefreshStates();
    m_receive->setFocus();
}

void MemoTerminal::Receive() {
    m_label2->clear();
    // Label2 is cleared first so an old count is not left showing; the callback writes each new
    // count into it.
    TerminalReceive(m_state, m_state.Memo(), m_session,
                    [this](int n) { m_label2->setText(core::IntegerText(n)); });
    m_window.RefreshStates();
}

void MemoTerminal::Dialog() {
    m_label2->clear();
    TerminalDialog(m_state, m_state.Memo(), m_session, m_edit1->text());
    m_window.RefreshStates();
}

void MemoTerminal::Status() {
    m_label2->clear();
    TerminalStatus(m_state, m_state.Memo());
    m_window.RefreshStates();
}

void MemoTerminal::Tick() {
    // A negative result means there is no count to show, and Label2 keeps its text.
    const int n = TerminalTick(m_state, m_panel1->isVisible());
    if (n >= 0)
        m_label2->setText(core::IntegerText(n));
}

void MemoTerminal::ChangeSettings() {
    // Without a form nothing opens; the dialog edits a copy, which is applied only when the dialog
    // is accepted, and the matching bar is then shown.
    const auto form = OpenTerminalLineForm(m_state);
    if (!form)
        return;
    TerminalSettingsDialog dialog(*form, m_memo);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyTerminalLineForm(m_state, dialog.Form());
    if (IsCalculatorLab(m_state.Shell.ApparatusNumber))
        ShowLabBar(true);
    else
        m_panel1->show();
}

void MemoTerminal::MeasureGraph() {
    // Whatever is attached is read with the query command as a plain number.
    m_state.Shell.ApparatusNumber = apparatus::GeigerMuller;
    m_state.Shell.InstrumentConnected = 1;
    m_state.Store.XName = QStringLiteral("t/s");
    m_state.Store.YName = QStringLiteral("y/");
    m_state.Serial.Apparatus.minInterval = 1.0;
    m_state.Run.Interval = 1.0;
    StopTerminalTimer(m_state);
    m_window.RefreshStates();
    m_window.Actions().Get(core::Act::Measure)->trigger();
}

void MemoTerminal::ToggleBar() {
    if (IsCalculatorLab(m_state.Shell.ApparatusNumber)) {
        // For a calculator lab the lab bar is toggled instead of the command bar.
        ShowLabBar(!m_panel3->isVisible());
        return;
    }
    m_panel1->setVisible(!m_panel1->isVisible());
    if (m_panel1->isVisible())
        Say(QStringLiteral("Du skal først vælge menupunktet: Terminal, Indstil"));
}

bool MemoTerminal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_memo && event->type() == QEvent::WindowActivate) {
        Activated();
    } else if (watched == m_edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return, Enter and Down are consumed even when Send is hidden for listing-only
        // instruments, so the field never acts on them itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            if (m_send->isVisible())
                Send();
            return true;
        }
    } else if (watched == m_text && event->type() == QEvent::KeyPress) {
        // Ctrl+C in the text is routed to Copy and consumed, because otherwise the text field's
        // own copy would handle it.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            Copy();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velora::acquisition::ui
