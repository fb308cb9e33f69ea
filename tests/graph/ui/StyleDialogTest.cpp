// The format dialog on screen: its lists and pictures, colours dropped on the lists, locked
// axis lists, and the whole command with OK, Cancel and the refusal.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "graph/ui/ColourGrid.h"
#include "graph/ui/StyleDialog.h"
#include "graph/ui/StylePictures.h"
#include "support/StateFixture.h"

namespace velora::graph::ui {
namespace {

using graph::StyleList;

// Delivers a drop of `mime` at the middle of a list, as a finished drag would.
bool Drop(QListWidget* list, const QMimeData& mime) {
    // Item views handle drag and drop on their viewport, so both events go there rather than to
    // the list itself.
    const QPoint at = list->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    // Whether the drop event ends up accepted tells if the list took the data.
    return drop.isAccepted();
}

// Fixture whose Run drives the modal format command from inside its own event loop.
class StyleDialogTest : public test::StateFixture {
  protected:
    // Runs the command; `act` gets the open dialog once its event loop runs.
    bool Run(std::function<void(StyleDialog&)> act) {
        // The zero-delay timer fires once RunFormatDialog's modal loop runs; `act` finds the
        // dialog as the active modal widget and is expected to close it, after which Run returns
        // the command's result.
        QTimer::singleShot(0, [act] {
            auto* form = qobject_cast<StyleDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            act(*form);
        });
        return RunFormatDialog(state, nullptr);
    }
};

// Columns 2 and 5 on, graph 5 active and spread shown: checks the four lists' sizes and labels,
// that each list shows all its pictures, and how the chooser and spread box are set up.
TEST_F(StyleDialogTest, ShowsTheListsTheChooserAndTheSpreadBox) {
    state.Store.ColumnOn[2] = 1;
    state.Store.ColumnOn[5] = 1;
    state.Store.ActiveGraph = 5;
    state.Store.ShowSpread = 1;
    // Graph 5's line type 3 appears as current row 3, since the list rows match the stored type
    // numbers.
    state.Graphics.Styles.LineType[5] = 3;
    StyleDialog form(state);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Typer: linie, mærke..."));
    const std::array<std::pair<StyleList, int>, 4> counts = {
        {{StyleList::Line, 6}, {StyleList::Marker, 7}, {StyleList::Grid, 6}, {StyleList::Axis, 5}}};
    for (const auto& [list, count] : counts) {
        QListWidget* w = form.List(list);
        ASSERT_EQ(w->count(), count);
        EXPECT_EQ(w->item(0)->text(), QStringLiteral("1:"));
        EXPECT_EQ(w->item(count - 1)->text(), QString::number(count) + QLatin1Char(':'));
        // Every picture is in sight without scrolling.
        EXPECT_GE(w->viewport()->height(), w->visualItemRect(w->item(count - 1)).bottom());
    }
    EXPECT_EQ(form.List(StyleList::Line)->currentRow(), 3);
    EXPECT_EQ(form.List(StyleList::Axis)->currentRow(), 0);
    // The chooser holds three graphs, with "Graf 5" last and selected because graph 5 is active.
    EXPECT_EQ(form.GraphBox()->count(), 3);
    EXPECT_EQ(form.GraphBox()->itemText(2), QStringLiteral("Graf 5"));
    EXPECT_EQ(form.GraphBox()->currentText(), QStringLiteral("Graf 5"));
    EXPECT_TRUE(form.GraphBox()->isEnabled());
    EXPECT_EQ(form.SpreadBox()->text(), QStringLiteral("Spredning"));
    EXPECT_EQ(form.SpreadBox()->toolTip(), QStringLiteral("±rod(N) ved radioaktivitetsmålinger"));
    EXPECT_TRUE(form.SpreadBox()->isChecked());
}

// Each graph keeps its pending choice: marker row 1 set for graph 1 survives a round trip through
// graph 2, whose marker 4 and red line colour show while it is selected.
TEST_F(StyleDialogTest, ChoosingAnotherGraphShowsItsStyles) {
    state.Store.ColumnOn[2] = 1;
    state.Graphics.Styles.MarkerType[2] = 4;
    state.Graphics.Styles.LineColour[2] = core::ColourRed;
    StyleDialog form(state);
    form.List(StyleList::Marker)->setCurrentRow(1);  // column 1
    form.GraphBox()->setCurrentIndex(1);
    EXPECT_EQ(form.List(StyleList::Marker)->currentRow(), 4);
    EXPECT_EQ(form.Pictures(StyleList::Line)->Colour(), core::ColourRed);
    form.GraphBox()->setCurrentIndex(0);
    EXPECT_EQ(form.List(StyleList::Marker)->currentRow(), 1);
    // The choice's active graph follows the chooser back to graph 1.
    EXPECT_EQ(form.Choice().ActiveGraph(), 1);
}

// Red sits at cell 9 of the colour grid; its mime data dropped on the grid list recolour only the
// grid choice and pictures, while plain text is refused and leaves the line colour at graph 1's
// stored value.
TEST_F(StyleDialogTest, ColoursDroppedOnAListRecolourIt) {
    StyleDialog form(state);
    const int red = 9;
    ASSERT_EQ(form.Colours()->ColourOf(red), core::ColourRed);
    std::unique_ptr<QMimeData> colour(ColourGrid::MimeFor(form.Colours()->ColourOf(red)));
    EXPECT_TRUE(Drop(form.List(StyleList::Grid), *colour));
    EXPECT_EQ(form.Choice().Colour(StyleList::Grid), core::ColourRed);
    EXPECT_EQ(form.Pictures(StyleList::Grid)->Colour(), core::ColourRed);
    EXPECT_NE(form.Choice().Colour(StyleList::Line), core::ColourRed);

    QMimeData text;
    text.setText(QStringLiteral("rød"));
    EXPECT_FALSE(Drop(form.List(StyleList::Line), text));
    EXPECT_EQ(form.Choice().Colour(StyleList::Line), state.Graphics.Styles.LineColour[1]);
}

// With AxisTransform 8 the grid and axis lists and their labels are disabled, they show rows 0 and
// 4 although GridType is 5, and the axis list refuses a colour drop; the line list stays enabled.
TEST_F(StyleDialogTest, LogarithmicAxesDisableGridAndAxisLists) {
    state.Store.AxisTransform = 8;
    state.Graphics.GridType = 5;
    StyleDialog form(state);
    for (StyleList list : {StyleList::Grid, StyleList::Axis}) {
        EXPECT_FALSE(form.List(list)->isEnabled());
        EXPECT_FALSE(form.ListLabel(list)->isEnabled());
    }
    EXPECT_EQ(form.List(StyleList::Grid)->currentRow(), 0);
    EXPECT_EQ(form.List(StyleList::Axis)->currentRow(), 4);
    EXPECT_TRUE(form.List(StyleList::Line)->isEnabled());
    std::unique_ptr<QMimeData> colour(ColourGrid::MimeFor(core::ColourRed));
    EXPECT_FALSE(Drop(form.List(StyleList::Axis), *colour));
}

// Each picture is drawn in the list's colour only, inside its area; "none" entries stay white.
TEST(StylePictures, PicturesUseOnlyTheirColourAndNoneIsBlank) {
    const QColor colour(Qt::red);
    for (StyleList list : {StyleList::Line, StyleList::Marker, StyleList::Grid, StyleList::Axis}) {
        const QSize size = StylePictures::PictureSize(list, 96.0);
        for (int position = 0; position < graph::StyleListCount(list); ++position) {
            QImage image(size + QSize(8, 8), QImage::Format_RGB32);
            image.fill(Qt::blue);
            {
                QPainter p(&image);
                StylePictures::Draw(p, QRect(QPoint(4, 4), size), list, position, colour);
            }
            int coloured = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb px = image.pixel(x, y);
                    const bool inside = QRect(QPoint(4, 4), size).contains(x, y);
                    if (!inside) {
                        ASSERT_EQ(px, QColor(Qt::blue).rgb()) << x << "," << y;
                    } else if (px != QColor(Qt::white).rgb()) {
                        ASSERT_EQ(px, colour.rgb()) << static_cast<int>(list) << " " << position;
                        ++coloured;
                    }
                }
            }
            // Line entry 5, marker entry 6 and grid entry 0 are the empty ones and must draw
            // nothing; every other entry must draw at least one pixel.
            const bool none = (list == StyleList::Line && position == 5) ||
                              (list == StyleList::Marker && position == 6) ||
                              (list == StyleList::Grid && position == 0);
            EXPECT_EQ(coloured == 0, none) << static_cast<int>(list) << " " << position;
        }
    }
}

