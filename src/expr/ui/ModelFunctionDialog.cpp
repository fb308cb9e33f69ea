/*
 * Builds the dialog's sections from Store.DataKind. The formula, the parameters and the colour
 * grid always appear, the smoothing section only for point data, and the range only in mathematics
 * mode. Sections that are not built leave their pointers null, and Input tests m_smooth[0] and
 * m_min to know which sections exist. OK runs Accept, which passes a ModelInput built on the
 * state's current input to ComputeModel; the dialog closes only on success, otherwise PutCaret
 * points at the field at fault.
 */
#include "expr/ui/ModelFunctionDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/ui/DialogButtons.h"
#include "core/ui/WindowFit.h"
#include "graph/DrawTarget.h"
#include "graph/FormatChoice.h"

namespace velora::expr::ui {

namespace {

// A box given an empty hint also gets an empty tooltip.
QLineEdit* Box(const char* name, const QString& text, const QString& hint, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setStatusTip(hint);
    box->setToolTip(hint.trimmed());
    return box;
}

// Both arrays run in the same order as m_smooth and ModelGridChoices.
const char* const kSmoothNames[] = {"OffButton", "MinButton", "MiddelButton", "MaxButton"};
const char16_t* const kSmoothCaptions[] = {u"Off", u"min", u"middel", u"max"};

}  // namespace

ModelFunctionDialog::ModelFunctionDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state) {
    setObjectName(QStringLiteral("Funktion"));
    setWindowTitle(QStringLiteral("Rediger funktion og konstanter"));
    auto* layout = new QVBoxLayout(this);
    AddFormulaFields(*layout);
    if (state.Store.DataKind == DataKindPoints)
        AddSmoothing(*layout);
    if (state.Store.DataKind == DataKindMathematics)
        AddRange(*layout);
    AddColours(*layout);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    layout->addWidget(m_status);

    m_ok = core::ui::AddOkCancelRow(*this, *layout);
    connect(m_ok, &QPushButton::clicked, this, &ModelFunctionDialog::Accept);
    core::ui::WidenForTitle(*this);
}

void ModelFunctionDialog::AddFormulaFields(QVBoxLayout& layout) {
    const auto& m = m_state.Model;
    auto* fields = new QGridLayout;
    m_formula = Box("FunktionEdit", m.ModelFormula, QString(), this);
    fields->addWidget(new QLabel(QStringLiteral("f(t) ="), this), 0, 0);
    fields->addWidget(m_formula, 0, 1);
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        const QString name = QStringLiteral("a") + core::IntegerText(k);
        // Created with an empty object name, then named a1Edit..a4Edit on the next line.
        QLineEdit* box = Box("", ParameterBoxText(m_state, k),
                             QStringLiteral(" Konstant, fx 5*pi/2, kan indgå i f(t)"), this);
        box->setObjectName(name + QStringLiteral("Edit"));
        m_params[static_cast<std::size_t>(k - 1)] = box;
        fields->addWidget(new QLabel(name + QStringLiteral(" ="), this), k, 0);
        fields->addWidget(box, k, 1);
    }
    auto* example = new QLabel(ModelExample(m_state.Store.DataKind), this);
    example->setObjectName(QStringLiteral("EksLabel"));
    example->setStyleSheet(QStringLiteral("color: red"));

    layout.addLayout(fields);
    layout.addWidget(example);
}

// The smoothing of the model curve, its edges, and "Slet f(t)" (graphs of points only).
void ModelFunctionDialog::AddSmoothing(QVBoxLayout& layout) {
    const auto& s = m_state.Store;
    auto* group = new QGroupBox(QStringLiteral("Udglat funktion"), this);
    auto* row = new QHBoxLayout(group);
    for (std::size_t i = 0; i < m_smooth.size(); ++i) {
        m_smooth[i] = new QRadioButton(QString::fromUtf16(kSmoothCaptions[i]), group);
        m_smooth[i]->setObjectName(QString::fromLatin1(kSmoothNames[i]));
        row->addWidget(m_smooth[i]);
        // A radio is checked when its ModelGridChoices entry equals the stored grid count; if the
        // stored count matches none of the last three choices, the next step checks Off.
        m_smooth[i]->setChecked(ModelGridChoices[i] == s.ModelGridCount);
    }
    if (!m_smooth[1]->isChecked() && !m_smooth[2]->isChecked() && !m_smooth[3]->isChecked()) {
        m_smooth[0]->setChecked(true);
    }
    m_edges = new QCheckBox(QStringLiteral("Kant"), group);
    m_edges->setObjectName(QStringLiteral("KantBox"));
    m_edges->setStatusTip(QStringLiteral(" Tegn før og efter målte punkter"));
    // "Kant" starts checked only when edges are on and the grid count is nonzero.
    m_edges->setChecked(m_state.Graphics.ModelEdges != 0 && s.ModelGridCount != 0);
    row->addWidget(m_edges);
    // Choosing Off clears "Kant", though the user can still check it again afterwards.
    connect(m_smooth[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_edges->setChecked(false);
    });
    layout.addWidget(group);

    m_delete = new QPushButton(QStringLiteral("Slet f(t)"), this);
    m_delete->setObjectName(QStringLiteral("SletButton"));
    m_delete->setStatusTip(QStringLiteral(" Funktion tegnes ikke"));
    // "Slet f(t)" appears only while the model curve is shown.
    m_delete->setVisible(m_state.Graphics.ModelShown != 0);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // The flag is set before reject, so exec returns Rejected and the caller checks
        // CurveDeleted first.
        m_curveDeleted = true;
        reject();
    });
    layout.addWidget(m_delete);
}

