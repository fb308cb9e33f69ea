/*
 * Builds the fit window's four parameter rows and its buttons over the shared AppState, whose
 * Model holds the parameter values and step sizes. Spinning, "auto", "Præcis fit" and closing all
 * first read the boxes the user edited into the state, then run the fit routines on the state,
 * then write rounded text back into the boxes. Each "± u" label is tied to the value it was
 * computed for through m_uncertainFor, and it is cleared as soon as the parameter's value differs
 * from that. Closing hands the state to CloseFit and then runs the closed callback, guarded so
 * that this happens only once.
 */
#include "expr/ui/FitWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/ui/WindowFit.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "expr/ModelText.h"
#include "expr/PreciseFitReport.h"

namespace velora::expr::ui {

FitWindow::FitWindow(core::AppState& state, std::function<void()> closed,
                     std::function<void(const QString&)> errorShown, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_state(state),
      m_closed(std::move(closed)),
      m_errorShown(std::move(errorShown)) {
    setObjectName(QStringLiteral("Fit"));
    setWindowTitle(QStringLiteral("Fit funktion"));
    setAttribute(Qt::WA_DeleteOnClose);

    // One flag per parameter, indexed through Index(k), so a1 is takesPart[0].
    const auto takesPart = FitParameters(state.Model.ModelFormula);
    auto* grid = new QGridLayout;
    m_stepsLabel = new QLabel(QStringLiteral("Stepværdier:"), this);
    m_stepsLabel->setVisible(false);
    // Row 0, column 5 heads the step column of rows 1..4 and is hidden along with the step boxes.
    grid->addWidget(m_stepsLabel, 0, 5);
    for (int k = 1; k <= 4; ++k)
        AddParameterRow(*grid, k, takesPart[Index(k)]);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(MakeButtons());
    ShowValues();

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Puts the frame's right edge on the available area's right edge, 50 pixels below its top;
        // for example, area right 1919 and frame width 300 give x = 1919 + 1 - 300 = 1620.
        move(area.right() + 1 - frameGeometry().width(), area.top() + 50);
    }
    core::ui::KeepInsideScreen(*this);
}

// Row k of the grid: the value, its arrows and its step; only the parameters that the formula
// uses can be changed.
void FitWindow::AddParameterRow(QGridLayout& grid, int k, bool takesPart) {
    // For k = 2 the widgets are named a2Edit, a2Up, a2Down and a2Uncertainty, and the step box
    // D2Edit.
    const QString name = QStringLiteral("a") + core::IntegerText(k);
    const std::size_t j = Index(k);
    m_value[j] = new QLineEdit(this);
    m_value[j]->setObjectName(name + QStringLiteral("Edit"));
    m_value[j]->setMinimumWidth(110);
    m_up[j] = new QToolButton(this);
    m_up[j]->setArrowType(Qt::UpArrow);
    m_up[j]->setObjectName(name + QStringLiteral("Up"));
    m_down[j] = new QToolButton(this);
    m_down[j]->setArrowType(Qt::DownArrow);
    m_down[j]->setObjectName(name + QStringLiteral("Down"));
    m_step[j] = new QLineEdit(this);
    m_step[j]->setObjectName(QStringLiteral("D") + core::IntegerText(k) + QStringLiteral("Edit"));
    m_step[j]->setMinimumWidth(90);
    m_step[j]->setVisible(false);
    m_uncertainty[j] = new QLabel(this);
    m_uncertainty[j]->setObjectName(name + QStringLiteral("Uncertainty"));
    grid.addWidget(new QLabel(name, this), k, 0);
    grid.addWidget(m_value[j], k, 1);
    grid.addWidget(m_down[j], k, 2);
    grid.addWidget(m_up[j], k, 3);
    grid.addWidget(m_uncertainty[j], k, 4);
    grid.addWidget(m_step[j], k, 5);
    // The step box's enabled state is kept for TakingPart to read later; the uncertainty label
    // stays enabled in every case.
    const bool on = takesPart;
    for (QWidget* w : {static_cast<QWidget*>(m_value[j]), static_cast<QWidget*>(m_up[j]),
                       static_cast<QWidget*>(m_down[j]), static_cast<QWidget*>(m_step[j])}) {
        w->setEnabled(on);
    }
    auto& model = m_state.Model;
    connect(m_value[j], &QLineEdit::editingFinished, this, [this, j, k, &model] {
        // Taken before ReadBox clears the modified flag: editingFinished also fires when the box
        // merely loses focus, and only a real edit is checked by AcceptTypedParameter.
        const bool typed = m_value[j]->isModified();
        ReadBox(m_value[j], model.ModelParams[k].Value);
        // The formula line for a_k gets the same value, so evaluation uses what the box now holds.
        m_state.Formulas.Line[k].Value = model.ModelParams[k].Value;
        ForgetMovedUncertainty(k);
        // The curve shows the value the box shows, not the one before it.
        if (typed && !AcceptTypedParameter(m_state, k))
            m_value[j]->setFocus(Qt::OtherFocusReason);
    });
    // A step edit only updates ModelSteps; the value and its "± u" are left as they are.
    connect(m_step[j], &QLineEdit::editingFinished, this,
            [this, j, k, &model] { ReadBox(m_step[j], model.ModelSteps[k]); });
    connect(m_up[j], &QToolButton::clicked, this, [this, k] { Spin(k, +1); });
    connect(m_down[j], &QToolButton::clicked, this, [this, k] { Spin(k, -1); });
}

// "auto", " Nye stepværdier" and, in the mathematics mode, "Slet graf".
QHBoxLayout* FitWindow::MakeButtons() {
    m_auto = new QPushButton(QStringLiteral("auto"), this);
    m_auto->setObjectName(QStringLiteral("AutoButton"));
    // The status tip keeps its leading space, while the tooltip uses the trimmed text.
    m_auto->setStatusTip(QStringLiteral(" Tilpas eventuelt manuelt først"));
    m_auto->setToolTip(m_auto->statusTip().trimmed());
    connect(m_auto, &QPushButton::clicked, this, &FitWindow::Auto);

    m_precise = new QPushButton(QStringLiteral("Præcis fit"), this);
    m_precise->setObjectName(QStringLiteral("PreciseButton"));
    m_precise->setStatusTip(QStringLiteral(" Mindste kvadraters metode med usikkerheder"));
    m_precise->setToolTip(m_precise->statusTip().trimmed());
    m_precise->setEnabled(m_auto->isEnabled());
    connect(m_precise, &QPushButton::clicked, this, &FitWindow::Precise);

    m_steps = new QPushButton(QStringLiteral(" Nye stepværdier"), this);
    m_steps->setObjectName(QStringLiteral("StepButton"));
    connect(m_steps, &QPushButton::clicked, this, [this] {
        // One press shows or hides the header label and all four step boxes together; the window
        // then resizes to fit.
        const bool show = !m_stepsLabel->isVisible();
        m_stepsLabel->setVisible(show);
        for (QLineEdit* box : m_step)
            box->setVisible(show);
        GrowInsideScreen();
    });

    m_clearGraph = new QPushButton(QStringLiteral("Slet graf"), this);
    m_clearGraph->setObjectName(QStringLiteral("SletGrafButton"));
    m_clearGraph->setStatusTip(QStringLiteral(" Slet graf"));
    m_clearGraph->setCheckable(true);
    // Checked means MathGraphFollows is 1; the toggled handler writes the flag back whenever it
    // changes.
    m_clearGraph->setChecked(m_state.Model.MathGraphFollows != 0);
    // Shown only when Store.MathMode is nonzero.
    m_clearGraph->setVisible(m_state.Store.MathMode != 0);
    connect(m_clearGraph, &QPushButton::toggled, this,
            [this](bool on) { m_state.Model.MathGraphFollows = on ? 1 : 0; });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_auto);
    buttons->addWidget(m_precise);
    buttons->addWidget(m_steps);
    buttons->addWidget(m_clearGraph);
    return buttons;
}

