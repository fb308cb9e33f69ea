/*
 * Connects the main window's graph, data and table print commands, and the print tool button, to
 * printing. Each run makes a Job aimed either at the one shared QPrinter or at a QPdfWriter
 * filling a memory buffer. The graph or listing dialog may call Setup and Preview on that job,
 * ChooseOutput asks for a PDF name when there is no printer, and Finish reports the result and
 * saves the PDF bytes. The printer and the PDF page layout outlive single jobs.
 */
#include "print/ui/PrintWiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include "core/AppState.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MemoWindow.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "files/TextFile.h"
#include "graph/GraphView.h"
#include "print/PrintCommands.h"
#include "print/ui/GraphPrintDialog.h"
#include "print/ui/ListingPrintDialog.h"
#include "table/TableCommands.h"
#include "table/ui/TableGridView.h"

namespace velora::print::ui {

namespace {

// Resolution of both the PDF writer and the preview printer that imitates it, so the preview
// matches the file.
constexpr int kPdfDpi = 600;
constexpr double kPaperMarginMm = 5.0;

// The settings a dialog shows in its preview, in force only while the preview paints.
class SettingsForPreview {
  public:
    // Copies the live settings aside, then puts the dialog's settings in their place; the
    // destructor copies them back, so painting sees the shown settings and the state is unchanged
    // afterwards. Copying is deleted because a copy would restore a second time.
    SettingsForPreview(core::PrintSettings& print, const core::PrintSettings& shown)
        : m_print(print), m_kept(print) {
        m_print = shown;
    }
    ~SettingsForPreview() { m_print = m_kept; }
    SettingsForPreview(const SettingsForPreview&) = delete;
    SettingsForPreview& operator=(const SettingsForPreview&) = delete;