// The range of the mathematics face's function plot.
void ModelFunctionDialog::AddRange(QVBoxLayout& layout) {
    const auto& m = m_state.Model;
    auto* range = new QGridLayout;
    m_min = Box("MinEdit", m.MathMinText, QStringLiteral(" mindste tal på 1.aksen"), this);
    m_max = Box("MaxEdit", m.MathMaxText, QStringLiteral(" største tal på 1.aksen"), this);
    m_count = Box(
        "AntalEdit", core::IntegerText(m.MathCount),
        QStringLiteral("[1;") + core::IntegerText(core::ReportedPointLimit) + QStringLiteral("]"),
        this);
    range->addWidget(new QLabel(QStringLiteral("minimum:"), this), 0, 0);
    range->addWidget(m_min, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("maksimum:"), this), 1, 0);
    range->addWidget(m_max, 1, 1);
    range->addWidget(new QLabel(QStringLiteral("antal:"), this), 2, 0);
    range->addWidget(m_count, 2, 1);
    layout.addLayout(range);
}

// The sixteen colours of the graph's colour grid; the curve's colour is the one pressed.
void ModelFunctionDialog::AddColours(QVBoxLayout& layout) {
    // A QButtonGroup is exclusive by default, so at most one colour is checked. If the stored
    // colour is not in the palette, none is checked.
    m_colours = new QButtonGroup(this);
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    const auto& palette = graph::ColourGridPalette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        auto* cell = new QToolButton(this);
        cell->setCheckable(true);
        cell->setFixedSize(20, 20);
        cell->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid gray }"
                                           "QToolButton:checked { border: 3px solid black }")
                                .arg(graph::ToQColor(palette[i]).name()));
        m_colours->addButton(cell, static_cast<int>(i));
        // Eight cells per row: index 11, for example, lands at row 1, column 3.
        grid->addWidget(cell, static_cast<int>(i / 8), static_cast<int>(i % 8));
        if (palette[i] == m_state.Graphics.ModelColour)
            cell->setChecked(true);
    }
    layout.addLayout(grid);
}

ModelInput ModelFunctionDialog::Input() const {
    // Fields of sections the dialog lacks keep the state's current values.
    ModelInput in = CurrentModelInput(m_state);
    in.Formula = m_formula->text();
    for (std::size_t k = 0; k < m_params.size(); ++k)
        in.Parameters[k] = m_params[k]->text();
    // A null m_smooth[0] means there is no smoothing section for this data kind.
    if (m_smooth[0]) {
        for (std::size_t i = 0; i < m_smooth.size(); ++i) {
            if (m_smooth[i]->isChecked())
                in.GridCount = ModelGridChoices[i];
        }
        in.Edges = m_edges->isChecked();
    }
    if (m_min) {
        in.MathMin = m_min->text();
        in.MathMax = m_max->text();
        // The count goes on as text, and ComputeModel parses it.
        in.MathCount = m_count->text();
    }
    const int cell = m_colours->checkedId();
    // When no colour cell is checked, checkedId is -1 and the state's colour is kept.
    if (cell >= 0)
        in.Colour = graph::ColourGridPalette()[static_cast<std::size_t>(cell)];
    return in;
}

void ModelFunctionDialog::PutCaret(const ModelOutcome& outcome) {
    QLineEdit* box = nullptr;
    switch (outcome.Field) {
        case ModelField::Formula:
            box = m_formula;
            break;
        case ModelField::Parameter:
            box = ParameterBox(outcome.Parameter);
            break;
        case ModelField::MathMin:
            box = m_min;
            break;
        case ModelField::MathMax:
            box = m_max;
            break;
        case ModelField::MathCount:
            box = m_count;
            break;
        case ModelField::None:
            break;
    }
    // None, or a field whose box this data kind does not have, leaves the focus where it is.
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    // The caret is clamped to the text length: position 12 in a 7-character box puts it at 7. A
    // position of 0 only focuses the box.
    if (outcome.Position > 0) {
        box->deselect();
        box->setCursorPosition(
            std::min<int>(outcome.Position, static_cast<int>(box->text().size())));
    }
}

void ModelFunctionDialog::Accept() {
    m_status->setText(QStringLiteral("Udregner konstanter..."));
    const ModelOutcome outcome = ComputeModel(m_state, Input());
    m_status->clear();
    // On failure the dialog stays open for correction.
    if (!outcome.Ok) {
        PutCaret(outcome);
        return;
    }
    accept();
}

}  // namespace velora::expr::ui
