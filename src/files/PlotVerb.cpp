/*
 * Implements the plot verb. It parses FILE, -o and --size into an input, an output and a picture
 * size, and returns exit code 2 for usage errors. It then opens and autoscales the file and
 * renders the graph into an in-memory PNG, SVG or PDF that is saved atomically. VerbNeedsGui tells
 * the command line which verbs must run with a GUI application for fonts.
 */
#include "files/PlotVerb.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstring>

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

// Appended to every usage error so that the accepted form is shown.
constexpr char kPlotUsage[] =
    "usage: velora-cli plot FILE -o OUT.png|OUT.svg|OUT.pdf [--size WxH]\n";
constexpr int kMinSide = 60;
constexpr int kMaxSide = 10000;

// Usage errors exit with 2 and carry the usage line; PlotFailure exits with 1 and leaves it out.
expr::VerbOutput PlotUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli plot: " + problem + "\n" + kPlotUsage};
}

expr::VerbOutput PlotFailure(const std::string& problem) {
    return {1, std::string(), "velora-cli plot: " + problem + "\n"};
}

// "WxH" with both sides in 60..10000 pixels.
std::optional<QSize> ParseSize(const QString& text) {
    // Lower-casing lets "1024X768" split into 1024 by 768. Anything other than two parts, or a
    // side outside 60..10000, is refused.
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

// The title where the window's title label sits: right-aligned 10 pixels from the edge, at 4.
core::TitleText TitleAt(const core::AppState& state, QSize size) {
    const QFont& font = state.Graphics.Font;
    const int width = QFontMetrics(font).horizontalAdvance(state.Store.Title);
    // For an 800-pixel picture and an 80-pixel title, x is 800 - 80 - 10 = 710.
    return {state.Store.Title, QPoint(size.width() - width - 10, 4), font};
}

bool WriteVector(core::AppState& state, graph::GraphView& view, QPaintDevice& device, QSize size) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The graph font is set on the painter before the view draws.
    painter.setFont(state.Graphics.Font);
    view.DrawGraphTo(painter);
    core::PaintTitle(painter, TitleAt(state, size));
    return painter.end();
}

}  // namespace

// The verb is matched exactly and case-sensitively against six names; every other verb, "Plot"
// included, gets false.
bool VerbNeedsGui(const char* verb) {
    // Scaling measures the axis labels, so the measuring verbs need fonts as well.
    return std::strcmp(verb, "plot") == 0 || std::strcmp(verb, "print") == 0 ||
           std::strcmp(verb, "measure") == 0 || std::strcmp(verb, "log") == 0 ||
           std::strcmp(verb, "convert") == 0 || std::strcmp(verb, "simulate") == 0;
}

expr::VerbOutput RunPlotVerb(core::AppState& state, const QStringList& args) {
    QString input;
    QString output;
    // 640x480 applies unless --size replaces it.
    QSize size(640, 480);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        // -o and --size take the next word as their value, and a later repeat of either overrides
        // the earlier one.
        if (word == QStringLiteral("-o") || word == QStringLiteral("--size")) {
            if (i + 1 >= args.size())
                return PlotUsage(word.toStdString() + " needs a value");
            const QString& value = args[++i];
            if (word == QStringLiteral("-o")) {
                output = value;
            } else {
                const auto parsed = ParseSize(value);
                if (!parsed)
                    return PlotUsage("--size needs WxH, 60..10000 pixels each");
                size = *parsed;
            }
        } else if (input.isEmpty() && !word.startsWith(QLatin1Char('-'))) {
            input = word;
        } else {
            return PlotUsage("unexpected '" + word.toStdString() + "'");
        }
    }
    if (input.isEmpty())
        return PlotUsage("no file given");
    if (output.isEmpty())
        return PlotUsage("no output given (-o OUT.png|OUT.svg|OUT.pdf)");
    // The suffix is checked before any file is opened, so a wrong output name gives exit code 2,
    // not 1.
    const QString kind = QFileInfo(output).suffix().toLower();
    if (kind != QStringLiteral("png") && kind != QStringLiteral("svg") &&
        kind != QStringLiteral("pdf")) {
        return PlotUsage("the output must end in .png, .svg or .pdf");
    }

    // The view draws into this white picture of the requested size.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    graph::GraphView view(state);
    view.SetPicture(&picture, {});
    // The graph slots connect state and view before the file is opened and stay until return.
    const graph::ScopedGraphSlots graphSlots(state, view);
    TaskFiles files;
    const bool opened = OpenDataFile(state, files, input);
    auto scaled = opened ? OpeningAutoscale(state) : std::nullopt;
    // Only a scale result with TooWide blocks drawing; a file that kept its own frame stays
    // drawable.
    const bool drawable = opened && !(scaled && scaled->TooWide);
    // The picture is made in memory and saved atomically: a full disk or a bad target leaves any
    // old file as it was and is reported, never a truncated file reported as written.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    bool rendered = false;
    // The PNG copies the picture, which already holds the graph, and adds the title to the copy
    // only.
    if (drawable && kind == QStringLiteral("png")) {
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
        // A buffer left empty after painting counts as a drawing failure.
        rendered = WriteVector(state, view, svg, size) && bytes.size() > 0;
    } else if (drawable) {
        QPdfWriter pdf(&bytes);
        pdf.setResolution(72);  // one device pixel per point: the page is size pixels
        pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
        // With no margins the drawing starts at the page corner and fills exactly size.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        rendered = WriteVector(state, view, pdf, size);
    }
    // Nothing was rendered when opening or scaling failed, so these checks decide which single
    // problem is reported.
    if (!opened)
        return PlotFailure("cannot read '" + input.toStdString() + "'");
    // Opened but not drawable implies scaled is present with TooWide. Its line breaks become
    // spaces so the message stays on one line.
    if (!drawable) {
        return PlotFailure(
            scaled->Message.replace(QStringLiteral("\n\r"), QStringLiteral(" ")).toStdString());
    }
    if (!rendered)
        return PlotFailure("cannot draw '" + output.toStdString() + "'");
    // A nonzero code from the atomic save is turned into text by IOErrorText.
    if (const int code = SaveFileAtomically(output, bytes.data()); code != 0) {
        return PlotFailure("cannot write '" + output.toStdString() +
                           "': " + IOErrorText(code).toStdString());
    }
    // Exit code 0 with the written file and its size, for example "size: 640x480".
    return {0,
            "file: " + output.toStdString() +
                "\nsize: " + core::IntegerText(size.width()).toStdString() + "x" +
                core::IntegerText(size.height()).toStdString() + "\n",
            ReaderNoteLine("plot", state.Store.StatusText)};
}

}  // namespace velora::files
