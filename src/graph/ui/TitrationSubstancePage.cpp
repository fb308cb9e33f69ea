/*
 * One page for an acid or a base in the titration model: a concentration bar with a "fin" scale
 * box, one bar per pK, and a list of known substances. Each is bound through SubstanceBinding
 * pointers to fields of the shared titration state. Moving a bar writes its value straight into
 * the state and calls the changed callback. Fill works the other way, setting every widget from
 * the state with m_filling raised, so the handlers neither write back nor call back.
 * HeldBetweenNeighbours keeps the pK bars in order, and a bar at PkBarMax shows "off".
 */
#include "graph/ui/TitrationSubstancePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "core/NumberText.h"
#include "graph/TitrationBars.h"
#include "graph/TitrationList.h"

namespace velora::graph::ui {

namespace {

// The bar runs from 0 to max. Comparing max with PkBarMax picks the steps: 1 and 25 for pK bars,
// 10 and 500 for concentration bars.
QScrollBar* Bar(int max, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setRange(0, max);
    bar->setSingleStep(max == PkBarMax ? 1 : 10);
    bar->setPageStep(max == PkBarMax ? 25 : 500);
    bar->setMinimumWidth(220);
    return bar;
}

}  // namespace

TitrationSubstancePage::TitrationSubstancePage(const SubstanceBinding& binding, QChar decimal,
                                               std::function<void()> changed, QWidget* parent)
    : QWidget(parent),
      m_bind(binding),
      m_decimal(decimal),
      m_changed(std::move(changed)),
      m_concBar(Bar(ConcBarMax, this)),
      m_concLabel(new QLabel(this)),
      m_fine(new QCheckBox(QStringLiteral("fin"), this)),
      m_list(new QComboBox(this)) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Only the first page of each kind gets the volume field. Fill treats a null m_volume as no
    // field.
    if (m_bind.First) {
        m_volume = new QLineEdit(this);
        m_volume->setObjectName(QStringLiteral("VolumeField"));
        m_volume->setMaximumWidth(90);
        grid->addWidget(new QLabel(QStringLiteral("V / mL"), this), row, 0);
        grid->addWidget(m_volume, row++, 1);
        connect(m_volume, &QLineEdit::editingFinished, this, &TitrationSubstancePage::Changed);
    }
    m_concBar->setToolTip(QStringLiteral(" cmax =  0.64M,  X: cmax = 0.064M"));
    grid->addWidget(new QLabel(QStringLiteral("c / M"), this), row, 0);
    grid->addWidget(m_concBar, row, 1);
    grid->addWidget(m_concLabel, row, 2);
    grid->addWidget(m_fine, row++, 3);
    connect(m_concBar, &QScrollBar::valueChanged, this, &TitrationSubstancePage::ConcMoved);
    connect(m_fine, &QCheckBox::toggled, this, &TitrationSubstancePage::FineToggled);
    // Bars are numbered m from 1 to PkCount and stored at m - 1. The lambda captures m, so PkMoved
    // knows which bar moved.
    for (int m = 1; m <= core::PkCount; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        m_pkBars[i] = Bar(PkBarMax, this);
        m_pkLabels[i] = new QLabel(this);
        m_pkLabels[i]->setMinimumWidth(40);
        grid->addWidget(new QLabel(QString::fromUtf8(m_bind.PkNames[i]), this), row, 0);
        grid->addWidget(m_pkBars[i], row, 1);
        grid->addWidget(m_pkLabels[i], row++, 2);
        connect(m_pkBars[i], &QScrollBar::valueChanged, this,
                [this, m](int position) { PkMoved(m, position); });
    }
    grid->addWidget(m_list, row++, 0, 1, 4);
    connect(m_list, &QComboBox::activated, this, &TitrationSubstancePage::ListChosen);
    // Only a binding with an ionic-strength target gets the box. Toggling it writes the state at
    // once and reports a change.
    if (m_bind.Ionic != nullptr) {
        m_ionic = new QCheckBox(QStringLiteral("Benyt  ionstyrker"), this);
        grid->addWidget(m_ionic, row++, 0, 1, 4);
        connect(m_ionic, &QCheckBox::toggled, this, [this](bool on) {
            *m_bind.Ionic = on;
            Changed();
        });
    }
    grid->setRowStretch(row, 1);
}

