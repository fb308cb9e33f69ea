/*
 * Lets the user pick one instrument per COM port and connects them through a MultiChoice made for
 * several instruments. Fill rebuilds every port's list from MultiChoiceLines, initially and
 * whenever the footer asks. Connect maps each box's selection back to a ChoiceLine and calls
 * ConnectSeveral, and Ok connects first when nothing is connected yet. Box index 0 is always the
 * placeholder, so index k names m_lines[k - 1].
 */
#include "acquisition/ui/SeveralInstrumentDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "acquisition/ui/ChoiceFooter.h"
#include "acquisition/ui/ProbeMemoBox.h"
#include "core/AppState.h"
#include "core/IntegerText.h"

namespace velora::acquisition::ui {

namespace {

constexpr char16_t kChooseFirst[] = u" --vælg apparat -- ";

}  // namespace

SeveralInstrumentDialog::SeveralInstrumentDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("VaelgApparat1til8"));
    setWindowTitle(QStringLiteral("Vælg apparat 1..8"));
    // The memo is created first because MultiChoice is built with a reference to it.
    m_memo = new ProbeMemoBox(this);
    m_choice = std::make_unique<MultiChoice>(state, *m_memo, true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Vælg max 8 apparater til dataopsamling"), this), 0,
                    0, 1, 2);
    const std::vector<int>& open = m_choice->OpenPorts();
    for (int port = 0; port < core::ComPortCount; ++port) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("ComboBox") + core::IntegerText(port + 1));
        // A port that is not free takes no instrument (in simulation every port does).
        box->setEnabled(state.Shell.SimulationOn ||
                        std::find(open.begin(), open.end(), port) != open.end());
        m_boxes[static_cast<std::size_t>(port)] = box;
        grid->addWidget(new QLabel(QStringLiteral("COM ") + core::IntegerText(port + 1), this),
                        port + 1, 0);
        grid->addWidget(box, port + 1, 1);
    }
    // The footer starts below the header row and the ComPortCount port rows, and its callback
    // refills the lists.
    const ChoiceFooter footer =
        BuildChoiceFooter(*this, state, grid, core::ComPortCount + 1, m_memo, [this] { Fill(); });
    m_showAll = footer.ShowAll;
    m_connect = footer.Connect;
    Fill();
    connect(m_connect, &QPushButton::clicked, this, [this] { Connect(); });
    connect(footer.Ok, &QPushButton::clicked, this, &SeveralInstrumentDialog::Ok);
}

SeveralInstrumentDialog::~SeveralInstrumentDialog() = default;

void SeveralInstrumentDialog::Fill() {
    m_lines = MultiChoiceLines(m_state.Config, false, m_showAll->isChecked());
    for (QComboBox* box : m_boxes) {
        // The blocker keeps clear and addItem from emitting index changes while a list is rebuilt.
        const QSignalBlocker block(box);
        const int kept = box->currentIndex();
        box->clear();
        box->addItem(QString::fromUtf16(kChooseFirst));
        for (const ChoiceLine& line : m_lines)
            box->addItem(line.Text);
        // The old index is kept only while it is still in range. For example, index 5 with only
        // three lines left (count 4) falls back to the placeholder.
        box->setCurrentIndex(kept > 0 && kept < box->count() ? kept : 0);
    }
}

bool SeveralInstrumentDialog::Connect() {
    std::array<ChoiceLine, core::ComPortCount> chosen{};
    for (int port = 0; port < core::ComPortCount; ++port) {
        // Subtracting 1 skips the placeholder, which gives -1 and leaves that port's ChoiceLine
        // default-constructed.
        const int index = m_boxes[static_cast<std::size_t>(port)]->currentIndex() - 1;
        if (index >= 0 && index < static_cast<int>(m_lines.size()))
            chosen[static_cast<std::size_t>(port)] = m_lines[static_cast<std::size_t>(index)];
    }
    // The memo is cleared first, so it shows only this connection's probe lines.
    m_memo->Clear();
    return m_choice->ConnectSeveral(chosen);
}

void SeveralInstrumentDialog::Ok() {
    // An existing connection is accepted without reconnecting, and a failed Connect keeps the
    // dialog open.
    if (m_choice->Connected() || Connect())
        accept();
}

}  // namespace velora::acquisition::ui
