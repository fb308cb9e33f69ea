/*
 * Builds a non-modal dialog that stays on top, with a two-column grid, a lamp box, a count label
 * and two buttons, and turns its input into signals for its owner. The owner fills it with
 * ShowLamp and ShowMark and reads it back with Rows. The lamp box emits LampChosen, "Basis" emits
 * BasisAsked, and "Slet alt" empties the pixel column, resets the count label and emits
 * ClearAsked.
 */
#include "picture/ui/ManualBasisDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/IntegerText.h"
#include "core/NumberText.h"

namespace velora::picture::ui {

ManualBasisDialog::ManualBasisDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Fmanuel"));
    setWindowTitle(QStringLiteral("Manuel basis"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Marker søjler (og indskriv bølgelængder)"), this));
    m_grid = new QTableWidget(4, 2, this);
    m_grid->setObjectName(QStringLiteral("ManuelGrid"));
    m_grid->verticalHeader()->setVisible(true);
    column->addWidget(m_grid);
    auto* row = new QHBoxLayout;
    m_lamp = new QComboBox(this);
    m_lamp->setObjectName(QStringLiteral("ManuelLampBox"));
    // The item order sets the index that LampChosen reports and ShowLamp selects; the row count
    // switches to 8 when that index equals LampMeter.
    m_lamp->addItems({QStringLiteral(" ukendt"), QStringLiteral("Cd"), QStringLiteral("He"),
                      QStringLiteral("Hg"), QStringLiteral("meter")});
    m_count = new QLabel(QStringLiteral("n:"), this);
    m_count->setObjectName(QStringLiteral("ManuelCountLabel"));
    auto* clear = new QPushButton(QStringLiteral("Slet alt"), this);
    clear->setObjectName(QStringLiteral("SletButton"));
    auto* basis = new QPushButton(QStringLiteral("Basis"), this);
    basis->setObjectName(QStringLiteral("ManuelBasisButton"));
    basis->setToolTip(QStringLiteral(" Beregn basis"));
    row->addWidget(m_lamp);
    row->addWidget(m_count);
    row->addStretch(1);
    row->addWidget(clear);
    row->addWidget(basis);
    column->addLayout(row);
    connect(m_lamp, &QComboBox::currentIndexChanged, this, &ManualBasisDialog::LampChosen);
    connect(basis, &QPushButton::clicked, this, &ManualBasisDialog::BasisAsked);
    connect(clear, &QPushButton::clicked, this, [this] {
        // Only the pixel column is emptied, so the typed wavelengths stay.
        for (int r = 0; r < m_grid->rowCount(); ++r)
            m_grid->setItem(r, 0, new QTableWidgetItem());
        m_count->setText(QStringLiteral("n"));
        Q_EMIT ClearAsked();
    });
}

void ManualBasisDialog::ShowLamp(int lamp, const LampRow& row, QChar decimal) {
    // The blocker keeps setCurrentIndex from emitting LampChosen, so showing a lamp is not
    // reported back as a new choice.
    const QSignalBlocker block(m_lamp);
    m_lamp->setCurrentIndex(lamp);
    const int rows = lamp == LampMeter ? 8 : 4;
    m_grid->setRowCount(rows);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("pixel"), lamp == LampMeter
                                                                    ? QStringLiteral("meter")
                                                                    : QStringLiteral("λ/nm")});
    for (int r = 0; r < rows; ++r) {
        // Marks already in the pixel column are kept, and only missing cells get an empty item.
        if (!m_grid->item(r, 0))
            m_grid->setItem(r, 0, new QTableWidgetItem());
        // Grid row r shows row[r + 1], so entry 0 of the lamp row is never shown; for the metre
        // stick, rows 0 to 7 show entries 1 to 8. A zero value gives an empty cell.
        const double v = row[static_cast<std::size_t>(r + 1)];
        m_grid->setItem(r, 1,
                        new QTableWidgetItem(v != 0 ? core::FixedText(v, 3, decimal) : QString()));
    }
}

void ManualBasisDialog::ShowMark(int index, double centre, QChar decimal) {
    // index counts from 1, so mark 3 fills grid row 2. An index past the last row still updates
    // the count but fills no cell.
    if (index >= 1 && index <= m_grid->rowCount())
        m_grid->setItem(index - 1, 0, new QTableWidgetItem(core::FixedText(centre, 2, decimal)));
    m_count->setText(QStringLiteral("n=") + core::IntegerText(index));
}

std::vector<ManualRow> ManualBasisDialog::Rows() const {
    std::vector<ManualRow> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* p = m_grid->item(r, 0);
        const QTableWidgetItem* v = m_grid->item(r, 1);
        // Cells that were never set come back as empty strings, so Rows gives one entry per grid
        // row, as text; nothing is parsed here.
        rows.push_back({p ? p->text() : QString(), v ? v->text() : QString()});
    }
    return rows;
}

}  // namespace velora::picture::ui