  private:
    core::PrintSettings& m_print;
    core::PrintSettings m_kept;
};

// Puts the PDF beside the data file, dropping only the last suffix: "/m/run.a.txt" gives
// "/m/run.a.pdf". Without a data file the name has no directory.
QString ProposedPdfName(const QString& dataFileName) {
    if (dataFileName.isEmpty())
        return QStringLiteral("udskrift.pdf");
    const QFileInfo info(dataFileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

}  // namespace

// StartJob sets exactly one of Printer and Pdf. Pdf is declared after Bytes, so it is destroyed
// first and never outlives the buffer it writes into.
struct PrintWiring::Job {
    QPrinter* Printer = nullptr;  // the printer in use, or a PDF made in memory
    std::unique_ptr<QBuffer> Bytes;
    std::unique_ptr<QPdfWriter> Pdf;
    QString PdfName;
    QPagedPaintDevice& Device() {
        if (Printer)
            return *Printer;
        return *Pdf;
    }
};

PrintWiring::PrintWiring(core::AppState& state, core::ui::MainWindow& window,
                         graph::GraphView& graph, GridSource grid, PrinterCheck printerInstalled)
    : m_state(state),
      m_window(window),
      m_graph(graph),
      m_grid(std::move(grid)),
      m_printerInstalled(std::move(printerInstalled)),
      m_pdfLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                  QMarginsF(kPaperMarginMm, kPaperMarginMm, kPaperMarginMm, kPaperMarginMm),
                  QPageLayout::Millimeter) {
    if (!m_printerInstalled)
        m_printerInstalled = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    window.SetHandler(core::Act::PrintGraph, [this] { PrintGraph(false); });
    window.SetHandler(core::Act::PrintData, [this] { PrintData(); });
    window.SetHandler(core::Act::PrintTable, [this] { PrintTable(); });
    // The print button shares the menu item's command but skips the dialog, so it gets its own
    // connection instead of triggering the command.
    if (auto* button = window.ButtonOf(core::Act::PrintGraph)) {
        QObject::disconnect(button, &QAbstractButton::clicked,
                            window.Actions().Get(core::Act::PrintGraph), nullptr);
        QObject::connect(button, &QAbstractButton::clicked, &window, [this, &window] {
            PrintGraph(true);
            window.RefreshStates();
        });
    }
}

PrintWiring::~PrintWiring() = default;

std::unique_ptr<PrintWiring::Job> PrintWiring::StartJob() {
    auto job = std::make_unique<Job>();
    if (m_printerInstalled()) {
        // Made once and kept: options picked in the print dialog stay for later jobs, and portrait
        // is set only at creation.
        if (!m_printer) {
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            m_printer->setPageOrientation(QPageLayout::Portrait);
        }
        // Copies are printed by our own loop; the printer's count would multiply them.
        m_printer->setCopyCount(1);
        job->Printer = m_printer.get();
    } else {
        job->Bytes = std::make_unique<QBuffer>();
        job->Bytes->open(QIODevice::WriteOnly);
        job->Pdf = std::make_unique<QPdfWriter>(job->Bytes.get());
        job->Pdf->setResolution(kPdfDpi);
        job->Pdf->setCreator(QStringLiteral("Velora"));
        // The layout kept from earlier PDF jobs, so a page chosen in set-up applies to the next
        // PDF too.
        job->Pdf->setPageLayout(m_pdfLayout);
    }
    EnsurePrintingBase(m_state.Print, PageOf(job->Device()));
    return job;
}

bool PrintWiring::ChooseOutput(Job& job) {
    if (job.Pdf)
        m_pdfLayout = job.Pdf->pageLayout();
    if (job.Printer) {
        job.Printer->setCopyCount(1);
        return true;
    }
    core::FileDialogRequest request{QStringLiteral("Udskriv til PDF-fil"),
                                    ProposedPdfName(files::DataFilesOf(m_state).DataFileName),
                                    QStringLiteral("PDF-filer (*.pdf)"), 0};
    QString name = m_state.FileDialogs().SaveFileName(request);
    // An empty name is a cancel: nothing is printed and the buffer is dropped with the job.
    if (name.isEmpty())
        return false;
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    job.PdfName = name;
    return true;
}

void PrintWiring::Finish(Job& job, const RenderResult& result) {
    // Stops when the render is reported as failed, and for printer jobs, which have nothing left
    // to save.
    if (!ReportPrintOutcome(m_state, result) || !job.Pdf)
        return;
    if (const int code = files::SaveFileAtomically(job.PdfName, job.Bytes->data()); code != 0) {
        core::MessageDialog(m_state, files::IOErrorText(code), core::KindInformation, core::BtnOK);
        return;
    }
    m_state.Status().ShowMessage(QStringLiteral("Udskriften er gemt i ") + job.PdfName);
}

void PrintWiring::Setup(Job& job) {
    if (job.Printer) {
        // The dialog's result is ignored; settings it applied stay on the shared printer, but
        // copies go back to 1 as in StartJob.
        QPrintDialog dialog(job.Printer, &m_window);
        dialog.exec();
        job.Printer->setCopyCount(1);
        return;
    }
    // No printer: the page of the PDF file can still be chosen.
    QPrinter page(QPrinter::HighResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    page.setPageLayout(job.Pdf->pageLayout());
    QPageSetupDialog dialog(&page, &m_window);
    if (dialog.exec() == QDialog::Accepted)
        job.Pdf->setPageLayout(page.pageLayout());
}

void PrintWiring::Preview(Job& job, const std::function<void(QPagedPaintDevice&)>& paint) {
    QPrinter shown(QPrinter::HighResolution);
    QPrinter* printer = job.Printer;
    // With no printer, a PDF-format printer at the PDF resolution and page imitates the writer.
    if (!printer) {
        shown.setOutputFormat(QPrinter::PdfFormat);
        shown.setResolution(kPdfDpi);
        shown.setPageLayout(job.Pdf->pageLayout());
        printer = &shown;
    }
    QPrintPreviewDialog dialog(printer, &m_window);
    dialog.setWindowTitle(QStringLiteral("Vis udskrift"));
    // The paint callback runs for every repaint the preview asks for; it is held by reference,
    // which stays valid because exec blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
    if (job.Printer)
        job.Printer->setCopyCount(1);
}

PrintEnvironment PrintWiring::Environment() const {
    PrintEnvironment env;
    if (const QScreen* screen = m_window.screen()) {
        env.Screen = screen->geometry().size();
        env.ScreenDpi = screen->logicalDotsPerInch();
    }
    env.ListingFont = m_window.font();
    if (const auto* grid = Grid()) {
        env.ListingFont = grid->font();
        // Widths are zero past the table's column count: with 3 columns, entries 0 to 2 come from
        // the grid and the rest stay 0.
        env.ColumnWidths.resize(core::TableGridColumnLimit, 0);
        for (int c = 0; c < core::TableGridColumnLimit && c < m_state.TableData.ColCount; ++c)
            env.ColumnWidths[static_cast<std::size_t>(c)] = grid->columnWidth(c);
    }
    env.MemoFont = m_window.Memo() ? m_window.Memo()->TextFont() : m_window.font();
    env.Extras = m_graph.Extras();
    if (m_state.Shell.PictureShown && m_window.Image())
        env.Picture = m_window.Image()->Picture();
    const core::TableColumns& table = m_state.TableData;
    const QChar decimal = m_state.Config.DecimalSeparator;
    // Captures the state's table by reference, so the environment must not outlive the state; row
    // 0 here is the table's row 1.
    env.CellText = [&table, decimal](int column, int row) {
        return table::CellDisplayText(table, column, row + 1, decimal);
    };
    return env;
}

void PrintWiring::PrintGraph(bool fromToolButton) {
    auto job = StartJob();
    QPagedPaintDevice& device = job->Device();
    m_state.Print.PrintMemo = 0;
    // Only the tool-button path presses the button; the unique_ptr's deleter lifts it on every
    // return, including a cancelled dialog or file choice.
    auto* button = fromToolButton ? m_window.ButtonOf(core::Act::PrintGraph) : nullptr;
    if (button)
        button->setDown(true);
    const std::unique_ptr<QAbstractButton, void (*)(QAbstractButton*)> raise(
        button, [](QAbstractButton* b) {
            if (b)
                b->setDown(false);
        });
    if (!fromToolButton) {
        GraphPrintDialog dialog(
            m_state, device, [this, &job] { Setup(*job); },
            [this, &job](const core::PrintSettings& shown) {
                // The preview copies the dialog's current settings and applies them only while it
                // paints, through SettingsForPreview.
                Preview(*job, [this, shown](QPagedPaintDevice& d) {
                    const SettingsForPreview settings(m_state.Print, shown);
                    PrintGraphOn(m_state, d, Environment());
                });
            },
            &m_window);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (!ChooseOutput(*job))
        return;
    Finish(*job, PrintGraphOn(m_state, device, Environment()));
}

void PrintWiring::PrintListing(Listing listing, int count, ListingRange start,
                               const ListingPrinter& print) {
    auto job = StartJob();
    ListingPrintDialog dialog(
        m_state, listing, count, start, [this, &job] { Setup(*job); },
        [this, &job, &print](ListingRange range) {
            // Preview paints the range the dialog shows at that moment; the printout uses the
            // dialog's final range.
            Preview(*job, [&print, range](QPagedPaintDevice& d) { print(d, range); });
        },
        &m_window);
    if (dialog.exec() != QDialog::Accepted || !ChooseOutput(*job))
        return;
    Finish(*job, print(job->Device(), dialog.Range()));
}

void PrintWiring::PrintData() {
    const int n = static_cast<int>(m_state.Store.PointCount);
    if (n < 1)
        return;
    // With 50 points, a range of 0..0 becomes 1..50, 10..80 becomes 10..50, and 30..20, ending
    // before its start, becomes 30..50.
    auto [first, last] = DataPrintRange(m_state);
    first = std::clamp(first, 1, n);
    last = last < first ? n : std::min(last, n);
    PrintListing(Listing::Data, n, {first, last},
                 [this](QPagedPaintDevice& device, ListingRange range) {
                     return PrintDataOn(m_state, device, Environment(), range.First, range.Last);
                 });
}

void PrintWiring::PrintTable() {
    const int rows = m_state.TableData.DataRows();
    if (rows < 1)
        return;
    const auto* grid = Grid();
    auto [first, last] =
        TablePrintRange(m_state.TableData, grid ? grid->Selection() : m_state.TableData.Selection);
    first = std::clamp(first, 1, rows);
    // Unlike the data listing, an end before the start is raised to it: with 20 rows, 5..3 prints
    // row 5 only.
    last = std::clamp(last, first, rows);
    PrintListing(Listing::Table, rows, {first, last},
                 [this](QPagedPaintDevice& device, ListingRange range) {
                     return PrintTableOn(m_state, device, Environment(), range.First, range.Last);
                 });
}

}  // namespace velora::print::ui