FitWindow::~FitWindow() {
    // ~QWidget hides the window: a box that loses the focus then must not call back into the
    // part of this object that is already gone.
    for (QLineEdit* box : m_value)
        box->disconnect(this);
    // The step boxes also emit editingFinished on losing focus, so they are cut loose as well.
    for (QLineEdit* box : m_step)
        box->disconnect(this);
}

void FitWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown, the window has its final size (and soon its frame): still inside the screen.
    core::ui::KeepInsideScreen(*this);
}

void FitWindow::ShowValues() {
    for (int k = 1; k <= 4; ++k) {
        const std::size_t j = Index(k);
        m_value[j]->setText(FitBoxText(m_state, m_state.Model.ModelParams[k].Value));
        m_step[j]->setText(FitBoxText(m_state, m_state.Model.ModelSteps[k]));
        // Clearing the modified flags means the rounded text just written is ignored by ReadBox
        // unless the user types again.
        m_value[j]->setModified(false);
        m_step[j]->setModified(false);
        ForgetMovedUncertainty(k);
    }
}

void FitWindow::ForgetMovedUncertainty(int k) {
    // Compared exactly, so a label survives only while the value equals, bit for bit, the one the
    // precise fit returned.
    if (m_state.Model.ModelParams[k].Value != m_uncertainFor[Index(k)])
        m_uncertainty[Index(k)]->clear();
}

