#include "print/PrintPlan.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace velora::print {

QString PrintDateLine(const QDateTime& now) {
    // Qt's long time format adds the zone's name, which a school printout does not need.
    const QLocale locale = QLocale::system();
    return QStringLiteral("Dato: ") + locale.toString(now.date(), QLocale::ShortFormat) +
           QStringLiteral(", kl:") + now.time().toString(QStringLiteral("HH:mm:ss"));
}

PrintPlan BuildLinesPlan(const QStringList& lines, QSize page, const FontMeasure& font,
                         const QString& dateLine) {
    constexpr int kLeft = 150;
    constexpr int kTopGap = 100;
    const int h = std::max(font.LineHeight, 1);
    PrintPlan plan{page, {}};
    const int firstY = h + kTopGap;
    int y = 0;
    for (const QString& line : lines) {
        // At least one line a page, however big the font.
        if (plan.Pages.empty() || (y >= page.height() - 2 * h && y > firstY)) {
            plan.Pages.emplace_back();
            plan.Pages.back().Texts.push_back(
                {page.width(), 10, dateLine, TextAlign::Right, false, PrintFontRole::Body});
            y = firstY;
        }
        plan.Pages.back().Texts.push_back({kLeft, y, line});
        y += h;
    }
    return plan;
}

}  // namespace velora::print
