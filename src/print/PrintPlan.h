#pragma once
// A printout laid out before anything is drawn: pages of placed texts, and where the graph or a
// picture goes. Built from the page size in printer pixels and measured fonts, so that the page
// count printed in "side k/P" is the number of pages laid out, and tests can read every page.

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velora::print {

enum class TextAlign { Left, Right };  // Right: X is the right edge
enum class PrintFontRole { Body, Memo };

struct PlacedText {
    int X = 0;
    int Y = 0;  // the top of the line
    QString Text;
    TextAlign Align = TextAlign::Left;
    bool Bold = false;
    PrintFontRole Font = PrintFontRole::Body;
};

struct PrintPage {
    std::vector<PlacedText> Texts;
    QRect Graph;    // the graph is drawn here when not empty
    QRect Picture;  // the shown picture is stretched into this when not empty
};

struct PrintPlan {
    QSize Page;
    std::vector<PrintPage> Pages;
};

// What a plan needs to know of a font on the printer: the width of a text and the height of
// "t" (one line). The program measures the real fonts on the device; tests give fixed widths.
struct FontMeasure {
    std::function<int(const QString& text, bool bold)> Width;
    int LineHeight = 1;
};

// "Dato: " + date + ", kl:" + time, at the top right of every page.
QString PrintDateLine(const QDateTime& now);

// The memo window's printout, and any other plain list of lines: the date line on every page,
// the lines from one line height + 100 from the top at 150 from the left, a new page when the
// next line would come within two line heights of the bottom.
PrintPlan BuildLinesPlan(const QStringList& lines, QSize page, const FontMeasure& font,
                         const QString& dateLine);

}  // namespace velora::print