// m_filling spans the whole fill, so neither the bar handlers nor Changed report anything. The
// owner computes afterwards if it wants a curve.
void TitrationSubstancePage::Fill(double volume) {
    m_filling = true;
    if (m_volume != nullptr)
        m_volume->setText(core::FixedText(volume, 3, m_decimal));
    // Fine is either 10.0 (fine scale) or 1.0, as FineToggled writes it. The toggle this causes
    // returns at once in FineToggled.
    m_fine->setChecked(*m_bind.Fine == 10.0);
    m_concBar->setValue(BarOfConc(*m_bind.Conc, *m_bind.Fine));
    ShowConcLabel();
    // From the top down, so that no bar is held by a neighbour that is still to be set.
    for (int m = core::PkCount; m >= 1; --m)
        PkBar(m)->setValue(BarOfPk((*m_bind.Pk)[m]));
    // The labels come after all the bars because ShowPkLabel reads each bar's position to decide
    // on "off".
    for (int m = 1; m <= core::PkCount; ++m)
        ShowPkLabel(m);
    if (m_ionic != nullptr)
        m_ionic->setChecked(*m_bind.Ionic);
    m_filling = false;
}

// Replaces the entries and selects the first. A programmatic selection does not emit activated, so
// the pKs are not taken from the entry.
void TitrationSubstancePage::SetList(const QStringList& entries) {
    m_list->clear();
    m_list->addItems(entries);
    m_list->setCurrentIndex(0);
}

// Converts the bar position into a concentration on the current scale and stores it.
void TitrationSubstancePage::ConcMoved(int position) {
    if (m_filling)
        return;
    *m_bind.Conc = ConcOfBar(position, *m_bind.Fine);
    ShowConcLabel();
    Changed();
}

void TitrationSubstancePage::FineToggled(bool on) {
    if (m_filling)
        return;
    *m_bind.Fine = on ? 10.0 : 1.0;
    // The concentration stays where it can; the bar takes its place on the new scale.
    m_filling = true;
    m_concBar->setValue(BarOfConc(*m_bind.Conc, *m_bind.Fine));
    m_filling = false;
    *m_bind.Conc = ConcOfBar(m_concBar->value(), *m_bind.Fine);
    ShowConcLabel();
    Changed();
}

// Collects every bar position (index 0 unused) and asks HeldBetweenNeighbours where bar m may go.
// When the answer differs, moving the bar there re-enters this method with the held position,
// which then passes and is stored.
void TitrationSubstancePage::PkMoved(int m, int position) {
    if (m_filling) {
        return;
    }
    std::array<int, core::PkCount + 1> bars{};
    for (int k = 1; k <= core::PkCount; ++k)
        bars[static_cast<std::size_t>(k)] = PkBar(k)->value();
    const int held = HeldBetweenNeighbours(bars, m, position);
    if (held != position) {
        PkBar(m)->setValue(held);  // reports the held position again
        return;
    }
    (*m_bind.Pk)[m] = PkOfBar(position);
    ShowPkLabel(m);
    Changed();
}

// Runs only when the user picks an entry. An entry that does not parse leaves the pKs as they are
// and stores -1 as the neutral count where one is bound. A valid entry replaces the pKs, moves the
// bars from the top down with m_filling raised, then shows the labels and reports once.
void TitrationSubstancePage::ListChosen(int index) {
    const ListEntry e = ParseListEntry(m_list->itemText(index));
    if (!e.Valid) {
        if (m_bind.NeutralCount != nullptr)
            *m_bind.NeutralCount = -1;
        return;
    }
    ApplyListEntry(e, *m_bind.Pk);
    if (m_bind.NeutralCount != nullptr)
        *m_bind.NeutralCount = e.NeutralCount;
    m_filling = true;
    for (int m = core::PkCount; m >= 1; --m)
        PkBar(m)->setValue(BarOfPk((*m_bind.Pk)[m]));
    m_filling = false;
    for (int m = 1; m <= core::PkCount; ++m)
        ShowPkLabel(m);
    Changed();
}

// Six decimals on the fine scale, five otherwise. With a point separator, for example, 0.05 shows
// as "c/M 0.050000" or "c/M 0.05000".
void TitrationSubstancePage::ShowConcLabel() {
    const int decimals = *m_bind.Fine == 10.0 ? 6 : 5;
    m_concLabel->setText(QStringLiteral("c/M ") +
                         core::FixedText(*m_bind.Conc, decimals, m_decimal));
}

// A bar at or beyond PkBarMax means the pK is off and shows grey. Otherwise acid pKs are red and
// base pKbs blue.
void TitrationSubstancePage::ShowPkLabel(int m) {
    QLabel* label = PkLabel(m);
    if (PkBar(m)->value() >= PkBarMax) {
        label->setText(QStringLiteral("off"));
        label->setStyleSheet(QStringLiteral("color: grey"));
        return;
    }
    label->setText(core::FixedText((*m_bind.Pk)[m], 2, m_decimal));
    label->setStyleSheet(m_bind.Acid ? QStringLiteral("color: red")
                                     : QStringLiteral("color: blue"));
}

// The one path to the owner's callback, silenced while m_filling is raised.
void TitrationSubstancePage::Changed() {
    if (!m_filling && m_changed)
        m_changed();
}

}  // namespace velora::graph::ui
