#include "print/PrintRenderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <memory>

namespace velora::print {

namespace {

QFont FontOf(const PrintFonts& fonts, const PlacedText& text) {
    QFont font = text.Font == PrintFontRole::Memo ? fonts.Memo : fonts.Body;
    font.setBold(text.Bold);
    return font;
}

// The characters of a printed number. A table printout measures every cell, and shaping a text
// costs a microsecond or so: a number's width is the sum of its characters' advances, read once.
constexpr char kNumberCharacters[] = "0123456789.,-+E ";

struct NumberAdvances {
    std::array<int, 128> Advance{};  // 0: not a number character
    NumberAdvances(const QFontMetrics& metrics) {
        for (const char* c = kNumberCharacters; *c != '\0'; ++c)
            Advance[static_cast<unsigned char>(*c)] = metrics.horizontalAdvance(QLatin1Char(*c));
    }
    // The width of text when it is made of number characters only, else -1.
    int Width(const QString& text) const {
        int width = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            const int a = u < Advance.size() ? Advance[u] : 0;
            if (a <= 0)
                return -1;
            width += a;
        }
        return width;
    }
};

}  // namespace

FontMeasure MeasureFont(const QFont& font, QPaintDevice* device) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics plain(font, device);
    const QFontMetrics heavy(bold, device);
    const auto plainNumbers = std::make_shared<const NumberAdvances>(plain);
    return {[plain, heavy, plainNumbers](const QString& text, bool isBold) {
                if (!isBold) {
                    const int width = plainNumbers->Width(text);
                    if (width >= 0)
                        return width;
                }
                return (isBold ? heavy : plain).horizontalAdvance(text);
            },
            plain.height()};
}

void PaintPage(QPainter& painter, const PrintPage& page, const PrintFonts& fonts,
               const RenderJob& job) {
    if (!page.Graph.isEmpty() && job.DrawGraph) {
        // The graph keeps its data inside the rectangle itself. The numbers of an axis near the
        // rectangle's edge may reach into the page's margin: the printer's font is larger beside
        // the graph than the screen's, so they need more room than the screen gave them.
        painter.save();
        job.DrawGraph(painter, page.Graph);
        painter.restore();
    }
    if (!page.Picture.isEmpty() && !job.Picture.isNull()) {
        QImage picture = job.Picture;
        if (job.Inverted)
            picture.invertPixels();
        painter.drawImage(page.Picture, picture);
    }
    for (const PlacedText& text : page.Texts) {
        painter.setFont(FontOf(fonts, text));
        painter.setPen(Qt::black);
        const QFontMetrics metrics = painter.fontMetrics();
        const int x =
            text.Align == TextAlign::Right ? text.X - metrics.horizontalAdvance(text.Text) : text.X;
        painter.drawText(QPoint(x, text.Y + metrics.ascent()), text.Text);
    }
}

RenderResult RenderPlan(QPagedPaintDevice& device, const PrintPlan& plan, const PrintFonts& fonts,
                        const RenderJob& job) {
    QPainter painter;
    if (!painter.begin(&device))
        return {RenderOutcome::NotStarted, 0};
    RenderResult result;
    for (int copy = 0; copy < std::max(job.Copies, 1); ++copy) {
        for (const PrintPage& page : plan.Pages) {
            if (result.Pages > 0 && !device.newPage()) {
                painter.end();
                return {RenderOutcome::Failed, result.Pages};
            }
            PaintPage(painter, page, fonts, job);
            ++result.Pages;
        }
    }
    if (!painter.end())
        result.Outcome = RenderOutcome::Failed;
    return result;
}

}  // namespace velora::print
