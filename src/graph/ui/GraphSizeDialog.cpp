// The size dialog. The limits and the window size come from GraphSize; the dialog only offers
// the numbers and hands back the chosen size.

#include "graph/ui/GraphSizeDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/IntegerText.h"
#include "core/ui/WindowFit.h"
#include "graph/GraphSize.h"

namespace velora::graph::ui {

GraphSizeDialog::GraphSizeDialog(QSize current, QSize maximum, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Size"));
    setWindowTitle(QStringLiteral("Vælg grafstørrelse:"));
    m_width = new QSpinBox(this);
    m_height = new QSpinBox(this);
    // Each box runs from its minimum constant up to the size that fits. A current size outside
    // that range is clamped by the spin box when set.
    m_width->setRange(MinGraphWidth, maximum.width());
    m_height->setRange(MinGraphHeight, maximum.height());
    for (QSpinBox* box : {m_width, m_height})
        box->setSingleStep(10);
    m_width->setToolTip(GraphSizeHint(MinGraphWidth, maximum.width()));
    m_height->setToolTip(GraphSizeHint(MinGraphHeight, maximum.height()));
    {
        // The blockers keep the initial values from emitting valueChanged.
        const QSignalBlocker bw(m_width), bh(m_height);
        m_width->setValue(current.width());
        m_height->setValue(current.height());
    }

    // "Indtast" sits at index 0 and starts checked; preset i of GraphSizePresets is button i + 1.
    m_presets[0] = new QRadioButton(QStringLiteral("Indtast"), this);
    m_presets[0]->setChecked(true);
    for (std::size_t i = 0; i < GraphSizePresets.size(); ++i) {
        const QSize p = GraphSizePresets[i];
        auto* button = new QRadioButton(
            core::IntegerText(p.width()) + QStringLiteral(" x ") + core::IntegerText(p.height()),
            this);
        // A preset larger than the maximum is shown but disabled.
        button->setEnabled(PresetFits(p, maximum));
        m_presets[i + 1] = button;
        const int index = static_cast<int>(i);
        // Only turning a preset on copies its size into the boxes. Editing the boxes afterwards
        // leaves that preset checked.
        connect(button, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                ChoosePreset(index);
        });
    }

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("bredde:"), this), 0, 0);
    fields->addWidget(m_width, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("højde:"), this), 1, 0);
    fields->addWidget(m_height, 1, 1);
    auto* choices = new QVBoxLayout;
    for (QRadioButton* b : m_presets)
        choices->addWidget(b);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuller"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addLayout(choices);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    core::ui::WidenForTitle(*this);
}

void GraphSizeDialog::ChoosePreset(int i) {
    const QSize p = GraphSizePresets[static_cast<std::size_t>(i)];
    m_width->setValue(p.width());
    m_height->setValue(p.height());
}

QSize GraphSizeDialog::Chosen() const {
    return QSize(m_width->value(), m_height->value());
}

void RunSizeDialog(QWidget* window, QSize picture) {
    const QScreen* screen = window->screen();
    // A window with no screen is measured against 1024 x 768.
    const QSize available = screen ? screen->availableSize() : QSize(1024, 768);
    const QSize maximum = MaxGraphSize(available, window->size(), picture);
    GraphSizeDialog dialog(picture, maximum, window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The chosen size is for the picture, so WindowSizeForGraph turns it into a window size using
    // the current window and picture sizes.
    window->resize(WindowSizeForGraph(dialog.Chosen(), window->size(), picture));
}

}  // namespace velora::graph::ui
