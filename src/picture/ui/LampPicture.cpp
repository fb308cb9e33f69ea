/*
 * Draws the lamp row given to SetRow as a small picture: a black base line with an arrow head at
 * the right, one coloured vertical stroke per mark that LampPictureMarks derives from the row and
 * the width, and each mark's value as text below. SetRow keeps the row and asks for a repaint, and
 * paintEvent draws everything from it.
 */
#include "picture/ui/LampPicture.h"

#include <QPainter>

#include "core/NumberText.h"
#include "picture/PictureGeometry.h"

namespace velora::picture::ui {

LampPicture::LampPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LampImage"));
    setMinimumHeight(54);
}

void LampPicture::SetRow(const LampRow& row) {
    m_row = row;
    update();
}

void LampPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int base = 26;
    const int w = width() - 6;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, base, w, base);
    p.drawLine(w, base, w - 5, base - 3);
    p.drawLine(w, base, w - 5, base + 3);
    const auto marks = LampPictureMarks(m_row, w);
    QFont small = font();
    // The labels use three quarters of the widget font, but never below 5 points: 9 pt gives 6.75
    // pt, and 6 pt gives 5.
    small.setPointSizeF(std::max(5.0, small.pointSizeF() * 0.75));
    p.setFont(small);
    const int row = fontMetrics().height();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        p.setPen(QPen(marks[i].Colour, 2));
        p.drawLine(QPointF(marks[i].X, 2), QPointF(marks[i].X, base));
        p.setPen(Qt::black);
        // Two labels a row: the four values stay readable on a narrow panel.
        const QString text = core::FixedText(marks[i].Nm, 1, QLatin1Char('.'));
        // i % 2 picks the half and i / 2 the text row. Mark 0 goes at x 0 and mark 1 at w/2 on the
        // first row under the base, and marks 2 and 3 go on the next row.
        const int x = i % 2 == 0 ? 0 : w / 2;
        p.drawText(x, base + row * (1 + static_cast<int>(i / 2)), text);
    }
}

}  // namespace velora::picture::ui