// Only a box the user typed in is read; the rounded text it was given is never taken back.
void FitWindow::ReadBox(QLineEdit* box, double& target) {
    if (!box->isModified())
        return;
    // Text that does not parse leaves target unchanged; the box is then rewritten with the held
    // value, so typing "abc" brings back the previous number.
    if (const auto v = ReadNumber(box->text()))
        target = *v;
    box->setText(FitBoxText(m_state, target));
    box->setModified(false);
}

void FitWindow::Spin(int k, int direction) {
    const std::size_t j = Index(k);
    // Both boxes are read first, so the spin starts from a typed value and uses a typed step.
    ReadBox(m_value[j], m_state.Model.ModelParams[k].Value);
    ReadBox(m_step[j], m_state.Model.ModelSteps[k]);
    const SpinOutcome r = SpinParameter(m_state, k, direction);
    m_value[j]->setText(FitBoxText(m_state, m_state.Model.ModelParams[k].Value));
    m_value[j]->setModified(false);
    ForgetMovedUncertainty(k);
    // A failed spin sends focus back to the value box.
    if (r == SpinOutcome::Failed)
        m_value[j]->setFocus(Qt::OtherFocusReason);
}

void FitWindow::ReadAllBoxes() {
    for (int k = 1; k <= 4; ++k) {
        ReadBox(m_value[Index(k)], m_state.Model.ModelParams[k].Value);
        ReadBox(m_step[Index(k)], m_state.Model.ModelSteps[k]);
    }
}

// The parameters whose boxes can be changed: those the formula names.
std::array<bool, 4> FitWindow::TakingPart() const {
    std::array<bool, 4> on{};
    for (int k = 1; k <= 4; ++k)
        on[Index(k)] = m_step[Index(k)]->isEnabled();
    return on;
}

void FitWindow::Auto() {
    // Edited boxes are read first, so the fit starts from what the user typed.
    ReadAllBoxes();
    const std::array<bool, 4> takesPart = TakingPart();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const FitReport r = AutoFit(m_state, takesPart);
    QGuiApplication::restoreOverrideCursor();
    ShowValues();
    // The error text is passed on only for a successful fit.
    if (r.Ok && m_errorShown)
        m_errorShown(FitErrorText(m_state, r.E));
}

void FitWindow::Precise() {
    ReadAllBoxes();
    const std::array<bool, 4> takesPart = TakingPart();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const PreciseFitResult r = PressPreciseFit(m_state, takesPart);
    QGuiApplication::restoreOverrideCursor();
    if (r.Status == PreciseStatus::Converged) {
        for (int k = 1; k <= 4; ++k) {
            const std::size_t j = Index(k);
            // Each label records the value it belongs to; parameters not taking part get an empty
            // label.
            m_uncertainFor[j] = r.Values[j];
            m_uncertainty[j]->setText(
                takesPart[j] ? UncertaintyText(r.Values[j], r.U[j], m_state.Config.DecimalSeparator)
                             : QString());
        }
        if (m_errorShown)
            m_errorShown(FitErrorText(m_state, r.E));
        GrowInsideScreen();
    }
    // Runs whatever the status, so the boxes show whatever values the fit left; it also clears any
    // label whose parameter no longer equals the fitted value.
    ShowValues();
}

void FitWindow::GrowInsideScreen() {
    // The step column and the uncertainties make the window wider; near the screen's edge it
    // moves left, so that what it shows stays on the screen.
    adjustSize();
    core::ui::KeepInsideScreen(*this);
}

// Escape closes the window as its close button does, like the program's dialogs.
void FitWindow::keyPressEvent(QKeyEvent* event) {
    // Only a plain Escape closes the window; Escape with a modifier, and every other key, goes to
    // QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FitWindow::closeEvent(QCloseEvent* event) {
    // close() can reach this more than once, for example from the wiring and from the window
    // itself; m_done keeps CloseFit and the callback to a single run.
    if (!m_done) {
        m_done = true;
        ReadAllBoxes();
        CloseFit(m_state);
        if (m_closed)
            m_closed();
    }
    QWidget::closeEvent(event);
}

}  // namespace velora::expr::ui
