/*
 * Shows the overtone amplitudes stored in the sound view in an editable grid, with a read-only
 * title column and a list of instrument presets. Grid row r maps to stored index r+1; index 0 is
 * never shown or changed. Choosing a preset copies its entries into the state at once and refills
 * the grid, so the preset stays even after Cancel. OK reads the cells into a copy of the stored
 * values and writes that copy back before checking the result.
 */
#include "sound/ui/OvertoneDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/ui/DialogButtons.h"

namespace velora::sound::ui {

namespace {

constexpr int kRowHeight = 21;
constexpr int kRowsShown = 6;

}  // namespace

OvertoneDialog::OvertoneDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("FOvertone"));
    setWindowTitle(QStringLiteral("Rediger overtoner"));
    m_grid = new QTableWidget(OvertoneEntries, 2, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("tone"), QStringLiteral("amplitude  %")});
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The grid's height fits the header, exactly six rows and the frame; further rows scroll.
    m_grid->setFixedHeight(m_grid->horizontalHeader()->sizeHint().height() +
                           kRowsShown * kRowHeight + 2 * m_grid->frameWidth());
    for (int row = 0; row < OvertoneEntries; ++row) {
        auto* title = new QTableWidgetItem(OvertoneRowTitle(row + 1));
        // Title cells are read-only, so only column 1 can be edited.
        title->setFlags(title->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(row, 0, title);
    }
    Fill();
    m_presets = new QComboBox(this);
    for (const OvertonePreset& p : OvertonePresets())
        m_presets->addItem(QString::fromUtf16(p.Name));
    // No preset is selected at first, so the list shows none until one is chosen.
    m_presets->setCurrentIndex(-1);
    connect(m_presets, &QComboBox::activated, this, [this](int index) {
        const auto presets = OvertonePresets();
        // An index outside the preset list is ignored.
        if (index < 0 || index >= static_cast<int>(presets.size()))
            return;
        std::copy(presets[index].Entries.begin(), presets[index].Entries.end(),
                  m_state.SoundView.OvertoneAmplitudes.begin() + 1);
        Fill();
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Indtast relative værdier: 0..500"), this));
    column->addWidget(m_grid);
    column->addWidget(new QLabel(QStringLiteral("Instrument:"), this));
    column->addWidget(m_presets);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &OvertoneDialog::Accept);
}

void OvertoneDialog::Fill() {
    const auto& a = m_state.SoundView.OvertoneAmplitudes;
    for (int row = 0; row < OvertoneEntries; ++row)
        m_grid->setItem(row, 1, new QTableWidgetItem(core::IntegerText(a[row + 1])));
}

void OvertoneDialog::Accept() {
    std::vector<QString> cells;
    for (int row = 0; row < OvertoneEntries; ++row) {
        const QTableWidgetItem* item = m_grid->item(row, 1);
        // A missing cell item is read as an empty string.
        cells.push_back(item ? item->text() : QString());
    }
    OvertoneTable entries;
    auto& stored = m_state.SoundView.OvertoneAmplitudes;
    // Because the copy starts from the stored values, any entry that ReadOvertoneTable does not
    // overwrite keeps its stored value.
    std::copy(stored.begin() + 1, stored.end(), entries.begin());
    const OvertoneReading r = ReadOvertoneTable(cells, entries);
    // What was read before a bad value stays stored, also after Cancel.
    std::copy(entries.begin(), entries.end(), stored.begin() + 1);
    if (!r.Ok) {
        // After the message the dialog stays open for the bad value to be corrected.
        core::MessageDialog(m_state, r.Message, core::KindInformation, core::BtnOK);
        return;
    }
    accept();
}

}  // namespace velora::sound::ui
