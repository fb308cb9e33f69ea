/*
 * Builds sixteen checkable cells in a 2 x 8 grid, painted from ColourGridPalette and added to one
 * QButtonGroup with the palette index as the button id. Because the group is exclusive, at most
 * one cell is checked at a time. Colour maps the checked id back to the palette and gives black
 * when no cell is checked. That happens when the starting colour matches no palette entry.
 */
#include "graph/ui/ColourChoice.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

#include "graph/Colours.h"
#include "graph/FormatChoice.h"

namespace velora::graph::ui {

ColourChoice::ColourChoice(core::ColourValue colour, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto& palette = ColourGridPalette();
    for (int i = 0; i < 16; ++i) {
        auto* cell = new QToolButton(this);
        cell->setCheckable(true);
        cell->setFixedSize(20, 20);
        cell->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:1px solid gray}"
                                           "QToolButton:checked{border:3px solid black}")
                                .arg(ToQColor(palette[static_cast<std::size_t>(i)]).name()));
        m_group->addButton(cell, i);
        grid->addWidget(cell, i / 8, i % 8);
        m_cells[static_cast<std::size_t>(i)] = cell;
        // If the palette held a colour twice, the exclusive group would keep only the later
        // matching cell checked.
        if (palette[static_cast<std::size_t>(i)] == colour)
            cell->setChecked(true);
    }
}

core::ColourValue ColourChoice::Colour() const {
    const int id = m_group->checkedId();
    // checkedId is -1 when nothing is checked; that case is tested before the id is used as an
    // index.
    return id < 0 ? core::ColourBlack : ColourGridPalette()[static_cast<std::size_t>(id)];
}

}  // namespace velora::graph::ui
