/*
 * Opens a data file into a fresh graph view backed by an in-memory picture, autoscales it, and
 * renders the graph with its title into PNG, SVG or PDF bytes, which are then saved atomically.
 * The view, its picture and the graph slots are set up before OpenDataFile is called. PNG output
 * takes the graph from that picture, while SVG and PDF redraw it through WriteVector. Problems are
 * reported in the order reading, scaling, drawing, writing.
 */
#include "files/PlotFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "core/AppState.h"
#include "core/GraphClipboard.h"
#include "core/IntegerText.h"
#include "files/DataFileSave.h"
#include "files/OpenCommands.h"
#include "files/OpeningScale.h"
#include "files/TaskFiles.h"
#include "files/TextFile.h"
#include "graph/GraphView.h"
#include "graph/GraphViewSlots.h"

namespace velora::files {

namespace {

constexpr int kMinSide = 60;
constexpr int kMaxSide = 10000;

// Wraps a problem as the failure output of the "plot" verb.
expr::VerbOutput PlotFailure(const std::string& problem) {
    return expr::VerbFailure("plot", problem);
}

// The title where the window's title label sits: right-aligned 10 pixels from the edge, at 4.
core::TitleText TitleAt(const core::AppState& state, QSize size) {
    const QFont& font = state.Graphics.Font;
    const int width = QFontMetrics(font).horizontalAdvance(state.Store.Title);
    // x is the picture width less the title's width less 10, so a 640-pixel picture and a
    // 120-pixel title put the title at x 510.
    return {state.Store.Title, QPoint(size.width() - width - 10, 4), font};
}

// Draws the graph and then the title onto a vector device. It returns false when the painter
// cannot begin or end on that device.
bool WriteVector(core::AppState& state, graph::GraphView& view, QPaintDevice& device, QSize size) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setFont(state.Graphics.Font);
    view.DrawGraphTo(painter);
    core::PaintTitle(painter, TitleAt(state, size));
    return painter.end();
}

}  // namespace

// Case is folded first, so "800X600" gives 800 by 600. Three parts, a side that is not a number,
// or a side such as 50 or 12000 gives nullopt.
std::optional<QSize> ParsePictureSize(const QString& text) {
    const QStringList parts = text.toLower().split(QLatin1Char('x'));
    if (parts.size() != 2)
        return std::nullopt;
    const auto w = core::ParseInteger(parts[0]);
    const auto h = core::ParseInteger(parts[1]);
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(*w), static_cast<int>(*h));
}

// Only the suffix after the last dot counts: "out.PNG" passes, while "out.png.txt" and a name with
// no suffix do not.
bool IsPictureName(const QString& output) {
    const QString kind = QFileInfo(output).suffix().toLower();
    return kind == QStringLiteral("png") || kind == QStringLiteral("svg") ||
           kind == QStringLiteral("pdf");
}

expr::VerbOutput PlotFile(core::AppState& state, const QString& input, const QString& output,
                          QSize size) {
    // Any suffix other than png or svg falls to the PDF branch below.
    const QString kind = QFileInfo(output).suffix().toLower();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    graph::GraphView view(state);
    view.SetPicture(&picture, {});
    // The slots are in place from before the file is opened until return.
    const graph::ScopedGraphSlots graphSlots(state, view);
    TaskFiles files;
    const bool opened = OpenDataFile(state, files, input);
    // Nullopt here also means the file kept its own frame or had no range, and either way the
    // graph stays drawable.
    auto scaled = opened ? OpeningAutoscale(state) : std::nullopt;
    const bool drawable = opened && !(scaled && scaled->TooWide);
    // The picture is made in memory and saved atomically: a full disk or a bad target leaves any
    // old file as it was and is reported, never a truncated file reported as written.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    bool rendered = false;
    if (drawable && kind == QStringLiteral("png")) {
        // The title is painted on a copy, so the view's picture keeps only the graph that is
        // already drawn in it.
        QImage image = picture.copy();
        {
            QPainter painter(&image);
            core::PaintTitle(painter, TitleAt(state, size));
        }
        rendered = image.save(&bytes, "PNG");
    } else if (drawable && kind == QStringLiteral("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(state.Store.Title);
        // An SVG that put no bytes in the buffer counts as not drawn, even if the painter ended
        // cleanly.
        rendered = WriteVector(state, view, svg, size) && bytes.size() > 0;
    } else if (drawable) {
        QPdfWriter pdf(&bytes);
        pdf.setResolution(72);  // one device pixel per point: the page is size pixels
        pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        rendered = WriteVector(state, view, pdf, size);
    }
    // Nothing was rendered unless drawable, so these checks report the first problem: reading,
    // then scaling, then drawing, then writing.
    if (!opened)
        return PlotFailure("cannot read '" + input.toStdString() + "'");
    // When the file opened but is not drawable, scaled held TooWide, so it is present here. Line
    // breaks in its message become spaces.
    if (!drawable) {
        return PlotFailure(
            scaled->Message.replace(QStringLiteral("\n\r"), QStringLiteral(" ")).toStdString());
    }
    if (!rendered)
        return PlotFailure("cannot draw '" + output.toStdString() + "'");
    if (const int code = SaveFileAtomically(output, bytes.data()); code != 0) {
        return PlotFailure("cannot write '" + output.toStdString() +
                           "': " + IOErrorText(code).toStdString());
    }
    // Success reports the output, for example "file: g.png" and "size: 640x480", with the reader's
    // note taken from the status text.
    return {0,
            "file: " + output.toStdString() +
                "\nsize: " + core::IntegerText(size.width()).toStdString() + "x" +
                core::IntegerText(size.height()).toStdString() + "\n",
            ReaderNoteLine("plot", state.Store.StatusText)};
}

}  // namespace velora::files
