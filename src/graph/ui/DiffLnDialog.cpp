/*
 * Lets the user choose a transform for each axis (linear, ln or logarithmic) or the smoothed
 * derivative, along with a smoothing width. The constructor decodes the current AxisTransform with
 * XTransformOf, YTransformOf and DerivativeOn to preset the radio buttons. Toggle handlers keep a
 * logarithm and the derivative apart. Transform encodes the checked buttons back with
 * TransformCode. RunDiffLnDialog opens the dialog only when PrepareDiffLn agrees and hands the
 * result to ApplyDiffLn on OK.
 */
#include "graph/ui/DiffLnDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "graph/AnalysisCommands.h"
#include "graph/TransformData.h"

namespace velora::graph::ui {

namespace {

// Each axis gets its own QButtonGroup, so its three buttons exclude one another but not those of
// the other axis. A stored kind above 2 checks the last button.
QGroupBox* AxisGroup(const QString& title, std::array<QRadioButton*, 3>& buttons, unsigned checked,
                     QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(group);
    auto* exclusive = new QButtonGroup(group);
    const char16_t* captions[] = {u"1: lineær", u"2: logaritmisk (ln)", u"3: logaritmiske akser"};
    for (std::size_t k = 0; k < 3; ++k) {
        buttons[k] = new QRadioButton(QString::fromUtf16(captions[k]), group);
        exclusive->addButton(buttons[k]);
        column->addWidget(buttons[k]);
    }
    buttons[std::min<unsigned>(checked, 2)]->setChecked(true);
    return group;
}

}  // namespace

DiffLnDialog::DiffLnDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FDiffln"));
    setWindowTitle(QStringLiteral("Diff - ln"));
    const std::uint16_t t = state.Store.AxisTransform;
    auto* first = AxisGroup(QStringLiteral("første akse"), m_first, core::XTransformOf(t), this);
    auto* second = AxisGroup(QStringLiteral("anden akse"), m_second, core::YTransformOf(t), this);
    // The two function buttons share one group box parent, so Qt's auto-exclusivity keeps exactly
    // one of them checked.
    auto* function = new QGroupBox(QStringLiteral("funktion"), this);
    m_function = new QRadioButton(QStringLiteral("1: f(x)"), function);
    m_derivative = new QRadioButton(QStringLiteral("2: f'(x)"), function);
    (core::DerivativeOn(t) ? m_derivative : m_function)->setChecked(true);
    auto* functionColumn = new QVBoxLayout(function);
    functionColumn->addWidget(m_function);
    functionColumn->addWidget(m_derivative);

    m_width = new QSpinBox(this);
    // The width runs from 1 to the smaller of 20 and the point count, and never below 1. With 7
    // points the range is 1 to 7; with 0 points it is 1 to 1. The stored width is cut to that
    // maximum, and the spin box raises a 0 to 1.
    const int most = static_cast<int>(std::min<std::uint32_t>(20, state.Store.PointCount));
    m_width->setRange(1, std::max(most, 1));
    m_width->setValue(std::min<int>(state.Analysis.SmoothingWidth, m_width->maximum()));
    m_width->setToolTip(QStringLiteral("1: ingen udglatning, 20: maximal udglatning"));
    m_width->setStatusTip(QStringLiteral(" 1: ingen udglatning, 20: maximal udglatning"));

    // A logarithm and the derivative exclude each other.
    for (auto* axis : {&m_first, &m_second}) {
        // Only the ln and logarithmic buttons (k = 1, 2) are connected. Going back to linear
        // leaves the function choice alone.
        for (std::size_t k = 1; k < 3; ++k) {
            connect((*axis)[k], &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    m_function->setChecked(true);
            });
        }
    }
    // Checking the derivative sets both axes to linear. Those linear buttons have no handler, and
    // the buttons they uncheck report off, which their handlers ignore, so the two handlers never
    // trigger each other.
    connect(m_derivative, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_first[0]->setChecked(true);
        m_second[0]->setChecked(true);
    });

    auto* axes = new QHBoxLayout;
    axes->addWidget(first);
    axes->addWidget(second);
    axes->addWidget(function);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(QStringLiteral("udglat f'(t)"), this));
    widthRow->addWidget(m_width);
    widthRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(axes);
    column->addLayout(widthRow);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

std::uint16_t DiffLnDialog::Transform() const {
    // If no button in an axis group is checked, the axis counts as linear (kind 0).
    const auto kindOf = [](const std::array<QRadioButton*, 3>& buttons) {
        for (int k = 0; k < 3; ++k) {
            if (buttons[static_cast<std::size_t>(k)]->isChecked())
                return k;
        }
        return 0;
    };
    return TransformCode(kindOf(m_first), kindOf(m_second), m_derivative->isChecked());
}

std::uint16_t DiffLnDialog::Width() const {
    return static_cast<std::uint16_t>(m_width->value());
}

void RunDiffLnDialog(core::AppState& state, QWidget* parent) {
    if (!PrepareDiffLn(state))
        return;
    DiffLnDialog dialog(state, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyDiffLn(state, dialog.Transform(), dialog.Width());
}

}  // namespace velora::graph::ui
