#pragma once
// What "&Kopi som bitmap" puts on the clipboard: the graph picture with its title painted in at
// the title label's place, cut to the marked rectangle when one is marked.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

namespace velora::core {

struct TitleText {
    QString Text;
    QPoint TopLeft;
    QFont Font;
};

void PaintTitle(QPainter& painter, const TitleText& title);

QImage ClipboardPicture(const QImage& picture, const TitleText& title, std::optional<QRect> marked);

}  // namespace velora::core