// Sizes depend on the list and on the dots per inch: the axis picture is 44 wide at 99 dpi but 60
// at 144, while its height stays 50.
TEST(StylePictures, SizesFollowTheScreensDensity) {
    EXPECT_EQ(StylePictures::PictureSize(StyleList::Line, 96.0), QSize(44, 20));
    EXPECT_EQ(StylePictures::PictureSize(StyleList::Marker, 100.0), QSize(60, 20));
    EXPECT_EQ(StylePictures::PictureSize(StyleList::Axis, 99.0), QSize(44, 50));
    EXPECT_EQ(StylePictures::PictureSize(StyleList::Axis, 144.0), QSize(60, 50));
}

// With the picture shown the command is refused at once: it returns false, no dialog opens and no
// hook runs.
TEST_F(StyleDialogTest, RefusedWhileThePictureIsShown) {
    state.Shell.PictureShown = 1;
    EXPECT_FALSE(RunFormatDialog(state, nullptr));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(hooks.Log.isEmpty());
}

// Every kind of edit, including a colour drop and the spread box, is made before Cancel; styles,
// active graph, axis type and colour, and spread must all keep their earlier values, and no hook
// runs.
TEST_F(StyleDialogTest, CancelLeavesEverythingAsItWas) {
    state.Store.ColumnOn[2] = 1;
    const core::GraphSet styles = state.Graphics.Styles;
    const bool applied = Run([](StyleDialog& d) {
        d.List(StyleList::Line)->setCurrentRow(2);
        d.GraphBox()->setCurrentIndex(1);
        std::unique_ptr<QMimeData> colour(ColourGrid::MimeFor(core::ColourRed));
        Drop(d.List(StyleList::Axis), *colour);
        d.List(StyleList::Axis)->setCurrentRow(4);
        d.SpreadBox()->setChecked(true);
        d.CancelButton()->click();
    });
    EXPECT_FALSE(applied);
    EXPECT_EQ(state.Graphics.Styles, styles);
    EXPECT_EQ(state.Store.ActiveGraph, 1);
    EXPECT_EQ(state.Graphics.AxisType, 1);
    EXPECT_EQ(state.Graphics.AxisColour, core::ColourBlack);
    EXPECT_EQ(state.Store.ShowSpread, 0);
    EXPECT_TRUE(hooks.Log.isEmpty());
}

// OK stores graph 2's marker 3 and makes graph 2 active; axis row 4 becomes AxisType 8, and the
// log then holds exactly one entry, Autoscale.
TEST_F(StyleDialogTest, OkAppliesAndRescalesForANewAxisType) {
    state.Store.ColumnOn[2] = 1;
    state.Store.PointCount = 5;
    const bool applied = Run([](StyleDialog& d) {
        d.GraphBox()->setCurrentIndex(1);
        d.List(StyleList::Marker)->setCurrentRow(3);
        d.List(StyleList::Axis)->setCurrentRow(4);
        d.OkButton()->click();
    });
    EXPECT_TRUE(applied);
    EXPECT_EQ(state.Store.ActiveGraph, 2);
    EXPECT_EQ(state.Graphics.Styles.MarkerType[2], 3);
    EXPECT_EQ(state.Graphics.AxisType, 8);
    EXPECT_EQ(hooks.Log, QStringList{QStringLiteral("Autoscale")});
}

}  // namespace
}  // namespace velora::graph::ui
