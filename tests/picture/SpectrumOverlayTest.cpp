// The colour band of a wavelength graph: along the axis ("akse") or under the curve
// ("spektrum"), where a line narrower than one colour step is filled to its top.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "picture/PictureTables.h"
#include "picture/SpectrumOverlay.h"
#include "support/StateFixture.h"

namespace velora::picture {
namespace {

class SpectrumOverlayTest : public test::StateFixture {
  protected:
    // 400..700 nm over 600 pixels, 0..100 over 200 pixels.
    SpectrumOverlayTest() {
        core::Viewport view;
        view.PlotWidth = 600;
        view.PlotHeight = 200;
        scale = graph::PlotScale::Make(400, 700, 0, 100, view);
        // A flat background of 5 with one line of 90 at 480 nm, narrower than the colour step
        // 479..482 nm it lies in.
        const double xs[] = {400, 478.5, 479.5, 480.0, 480.5, 481.5, 700};
        const double ys[] = {5, 5, 60, 90, 60, 5, 5};
        for (std::uint32_t i = 0; i < 7; ++i) {
            state.Store.XData[i + 1] = xs[i];
            state.Store.YData[1][i + 1] = ys[i];
        }
        state.Store.PointCount = 7;
    }
    QImage Draw(int mode) {
        QImage image(600, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        graph::DrawTarget target{p, true, 1.0};
        SpectrumDisplay display;
        display.ColourSpectrumMode = mode;
        DrawColourSpectrum(state, display, target, scale, 0.0);
        return image;
    }
    graph::PlotScale scale;
};

TEST_F(SpectrumOverlayTest, ANarrowLineIsFilledToItsTop) {
    const QImage image = Draw(SpectrumFill);
    const int x = scale.PixelX(480.0);
    // High up in the line (the step's ends alone would reach 33 and 5 only), and under the
    // background level beside it.
    EXPECT_NE(image.pixelColor(x, scale.PixelY(70)), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(scale.PixelX(600), scale.PixelY(3)), QColor(Qt::white));
    // Above the curve nothing is drawn.
    EXPECT_EQ(image.pixelColor(scale.PixelX(600), scale.PixelY(50)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(x, scale.PixelY(95)), QColor(Qt::white));
}

TEST_F(SpectrumOverlayTest, TheAxisBandStaysOnTheAxisAndOffDrawsNothing) {
    const QImage axis = Draw(SpectrumAxis);
    EXPECT_EQ(axis.pixelColor(scale.PixelX(480.0), scale.PixelY(85)), QColor(Qt::white));
    EXPECT_NE(axis.pixelColor(scale.PixelX(600), scale.PixelY(0) - 2), QColor(Qt::white));
    const QImage off = Draw(SpectrumOff);
    EXPECT_EQ(off.pixelColor(scale.PixelX(600), scale.PixelY(0) - 2), QColor(Qt::white));
}

}  // namespace
}  // namespace velora::picture
