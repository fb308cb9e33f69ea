/*
 * Builds a dialog with two matching instrument lists and a port box for each, backed by a
 * MultiChoice that opens the ports and a probe memo box that it writes into. Fill loads both lists
 * from one MultiChoiceLines result kept in m_lines, so a row in either list maps back to the same
 * ChoiceLine. Connect clears the memo and asks MultiChoice to connect both picks at once. Ok
 * connects only when nothing is connected yet, while a double click always connects before it
 * accepts.
 */
#include "acquisition/ui/TwoInstrumentDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "acquisition/ui/ChoiceFooter.h"
#include "acquisition/ui/ProbeMemoBox.h"
#include "core/AppState.h"
#include "core/IntegerText.h"

namespace velora::acquisition::ui {

namespace {

// Offers each port the choice opened, or every port below core::ComPortCount when simulation is
// on. The text counts from 1 and the item data keeps the 0-based index, so index 2 shows as
// "COM3".
void FillPorts(QComboBox* box, const core::AppState& state, const std::vector<int>& open) {
    for (int port = 0; port < core::ComPortCount; ++port) {
        const bool offered = std::find(open.begin(), open.end(), port) != open.end();
        if (offered || state.Shell.SimulationOn)
            box->addItem(QStringLiteral("COM") + core::IntegerText(port + 1), port);
    }
}

}  // namespace

TwoInstrumentDialog::TwoInstrumentDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("VaelgApparater"));
    setWindowTitle(QStringLiteral("Vælg apparater"));
    m_memo = new ProbeMemoBox(this);
    // MultiChoice takes the memo by reference, so m_memo must be made first.
    m_choice = std::make_unique<MultiChoice>(state, *m_memo, false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Vælg to apparater til dataopsamling."), this), 0, 0,
                    1, 2);
    m_listA = new QListWidget(this);
    m_listB = new QListWidget(this);
    m_portA = new QComboBox(this);
    m_portA->setObjectName(QStringLiteral("PortA"));
    m_portB = new QComboBox(this);
    m_portB->setObjectName(QStringLiteral("PortB"));
    FillPorts(m_portA, state, m_choice->OpenPorts());
    FillPorts(m_portB, state, m_choice->OpenPorts());
    // With two or more ports, B starts on the second entry so the two boxes do not begin on the
    // same port. With one port, both boxes show it.
    if (m_portB->count() > 1)
        m_portB->setCurrentIndex(1);
    grid->addWidget(new QLabel(QStringLiteral("Apparat A:"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Apparat B:"), this), 1, 1);
    grid->addWidget(m_listA, 2, 0);
    grid->addWidget(m_listB, 2, 1);
    grid->addWidget(m_portA, 3, 0);
    grid->addWidget(m_portB, 3, 1);
    const ChoiceFooter footer =
        BuildChoiceFooter(*this, state, grid, 4, m_memo, [this] { Fill(); });
    m_showAll = footer.ShowAll;
    m_connect = footer.Connect;
    m_ok = footer.Ok;
    // Fill reads m_showAll, so it can only run after the footer has set it.
    Fill();
    connect(m_connect, &QPushButton::clicked, this, [this] { Connect(); });
    connect(m_ok, &QPushButton::clicked, this, &TwoInstrumentDialog::Ok);
    connect(m_listA, &QListWidget::itemDoubleClicked, this, &TwoInstrumentDialog::DoubleClicked);
    connect(m_listB, &QListWidget::itemDoubleClicked, this, &TwoInstrumentDialog::DoubleClicked);
}

TwoInstrumentDialog::~TwoInstrumentDialog() = default;

void TwoInstrumentDialog::Fill() {
    m_lines = MultiChoiceLines(m_state.Config, true, m_showAll->isChecked());
    for (QListWidget* list : {m_listA, m_listB}) {
        // The list's signals stay blocked while it is cleared and refilled, and the blocker lifts
        // at the end of each loop pass. On an empty list row 0 does not exist, so no row becomes
        // current.
        const QSignalBlocker block(list);
        list->clear();
        for (const ChoiceLine& line : m_lines)
            list->addItem(line.Text);
        list->setCurrentRow(0);
    }
}

bool TwoInstrumentDialog::Connect() {
    // A row of -1 (nothing current) or one past m_lines gives a default ChoiceLine instead of
    // indexing out of range.
    auto lineOf = [this](QListWidget* list) {
        const int row = list->currentRow();
        return row >= 0 && row < static_cast<int>(m_lines.size())
                   ? m_lines[static_cast<std::size_t>(row)]
                   : ChoiceLine{};
    };
    // The memo is cleared so it shows only this attempt's probes.
    m_memo->Clear();
    return m_choice->ConnectTwo(m_portA->currentData().toInt(), lineOf(m_listA),
                                m_portB->currentData().toInt(), lineOf(m_listB));
}

void TwoInstrumentDialog::Ok() {
    // Short-circuit: a connection already made with Tilslut accepts without connecting again. A
    // failed Connect leaves the dialog open.
    if (m_choice->Connected() || Connect())
        accept();
}

// The clicked item is not used; Connect reads the current rows of both lists.
void TwoInstrumentDialog::DoubleClicked(QListWidgetItem*) {
    if (Connect())
        accept();
}

}  // namespace velora::acquisition::ui
