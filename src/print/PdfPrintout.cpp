/*
 * Prints from the command line. It sets up an offscreen graph view sized to the plot, opens the
 * input file as the window does, and runs the opening autoscale. It then renders the chosen
 * printout into a PDF in memory and saves that in one step. CommandLineEnvironment supplies the
 * screen size, resolution, fonts and grid widths that the window would otherwise pass in. Failures
 * come back as print failures with a message, and a success reports the page count and the
 * reader's note line.
 */
#include "print/PdfPrintout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "files/DataFileSave.h"
#include "files/OpenCommands.h"
#include "files/OpeningScale.h"
#include "files/TextFile.h"
#include "graph/GraphView.h"
#include "graph/GraphViewSlots.h"
#include "print/PrintCommands.h"

namespace velora::print {

namespace {

// The writer's pixels are at this resolution, so the page size, the margins and the font
// measurements are all in these units.
constexpr int kPdfDpi = 600;
constexpr double kPaperMarginMm = 5.0;  // what a printer cannot reach
// These widths are in screen pixels, and TableWidthFactor later scales them to printer pixels;
// column 0 holds the row numbers.
constexpr int kGridColumnWidth = 66;
constexpr int kGridNumberWidth = 35;

expr::VerbOutput PrintFailure(const std::string& problem) {
    return expr::VerbFailure("print", problem);
}

// The window's defaults where the command line has no window: a classroom screen, the grid's
// column widths and the application font.
PrintEnvironment CommandLineEnvironment(const TableCellText& cellText) {
    PrintEnvironment env;
    env.Screen = QSize(1024, 768);
    env.ScreenDpi = 96.0;
    env.ListingFont = QGuiApplication::font();
    env.MemoFont = QGuiApplication::font();
    env.ColumnWidths.assign(core::TableGridColumnLimit, kGridColumnWidth);
    env.ColumnWidths[0] = kGridNumberWidth;
    env.CellText = cellText;
    return env;
}

}  // namespace

expr::VerbOutput PrintToPdf(core::AppState& state, files::TaskFiles& files, const QString& input,
                            const QString& output, Printout printout, int copies,
                            const TableCellText& cellText) {
    const auto& view0 = state.Graphics.View;
    // A white image the size of the plot gives the view something to draw into while the file
    // opens and redraws.
    QImage picture(QSize(view0.PlotWidth, view0.PlotHeight), QImage::Format_RGB32);
    picture.fill(Qt::white);
    graph::GraphView view(state);
    view.SetPicture(&picture, {});
    const graph::ScopedGraphSlots graphSlots(state, view);
    if (!files::OpenDataFile(state, files, input))
        return PrintFailure("cannot read '" + input.toStdString() + "'");
    // The opening's autoscale and redraw also settle the decimals of the data listing.
    if (const auto scaled = files::OpeningAutoscale(state);
        scaled && scaled->TooWide && printout == Printout::Graph) {
        QString message = scaled->Message;
        // The message's "\n\r" breaks become spaces, so the failure reads as one line.
        return PrintFailure(
            message.replace(QStringLiteral("\n\r"), QStringLiteral(" ")).toStdString());
    }
    // Any number of copies is kept here; JobOf later clamps it to between 1 and the copy limit, so
    // 0 prints one copy.
    state.Print.Copies = static_cast<std::uint16_t>(copies);

    // The document is made in memory and saved atomically: a failed write leaves no half file.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    RenderResult result;
    {
        // The writer exists only while rendering; the buffer it writes to outlives it and is read
        // after this block.
        QPdfWriter pdf(&bytes);
        pdf.setResolution(kPdfDpi);
        pdf.setCreator(QStringLiteral("velora-cli"));
        pdf.setTitle(state.Store.Title);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(kPaperMarginMm, kPaperMarginMm, kPaperMarginMm, kPaperMarginMm),
                        QPageLayout::Millimeter));
        const PrintEnvironment env = CommandLineEnvironment(cellText);
        switch (printout) {
            case Printout::Graph:
                result = PrintGraphOn(state, pdf, env);
                break;
            case Printout::Data:
                // The data listing covers points 1 to PointCount, and the table covers data rows 1
                // to DataRows.
                result = PrintDataOn(state, pdf, env, 1, static_cast<int>(state.Store.PointCount));
                break;
            case Printout::Table:
                result = PrintTableOn(state, pdf, env, 1, state.TableData.DataRows());
                break;
        }
    }
    // A render that reports no pages, such as an empty listing, is treated as having nothing to
    // print.
    if (result.Outcome != RenderOutcome::Printed || result.Pages == 0)
        return PrintFailure("der er intet at udskrive i '" + input.toStdString() + "'");
    // A non-zero code from the atomic save is a write error, and IOErrorText gives its text.
    if (const int code = files::SaveFileAtomically(output, bytes.data()); code != 0) {
        return PrintFailure("cannot write '" + output.toStdString() +
                            "': " + files::IOErrorText(code).toStdString());
    }
    return {0, "pages: " + core::IntegerText(result.Pages).toStdString() + "\n",
            files::ReaderNoteLine("print", state.Store.StatusText)};
}

}  // namespace velora::print
