// The print dialogs and commands in the window: the size fields follow the list and the
// orientation, OK refuses sizes outside the limits (focus, nothing stored), "Udskriv invers" only
// with a picture, the listing dialogs' fields, and with no printer installed the print button
// asks for a PDF file and writes it.

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/AppState.h"
#include "core/ui/MainWindow.h"
#include "core/ui/StatusPanels.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "graph/GraphView.h"
#include "graph/ui/GraphWiring.h"
#include "print/ui/GraphPrintDialog.h"
#include "print/ui/ListingPrintDialog.h"
#include "print/ui/PrintWiring.h"
#include "support/ScriptedFileDialogs.h"
#include "support/StateFixture.h"

namespace velora::test {
namespace {

class PrintDialogs : public StateFixture {
  protected:
    // The writer fills a memory buffer at 600 dpi on A4 with no margins. This gives limits of 4958
    // - 600 = 4358 wide and 7017 - 600 = 6417 high. The stored print size is 3200 x 2400 and the
    // screen plot is 600 x 440.
    PrintDialogs() {
        bytes.open(QIODevice::WriteOnly);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));  // 4958 x 7017 pixels
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        state.Print.PrintWidth = 3200;
        state.Print.PrintHeight = 2400;
        state.Graphics.View.PlotWidth = 600;
        state.Graphics.View.PlotHeight = 440;
    }
    QBuffer bytes;
    QPdfWriter pdf{&bytes};
};

TEST_F(PrintDialogs, SizeFieldsFollowTheListAndTheOrientation) {
    print::ui::GraphPrintDialog form(state, pdf, {}, {});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Udskriv graf"));
    // Opening shows the stored size under the list's item.
    EXPECT_EQ(form.SizeList()->currentIndex(), 6);
    EXPECT_EQ(form.WidthField()->text(), QStringLiteral("3200"));
    EXPECT_EQ(form.HeightField()->text(), QStringLiteral("2400"));
    EXPECT_EQ(form.WidthHint()->text(), QStringLiteral("200..4358"));
    EXPECT_EQ(form.HeightHint()->text(), QStringLiteral("200..6417"));
    EXPECT_TRUE(form.WidthField()->isReadOnly());

    // Item 1 fills both limits.
    form.SizeList()->setCurrentIndex(1);
    EXPECT_EQ(form.WidthField()->text(), QStringLiteral("4358"));
    EXPECT_EQ(form.HeightField()->text(), QStringLiteral("6417"));
    form.SizeList()->setCurrentIndex(7);  // 50 %, true to scale: the width limits
    // 4358 / 2 = 2179 wide, and 2179 x 440 / 600 = 1597.9 rounds to 1598 high.
    EXPECT_EQ(form.WidthField()->text(), QStringLiteral("2179"));
    EXPECT_EQ(form.HeightField()->text(), QStringLiteral("1598"));

    form.Landscape()->setChecked(true);
    // Choosing landscape also turns the PDF writer's page and swaps the limits. At 50 % the height
    // now binds: 4358 / 2 = 2179.
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(form.WidthHint()->text(), QStringLiteral("200..6417"));
    EXPECT_EQ(form.HeightField()->text(), QStringLiteral("2179"));

    form.SizeList()->setCurrentIndex(0);
    // Item 0 makes the fields editable and keeps the size they already show.
    EXPECT_FALSE(form.WidthField()->isReadOnly());
    EXPECT_EQ(form.HeightField()->text(), QStringLiteral("2179"));
}

TEST_F(PrintDialogs, OkStoresOnlySizesInsideTheLimits) {
    print::ui::GraphPrintDialog form(state, pdf, {}, {});
    // The form is shown and made active so that focusWidget reports where OK moved the focus.
    form.show();
    QApplication::setActiveWindow(&form);
    form.SizeList()->setCurrentIndex(0);
    struct Case {
        const char* Height;
        const char* Width;
        QLineEdit* Focus;
    };
    const Case cases[] = {
        {"199", "1000", form.HeightField()}, {"6418", "1000", form.HeightField()},
        {"abc", "1000", form.HeightField()}, {"1000", "199", form.WidthField()},
        {"1000", "4359", form.WidthField()}, {"1000", "abc", form.WidthField()},
    };
    for (const Case& c : cases) {
        form.HeightField()->setText(QString::fromLatin1(c.Height));
        form.WidthField()->setText(QString::fromLatin1(c.Width));
        form.OkButton()->click();
        // A refused size leaves the dialog open, moves focus to the refused field and leaves the
        // stored size at 3200 x 2400.
        EXPECT_NE(form.result(), QDialog::Accepted) << c.Height << " x " << c.Width;
        EXPECT_EQ(QApplication::focusWidget(), c.Focus) << c.Height << " x " << c.Width;
        EXPECT_EQ(state.Print.PrintWidth, 3200);
        EXPECT_EQ(state.Print.PrintHeight, 2400);
    }
    // Both corners of the limits are accepted. OK stores the size, the copies and item 0 as the
    // size choice.
    for (const auto& [height, width] : {std::pair{"200", "200"}, std::pair{"6417", "4358"}}) {
        form.HeightField()->setText(QString::fromLatin1(height));
        form.WidthField()->setText(QString::fromLatin1(width));
        form.CopiesField()->setValue(3);
        form.OkButton()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(state.Print.PrintHeight, QString::fromLatin1(height).toInt());
        EXPECT_EQ(state.Print.PrintWidth, QString::fromLatin1(width).toInt());
        EXPECT_EQ(state.Print.Copies, 3);
        EXPECT_EQ(state.Print.SizeChoice, 0);
    }
}

