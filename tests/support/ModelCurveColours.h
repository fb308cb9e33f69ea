#pragma once
// Counts the pixels of a graph picture that show the model curve: green where it lies on white,
// pink where a green curve was drawn not-xor over the black data.

#include <QColor>
#include <QImage>

namespace velora::test {

struct ModelCurveColours {
    int Green = 0;
    int Pink = 0;
};

inline ModelCurveColours CountModelCurveColours(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    ModelCurveColours n;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n.Pink += c.red() > 200 && c.blue() > 200 && c.green() < 180 ? 1 : 0;
            n.Green += c.green() > 100 && c.red() < 60 && c.blue() < 60 ? 1 : 0;
        }
    }
    return n;
}

}  // namespace velora::test
