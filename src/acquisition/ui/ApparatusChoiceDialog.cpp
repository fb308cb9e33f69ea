/*
 * Shows the instrument choice as a thin view over ApparatusChoice, which holds the list, the
 * filters, the port and the connection state, and writes its progress into the ProbeMemoBox. Each
 * widget change is forwarded to the ApparatusChoice, and the view is then redrawn from it:
 * FillCombo refills the filter names, ShowList the lines and selection, and ShowColour the memo's
 * text colour. The dialog decides nothing itself; it reads back List(), Connected() and the result
 * of Accept().
 */
#include "acquisition/ui/ApparatusChoiceDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "acquisition/TableValues.h"
#include "acquisition/ui/ProbeMemoBox.h"
#include "core/AppState.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition::ui {

ApparatusChoiceDialog::ApparatusChoiceDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ApparatusChoiceDialog"));
    setWindowTitle(QStringLiteral("Vælg et apparat"));
    m_memo = new ProbeMemoBox(this);
    m_memo->setMinimumHeight(110);
    // The memo is created first because ApparatusChoice is constructed with a reference to it.
    m_choice = std::make_unique<ApparatusChoice>(state, *m_memo);

    auto* filters = new QHBoxLayout;
    m_bySupplier = new QRadioButton(QStringLiteral("Firma:"), this);
    m_bySubject = new QRadioButton(QStringLiteral("Emne:"), this);
    m_bySupplier->setChecked(true);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("ComboBox1"));
    m_filter->setMinimumContentsLength(22);
    filters->addWidget(m_bySupplier);
    filters->addWidget(m_bySubject);
    filters->addWidget(m_filter, 1);

    m_showAll = new QCheckBox(QStringLiteral("Vis alle apparater:"), this);
    // Right-to-left puts the box after its text.
    m_showAll->setLayoutDirection(Qt::RightToLeft);
    m_showAll->setChecked(m_choice->ShowAll());

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setMinimumSize(300, 260);
    m_list->installEventFilter(this);

    auto* portBox = new QGroupBox(QStringLiteral("Com-port"), this);
    auto* portLayout = new QVBoxLayout(portBox);
    // Every port gets a button up front, so m_ports holds no null entry; only the ports the choice
    // offers are made visible below.
    for (int i = 0; i < core::ComPortCount; ++i) {
        auto* b = new QRadioButton(QStringLiteral("COM ") + QChar(u'1' + i), portBox);
        b->setObjectName(QStringLiteral("RadioCom") + QChar(u'1' + i));
        b->setVisible(false);
        portLayout->addWidget(b);
        m_ports[static_cast<std::size_t>(i)] = b;
        // Only the button turned on forwards its port; the toggled(false) of the button being
        // unchecked is ignored.
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_choice->SelectPort(i);
        });
    }
    for (const int i : m_choice->OfferedPorts())
        m_ports[static_cast<std::size_t>(i)]->setVisible(true);
    // isVisibleTo is used because the dialog is not shown yet, so isVisible would still be false.
    // A stored port that is not offered this time is left unchecked.
    if (const int current = m_choice->SelectedPort();
        current >= 0 && current < 8 &&
        m_ports[static_cast<std::size_t>(current)]->isVisibleTo(this)) {
        m_ports[static_cast<std::size_t>(current)]->setChecked(true);
    }
    portLayout->addStretch(1);

    m_connect = new QPushButton(QStringLiteral("&Tilslut"), this);
    m_connect->setObjectName(QStringLiteral("TilslutButton"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuller"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_connect);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addLayout(filters);
    left->addWidget(m_showAll);
    left->addWidget(m_list, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(portBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);

    // Filled before the connections below are made, so this first filling forwards nothing to the
    // choice.
    FillCombo();
    ShowList();

    // Switching radio buttons toggles both of them. Acting only on the one turned on means the
    // combo and list are refilled once.
    connect(m_bySupplier, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_choice->SetBySubject(false);
        FillCombo();
        ShowList();
    });
    connect(m_bySubject, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_choice->SetBySubject(true);
        FillCombo();
        ShowList();
    });
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        // Combo indexes start at 0 while the choice's filter numbers start at 1; FillCombo
        // subtracts the same 1.
        m_choice->SetFilter(index + 1);
        ShowList();
    });
    connect(m_showAll, &QCheckBox::toggled, this, [this](bool on) {
        m_choice->SetShowAll(on);
        ShowList();
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1, meaning no current item, is not passed on.
        if (row >= 0)
            m_choice->SelectLine(row);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this] { Connect(ConnectTrigger::DoubleClick); });
    connect(m_connect, &QPushButton::clicked, this, [this] { Connect(ConnectTrigger::Button); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

ApparatusChoiceDialog::~ApparatusChoiceDialog() = default;

void ApparatusChoiceDialog::FillCombo() {
    // Signals are blocked while the combo is rebuilt, so the rebuild reports no index change.
    const QSignalBlocker block(m_filter);
    m_filter->clear();
    if (m_choice->BySubject()) {
        for (const std::string_view name : instruments::SubjectFilterNames)
            m_filter->addItem(Utf8Text(name));
    } else {
        for (const std::string_view name : instruments::SupplierFilterNames)
            m_filter->addItem(Utf8Text(name));
    }
    // Filter() is 1-based: filter 3 selects the third name, at index 2.
    m_filter->setCurrentIndex(m_choice->Filter() - 1);
}

void ApparatusChoiceDialog::ShowList() {
    // Blocked so that clearing and setCurrentRow do not fire currentRowChanged and move the
    // choice's selection; the row shown is the choice's own.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const ChoiceLine& line : m_choice->List().Lines)
        m_list->addItem(line.Text);
    m_list->setCurrentRow(m_choice->List().Selected);
    ShowColour();
}

void ApparatusChoiceDialog::ShowColour() {
    // Read again after each list change, connect and OK, since each of these may change the
    // choice's state.
    switch (m_choice->Colour()) {
        case MemoColour::Black:
            m_memo->SetTextColour(Qt::black);
            break;
        case MemoColour::Red:
            m_memo->SetTextColour(Qt::red);
            break;
        case MemoColour::Green:
            m_memo->SetTextColour(QColor(0, 128, 0));
            break;
    }
}

void ApparatusChoiceDialog::Connect(ConnectTrigger trigger) {
    // The highlighted row is handed over first, so the choice connects the line the user sees.
    m_choice->SelectLine(m_list->currentRow());
    // The button is held down and the wait cursor shown for the whole connect call; both are
    // undone before the colour and focus steps.
    m_connect->setDown(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_choice->Connect(trigger);
    QApplication::restoreOverrideCursor();
    m_connect->setDown(false);
    ShowColour();
    // A double-click that connects closes the dialog. Any other non-button trigger that connects
    // moves focus to OK, and a button press leaves focus where it is.
    if (trigger == ConnectTrigger::DoubleClick && m_choice->Connected())
        accept();
    else if (trigger != ConnectTrigger::Button && m_choice->Connected())
        m_ok->setFocus();
}

void ApparatusChoiceDialog::Ok() {
    // As in Connect, the highlighted row is handed over before the choice acts.
    m_choice->SelectLine(m_list->currentRow());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Accept() alone decides whether the dialog may close. When it refuses but a connection
    // stands, focus goes to OK so it can be pressed again.
    const bool done = m_choice->Accept();
    QApplication::restoreOverrideCursor();
    ShowColour();
    if (done)
        accept();
    else if (m_choice->Connected())
        m_ok->setFocus();
}

// Sends letter keys typed in the list to the choice's TypeKey instead of the list's own key
// search.
bool ApparatusChoiceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepts A to Z with no modifier other than Shift. Qt gives the same key code for both
        // cases, so 'b' and 'B' are both passed as 'B'.
        if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z &&
            (key->modifiers() & ~Qt::ShiftModifier) == 0) {
            // The current row is synced first, so the choice has the row the user is on when the
            // key arrives.
            m_choice->SelectLine(m_list->currentRow());
            m_choice->TypeKey(QChar(u'A' + (key->key() - Qt::Key_A)));
            // Blocked so the new row does not loop back through currentRowChanged into SelectLine.
            const QSignalBlocker block(m_list);
            m_list->setCurrentRow(m_choice->List().Selected);
            // Returning true stops the list from also handling the key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velora::acquisition::ui