TEST_F(PrintDialogs, InvertedOnlyWithAPicture) {
    for (const int shown : {0, 1}) {
        state.Shell.PictureShown = static_cast<std::uint8_t>(shown);
        print::ui::GraphPrintDialog form(state, pdf, {}, {});
        // The inverted box is hidden only when no picture is shown.
        EXPECT_EQ(form.InvertedBox()->isHidden(), shown == 0);
    }
}

TEST_F(PrintDialogs, ListingDialogsLimitTheRangeAndRefuseItBackwards) {
    // The data listing has 40 points and the range 5 to 30. The field's maximum follows the point
    // count and the range opens at 5.
    print::ui::ListingPrintDialog data(state, print::ui::Listing::Data, 40, {5, 30}, {}, {});
    EXPECT_EQ(data.windowTitle(), QStringLiteral("Udskriv data"));
    EXPECT_EQ(data.FirstField()->maximum(), 40);
    EXPECT_EQ(data.Range().First, 5);
    print::ui::ListingPrintDialog table(state, print::ui::Listing::Table, 12, {1, 12}, {}, {});
    EXPECT_EQ(table.windowTitle(), QStringLiteral("Udskriv tabel"));
    table.show();
    // The dialog is activated so the focus check below can see the last field.
    QApplication::setActiveWindow(&table);
    table.FirstField()->setValue(9);
    table.LastField()->setValue(3);
    table.OkButton()->click();
    // First 9 after last 3 is refused, and focus goes to the last field.
    EXPECT_NE(table.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::focusWidget(), table.LastField());
    table.LastField()->setValue(10);
    table.CopiesField()->setValue(2);
    table.MemoBox()->setChecked(true);
    // 9 to 10 is accepted, and the copies and the memo choice are stored.
    table.OkButton()->click();
    EXPECT_EQ(table.result(), QDialog::Accepted);
    EXPECT_EQ(state.Print.Copies, 2);
    EXPECT_EQ(state.Print.PrintMemo, 1);
}

TEST_F(PrintDialogs, WithoutAPrinterThePrintButtonAsksForAPdfFile) {
    core::ui::MainWindow form(state);
    const auto view = graph::ui::InstallGraph(state, form);
    // The last argument answers false, so printing goes to a PDF file instead of a printer.
    print::ui::PrintWiring printing(state, form, *view, nullptr, [] { return false; });
    form.RefreshStates();
    ScriptedFileDialogs fileDialogs;
    state.InstallFileDialogs(fileDialogs);
    QTemporaryDir dir;
    files::DataFilesOf(state).DataFileName = dir.filePath(QStringLiteral("fald.DAT"));
    auto* button = form.findChild<QToolButton*>(QStringLiteral("PrintButton0"));
    ASSERT_NE(button, nullptr);

    button->click();  // cancelled: nothing written
    ASSERT_EQ(fileDialogs.Calls().size(), 1u);
    EXPECT_EQ(fileDialogs.Calls()[0].Request.Title, QStringLiteral("Udskriv til PDF-fil"));
    // The suggested file is the data file's name with ".pdf".
    EXPECT_EQ(fileDialogs.Calls()[0].Request.Directory, dir.filePath(QStringLiteral("fald.pdf")));

    const QString out = dir.filePath(QStringLiteral("graf"));
    // The answer has no extension, and the file is written with ".pdf" added.
    fileDialogs.Answer(out);
    button->click();
    QFile written(out + QStringLiteral(".pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
    // The status line names the written file, and the button is not left pressed.
    EXPECT_TRUE(form.Status()->MessageField()->text().contains(out + QStringLiteral(".pdf")));
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(dialog.Texts().isEmpty());
    // The scripted dialogs are local to this test, so the default dialogs are put back before it
    // ends.
    state.InstallDefaultFileDialogs();
}

}  // namespace
}  // namespace velora::test
