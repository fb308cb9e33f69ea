#pragma once
// The window half of printing: "&Udskriv graf ...", the print button (the same command without
// the dialog), "Udskriv &data ..." and "Udskriv &tabel...". Each prints on the printer in use;
// with no printer installed it asks for a PDF file and writes the printout there. The printer
// is first asked for when a print command runs, never at start-up.

#include <QPageLayout>
#include <functional>
#include <memory>

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace velora::core {
class AppState;
struct PrintSettings;
namespace ui {
class MainWindow;
}
}  // namespace velora::core

namespace velora::graph {
class GraphView;
}

namespace velora::print {
struct PrintEnvironment;
struct RenderResult;
}  // namespace velora::print

namespace velora::table::ui {
class TableGridView;
}

namespace velora::print::ui {

struct ListingRange;
enum class Listing;

// Whether a printer is installed; the program asks Qt, tests answer themselves.
using PrinterCheck = std::function<bool()>;
// The table window's grid, made when it is first asked for.
using GridSource = std::function<table::ui::TableGridView*()>;

class PrintWiring {
  public:
    // grid: gives the table window's grid, whose font and column widths the listings follow;
    // none, or a grid of none, prints with the window's font.
    PrintWiring(core::AppState& state, core::ui::MainWindow& window, graph::GraphView& graph,
                GridSource grid, PrinterCheck printerInstalled = {});
    ~PrintWiring();
    PrintWiring(const PrintWiring&) = delete;
    PrintWiring& operator=(const PrintWiring&) = delete;

    void PrintGraph(bool fromToolButton);
    void PrintData();
    void PrintTable();

  private:
    struct Job;
    std::unique_ptr<Job> StartJob();
    bool ChooseOutput(Job& job);
    void Finish(Job& job, const RenderResult& result);
    void Setup(Job& job);
    void Preview(Job& job, const std::function<void(QPagedPaintDevice&)>& paint);
    PrintEnvironment Environment() const;
    table::ui::TableGridView* Grid() const { return m_grid ? m_grid() : nullptr; }
    using ListingPrinter = std::function<RenderResult(QPagedPaintDevice&, ListingRange)>;
    // The listing dialog, then the printout on the printer or in a PDF file.
    void PrintListing(Listing listing, int count, ListingRange start, const ListingPrinter& print);

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    graph::GraphView& m_graph;
    GridSource m_grid;
    PrinterCheck m_printerInstalled;
    std::unique_ptr<QPrinter> m_printer;  // made by the first print command
    QPageLayout m_pdfLayout;              // the page of PDF printouts, kept between them
};

}  // namespace velora::print::ui
