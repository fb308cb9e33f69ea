/*
 * Implements the print verb. After parsing the file, the output, the printout kind and the copy
 * count, it opens the file into a view sized like the window's plot. A graph whose autoscale is
 * too wide is refused. It then renders the graph, the data listing or the table onto an A4 PDF in
 * memory through the print functions. The copy count is stored in state before rendering. The PDF
 * is saved atomically only when at least one page came out. CommandLineEnvironment supplies the
 * screen, fonts and column widths the print functions take.
 */
#include "files/PrintVerb.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "files/DataFileSave.h"
#include "files/OpenCommands.h"
#include "files/OpeningScale.h"
#include "files/PrintCommands.h"
#include "files/TextFile.h"
#include "graph/GraphView.h"
#include "graph/GraphViewSlots.h"

namespace velora::files {

namespace {

constexpr char kPrintUsage[] =
    "usage: velora-cli print FILE -o OUT.pdf [--table | --data] [--copies N]\n";
// The PDF device's resolution in dots per inch.
constexpr int kPdfDpi = 600;
constexpr double kPaperMarginMm = 5.0;  // what a printer cannot reach
// Every grid column gets 66, except the first column, which gets 35.
constexpr int kGridColumnWidth = 66;
constexpr int kGridNumberWidth = 35;

// Graph is the default; --table or --data picks one of the others.
enum class Printout { Graph, Data, Table };

// Usage errors exit with 2 and repeat the usage line; PrintFailure exits with 1.
expr::VerbOutput PrintUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli print: " + problem + "\n" + kPrintUsage};
}

expr::VerbOutput PrintFailure(const std::string& problem) {
    return {1, std::string(), "velora-cli print: " + problem + "\n"};
}

// The window's defaults where the command line has no window: a classroom screen, the grid's
// column widths and the application font.
PrintEnvironment CommandLineEnvironment(const TableCellText& cellText) {
    PrintEnvironment env;
    env.Screen = QSize(1024, 768);
    env.ScreenDpi = 96.0;
    env.ListingFont = QGuiApplication::font();
    env.MemoFont = QGuiApplication::font();
    // All TableGridColumnLimit columns get kGridColumnWidth first, then column 0 is narrowed to
    // kGridNumberWidth.
    env.ColumnWidths.assign(core::TableGridColumnLimit, kGridColumnWidth);
    env.ColumnWidths[0] = kGridNumberWidth;
    env.CellText = cellText;
    return env;
}

}  // namespace

expr::VerbOutput RunPrintVerb(core::AppState& state, TaskFiles& files, const QStringList& args,
                              const TableCellText& cellText) {
    QString input;
    QString output;
    Printout printout = Printout::Graph;
    bool printoutChosen = false;
    // The count stays 1 unless --copies gives a number from 1 to core::PrintCopiesLimit.
    int copies = 1;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word == QStringLiteral("-o") || word == QStringLiteral("--copies")) {
            if (i + 1 >= args.size())
                return PrintUsage(word.toStdString() + " needs a value");
            const QString& value = args[++i];
            if (word == QStringLiteral("-o")) {
                output = value;
            } else {
                const auto n = core::ParseInteger(value);
                if (!n || *n < 1 || *n > core::PrintCopiesLimit)
                    return PrintUsage("--copies needs a number 1..10");
                copies = static_cast<int>(*n);
            }
        } else if (word == QStringLiteral("--table") || word == QStringLiteral("--data")) {
            // --table and --data exclude each other, and neither may repeat: "--data --data" is
            // refused too.
            if (printoutChosen)
                return PrintUsage("give one of --table and --data");
            printoutChosen = true;
            printout = word == QStringLiteral("--table") ? Printout::Table : Printout::Data;
        } else if (input.isEmpty() && !word.startsWith(QLatin1Char('-'))) {
            input = word;
        } else {
            return PrintUsage("unexpected '" + word.toStdString() + "'");
        }
    }
    if (input.isEmpty())
        return PrintUsage("no file given");
    if (output.isEmpty())
        return PrintUsage("no output given (-o OUT.pdf)");
    // Only a .pdf output is accepted, in any case.
    if (QFileInfo(output).suffix().toLower() != QStringLiteral("pdf"))
        return PrintUsage("the output must end in .pdf");

    const auto& view0 = state.Graphics.View;
    // The picture takes the size of the window's plot area from state.Graphics.View.
    QImage picture(QSize(view0.PlotWidth, view0.PlotHeight), QImage::Format_RGB32);
    picture.fill(Qt::white);
    graph::GraphView view(state);
    view.SetPicture(&picture, {});
    const graph::ScopedGraphSlots graphSlots(state, view);
    // The opening is recorded in the caller's TaskFiles.
    if (!OpenDataFile(state, files, input))
        return PrintFailure("cannot read '" + input.toStdString() + "'");
    // The opening's autoscale and redraw also settle the decimals of the data listing.
    if (const auto scaled = OpeningAutoscale(state);
        scaled && scaled->TooWide && printout == Printout::Graph) {
        // Reached only for the graph printout with a too-wide frame; the data listing and the
        // table print even then.
        QString message = scaled->Message;
        return PrintFailure(
            message.replace(QStringLiteral("\n\r"), QStringLiteral(" ")).toStdString());
    }
    // Stored before rendering, so every printout sees the count. The cast keeps the value because
    // it was checked against the copy limit.
    state.Print.Copies = static_cast<std::uint16_t>(copies);

    // The document is made in memory and saved atomically: a failed write leaves no half file.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    RenderResult result;
    {
        // The writer lives only in this block, so it is gone before the buffer's bytes are saved
        // below.
        QPdfWriter pdf(&bytes);
        pdf.setResolution(kPdfDpi);
        pdf.setCreator(QStringLiteral("velora-cli"));
        pdf.setTitle(state.Store.Title);
        // A4 portrait with 5 mm on every side.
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
                // The listing covers points 1 through PointCount.
                result = PrintDataOn(state, pdf, env, 1, static_cast<int>(state.Store.PointCount));
                break;
            case Printout::Table:
                // The table prints every data row, from 1 through DataRows().
                result = PrintTableOn(state, pdf, env, 1, state.TableData.DataRows());
                break;
        }
    }
    // Any outcome other than Printed, or zero pages, means there is nothing to print, and no file
    // is written.
    if (result.Outcome != RenderOutcome::Printed || result.Pages == 0)
        return PrintFailure("der er intet at udskrive i '" + input.toStdString() + "'");
    if (const int code = SaveFileAtomically(output, bytes.data()); code != 0) {
        return PrintFailure("cannot write '" + output.toStdString() +
                            "': " + IOErrorText(code).toStdString());
    }
    // Copies are included in the page count, so 2 pages with --copies 3 print "pages: 6".
    return {0, "pages: " + core::IntegerText(result.Pages).toStdString() + "\n",
            ReaderNoteLine("print", state.Store.StatusText)};
}

}  // namespace velora::files
