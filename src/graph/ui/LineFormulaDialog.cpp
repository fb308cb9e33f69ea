/*
 * Lets the user type the two points of the rectangle or line tool as four numbers and choose the
 * tools' colour. StartLineFormula supplies the form with the caption, the starting texts and the
 * colour. TryAccept hands the four texts to ReadLineFormula and, on success, keeps the numbers and
 * the colour for Values and Colour. RunLineFormulaDialog passes them to ApplyLineFormula and draws
 * the resulting figures into the picture.
 */
#include "graph/ui/LineFormulaDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/IntegerText.h"
#include "core/ui/DialogButtons.h"
#include "graph/ToolFigures.h"
#include "graph/ui/ColourChoice.h"

namespace velora::graph::ui {

LineFormulaDialog::LineFormulaDialog(const LineFormulaForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Frectlin"));
    setWindowTitle(form.Caption);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("X:"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y: "), this), 0, 2);
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(
            new QLabel(row == 0 ? QStringLiteral("Punkt 1:") : QStringLiteral("Punkt 2:"), this),
            row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            // Fields are ordered row by row: indices 0 and 1 are point 1's X and Y, 2 and 3 are
            // point 2's. Their object names run from Edit1 to Edit4.
            const auto i = static_cast<std::size_t>(row * 2 + column);
            m_fields[i] = new QLineEdit(form.Fields[i], this);
            m_fields[i]->setObjectName(QStringLiteral("Edit") +
                                       core::IntegerText(static_cast<long long>(i) + 1));
            grid->addWidget(m_fields[i], row + 1, column + 1);
        }
    }
    m_colours = new ColourChoice(form.Colour, this);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(m_colours);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &LineFormulaDialog::TryAccept);
}

void LineFormulaDialog::TryAccept() {
    std::array<QString, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_fields[i]->text();
    const auto read = ReadLineFormula(texts);
    // ReadLineFormula yields either the four numbers or the index of a field it could not read.
    // For an index, focus moves to that field and the dialog stays open.
    if (const int* bad = std::get_if<int>(&read)) {
        m_fields[static_cast<std::size_t>(*bad)]->setFocus();
        return;
    }
    // Values and colour are stored only after all four fields read, so until OK they keep their
    // zero defaults.
    m_values = std::get<std::array<double, 4>>(read);
    m_colour = m_colours->Colour();
    accept();
}

void RunLineFormulaDialog(core::AppState& state, bool rectangle, const PlotScale& scale,
                          QImage& picture, QWidget* parent) {
    LineFormulaDialog dialog(StartLineFormula(state, rectangle), parent);
    // Cancel draws nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const FigureList figures =
        ApplyLineFormula(state, scale, picture.size(), rectangle, dialog.Values(), dialog.Colour());
    DrawToolFigures(picture, figures);
}

}  // namespace velora::graph::ui
