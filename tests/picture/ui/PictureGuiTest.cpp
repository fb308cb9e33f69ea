// The picture face in the window: a generated lamp photograph opened with "Hent", a drag and
// "Basis" and "Scan" into the table, the manual basis on a metre stick, the zoom, and " Graf"
// with the colour band.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/ui/ProgramFixture.h"
#include "core/AxisLabels.h"
#include "core/ui/GraphImage.h"
#include "core/ui/StatusPanels.h"
#include "picture/PictureTables.h"
#include "picture/ui/ManualBasisDialog.h"
#include "support/JpegWriter.h"
#include "support/LampPictures.h"
#include "support/TempFiles.h"
#include "table/ui/GraphColumnsDialog.h"

namespace velora::test {
namespace {

using namespace Qt::StringLiterals;

// Fixture for the picture panel: pictures are written as JPEG files into a temporary directory and
// opened through the program's own open action, with the file dialog answered in advance.
class PictureGuiTest : public ProgramFixture {
  protected:
    // The path is queued as the file dialog's answer before the action fires. The ASSERTs then
    // require the picture panel with a picture shown. An ASSERT failure inside a void helper ends
    // only this helper, so the calling test carries on after it.
    void Open(const QImage& picture) {
        fileDialogs.Answer(WriteTestFile(dir, u"lampe.JPG"_s, EncodeJpeg(picture)));
        Action(core::Act::OpenTask)->trigger();
        ASSERT_EQ(state.Shell.PanelMode, core::ModeSpectrumPicture);
        ASSERT_EQ(state.Shell.PictureShown, 1);
    }
    // Looks the combo box up by object name; callers call it at once, so a renamed box gives a
    // null pointer there.
    QComboBox* Box(const char* name) {
        return window().findChild<QComboBox*>(QString::fromLatin1(name));
    }
    // Holds the written pictures for the fixture's whole life, so the file stays on disk after
    // Open returns.
    QTemporaryDir dir;
};

// Passes a span over elements 1 to 6 of the Cd row of the default lamp table, so element 0 of that
// row is left out.
QImage CdLamp(const LampPictureLayout& layout) {
    const auto& cd = picture::DefaultLampTable()[picture::LampCd];
    return MakeLampPicture(layout, std::span<const double>(cd.data() + 1, 6));
}

// The readout fields named the axes of the histogram before; the photograph has no axes. The
// manual basis heads its wavelengths without English.
TEST_F(PictureGuiTest, PictureTextsBelongToThePicture) {
    // Named axes and rebuilt labels put "C:" in the X field first, so the empty fields after Open
    // show the picture replaced them.
    state.Store.XName = u"Counts"_s;
    state.Store.YName = u"Antal"_s;
    core::RebuildAxisLabels(state);
    ASSERT_EQ(window().Status()->XField()->text(), u"C:"_s);
    Open(CdLamp(LampPictureLayout{}));
    EXPECT_EQ(window().Status()->XField()->text(), QString());
    EXPECT_EQ(window().Status()->YField()->text(), QString());
    Action(core::Act::PictureManual)->trigger();
    auto* manual = window().findChild<picture::ui::ManualBasisDialog*>();
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->Grid()->horizontalHeaderItem(1)->text(), u"λ/nm"_s);
}

TEST_F(PictureGuiTest, BasisAndScanFillTheTable) {
    // One default layout both draws the picture and gives the expected pixel positions and
    // wavelength law below.
    const LampPictureLayout layout;
    Open(CdLamp(layout));
    EXPECT_EQ(window().Image()->Picture().size(), QSize(layout.Width, layout.Height));
    // LinePixel gives the column of the 467.815 nm line; the drag spans 20 pixels either side of
    // it, rows 20 to 40.
    const int x = static_cast<int>(LinePixel(layout, 467.815));
    Drag(QPoint(x - 20, 20), QPoint(x + 20, 40));
    ASSERT_TRUE(state.Marked.RectMarked);
    Action(core::Act::PictureBasis)->trigger();
    // Any message the basis raised is joined with '|' into the failure output.
    ASSERT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();
    // The pointer over a calibrated picture shows the wavelength.
    Mouse(QEvent::MouseMove, QPoint(static_cast<int>(LinePixel(layout, 500)), 30), Qt::NoButton,
          Qt::NoButton);
    // Either 500,… or 499,… passes, since the pointer sits on a whole pixel; the decimal separator
    // is a comma.
    EXPECT_TRUE(window().Status()->WavelengthField()->text().startsWith(QStringLiteral("500,")) ||
                window().Status()->WavelengthField()->text().startsWith(QStringLiteral("499,")))
        << window().Status()->WavelengthField()->text().toStdString();

    Drag(QPoint(300, 20), QPoint(340, 40));
    Action(core::Act::PictureScan)->trigger();
    const auto& t = state.TableData;
    // One data row per pixel column except two.
    EXPECT_EQ(t.DataRows(), layout.Width - 2);
    // The first index is the column and row 1 holds the headings, as for "meter" in column 2
    // further down.
    const QStringList headings{t.Cells[1][1], t.Cells[2][1], t.Cells[3][1],
                               t.Cells[4][1], t.Cells[5][1], t.Cells[6][1]};
    EXPECT_EQ(headings,
              (QStringList{u"pixelnr"_s, u"wave/nm"_s, u"alle"_s, u"rød"_s, u"grøn"_s, u"blå"_s}));
    // The wavelength column at row 400 must follow the layout's linear law A·400 + B within 0.1
    // nm.
    EXPECT_NEAR(t.ColumnValues[2][400], layout.A * 400 + layout.B, 0.1);

    // " Graf": the graph dialog with the wavelength against "alle"; then the colour band.
    WhenUp<table::ui::GraphColumnsDialog>([](table::ui::GraphColumnsDialog& d) {
        EXPECT_EQ(d.XList()->currentRow(), 1);
        d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    // The dialog handler above is registered before the action that brings the dialog up.
    Action(core::Act::PictureGraph)->trigger();
    EXPECT_EQ(state.Shell.PictureShown, 0);
    EXPECT_EQ(state.Store.XName, QStringLiteral("wave/nm"));
    EXPECT_TRUE(Action(core::Act::Spectrum)->isVisible());
    // Each trigger switches the status tip between the axis and the spectrum choice.
    Action(core::Act::Spectrum)->trigger();
    EXPECT_EQ(Action(core::Act::Spectrum)->statusTip(),
              QStringLiteral(" Vælg farvespektrum: akse"));
    Action(core::Act::Spectrum)->trigger();
    EXPECT_EQ(Action(core::Act::Spectrum)->statusTip(),
              QStringLiteral(" Vælg farvespektrum: spektrum"));
    // The end of a run brings the band back to the axis.
    state.RunControl().StopRun(state);
    EXPECT_EQ(Action(core::Act::Spectrum)->statusTip(),
              QStringLiteral(" Vælg farvespektrum: akse"));
    // Index 2 of the lines box is the Cd entry, matching the lamp drawn.
    Box("LinierBox")->setCurrentIndex(2);  // Cd
    Action(core::Act::ToPicture)->trigger();
    EXPECT_EQ(state.Shell.PictureShown, 1);
    EXPECT_EQ(state.Shell.PanelMode, core::ModeSpectrumPicture);
}

TEST_F(PictureGuiTest, ZoomHalvesThePictureAndDoublesMousePositions) {
    Open(CdLamp({}));
    // Box index 1 means zoom 2. The default picture shows at 550×30, half its size in both
    // directions.
    Box("ZoomBox")->setCurrentIndex(1);
    EXPECT_EQ(state.Tools.PictureZoom, 2);
    EXPECT_EQ(window().Image()->Picture().size(), QSize(550, 30));
    // Screen positions are doubled into picture pixels: (50,5)-(60,12) becomes (100,10)-(120,24).
    Drag(QPoint(50, 5), QPoint(60, 12));
    ASSERT_TRUE(state.Marked.RectMarked);
    EXPECT_EQ(state.Marked.PixelRect, QRect(QPoint(100, 10), QPoint(120, 24)));

    // The graph of the spectrum is drawn 1:1: a drag on it marks where the mouse went.
    Action(core::Act::PictureScan)->trigger();
    WhenUp<table::ui::GraphColumnsDialog>([](table::ui::GraphColumnsDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Action(core::Act::PictureGraph)->trigger();
    ASSERT_EQ(state.Shell.PictureShown, 0);
    // The graph of the spectrum sets the zoom to 1, so drag positions pass through unchanged.
    EXPECT_EQ(state.Tools.PictureZoom, 1);
    Drag(QPoint(100, 100), QPoint(200, 150));
    ASSERT_TRUE(state.Marked.RectMarked);
    EXPECT_EQ(state.Marked.PixelRect, QRect(QPoint(100, 100), QPoint(200, 150)));
    // Back on the picture the box's zoom holds again.
    Action(core::Act::ToPicture)->trigger();
    EXPECT_EQ(state.Tools.PictureZoom, 2);
    EXPECT_EQ(window().Image()->Picture().size(), QSize(550, 30));
}

TEST_F(PictureGuiTest, ManualBasisOnAMetreStick) {
    // A light grey 900×60 stick with a dark line three pixels wide at each 100 pixels. The centre
    // column is darkest (red 10) and the side columns are red 30.
    QImage stick(900, 60, QImage::Format_RGB32);
    stick.fill(qRgb(230, 230, 230));
    for (int y = 0; y < 60; ++y)
        for (int m = 1; m <= 8; ++m)
            for (int dx = -1; dx <= 1; ++dx)
                stick.setPixel(100 * m + dx, y, qRgb(10 + 20 * std::abs(dx), 10, 10));
    Open(stick);
    // The metre choice gives the manual grid eight rows headed "meter".
    Box("LampBox")->setCurrentIndex(picture::LampMeter);
    Action(core::Act::PictureManual)->trigger();
    auto* manual = window().findChild<picture::ui::ManualBasisDialog*>();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->Grid()->rowCount(), 8);
    EXPECT_EQ(manual->Grid()->horizontalHeaderItem(1)->text(), QStringLiteral("meter"));
    // Each drag runs from 7 left to 9 right of a mark, so its midpoint is 100·m + 1. The expected
    // "100,00" shows the position comes from the dark line, not the drag's middle.
    for (int m = 1; m <= 8; ++m)
        Drag(QPoint(100 * m - 7, 20), QPoint(100 * m + 9, 40));
    EXPECT_EQ(manual->Grid()->item(0, 0)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(manual->Grid()->item(7, 0)->text(), QStringLiteral("800,00"));
    // 800 pixels at 100 pixels per 0.1 m gives 0,800 m.
    EXPECT_EQ(manual->Grid()->item(7, 1)->text(), QStringLiteral("0,800"));
    manual->findChild<QPushButton*>(QStringLiteral("ManuelBasisButton"))->click();
    EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();
    EXPECT_FALSE(manual->isVisible());
    EXPECT_EQ(state.TableData.Cells[2][1], QStringLiteral("meter"));
    // The basis is 0.001 m per pixel, so row 500 holds 0.5.
    EXPECT_NEAR(state.TableData.ColumnValues[2][500], 0.5, 1e-9);
}

}  // namespace
}  // namespace velora::test
