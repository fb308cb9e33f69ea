/*
 * Derives the graph printout's sizes from the page size in printer pixels: the printing base, the
 * margins, the size limits SizeLimits takes from a page and a margin, and the size list.
 * SizeForChoice turns a list item into field values from those limits. CheckPrintSize checks typed
 * fields against a PrintSizeLimits of the same kind.
 */
#include "print/PrintSizes.h"

#include <cmath>

#include "core/IntegerText.h"

namespace velora::print {

namespace {

constexpr int kLargePage = 5000;

struct Choice {
    const char16_t* Name;
    double Part;
    bool TrueToScale;
};

// A list item's index is its index here. Part 0 marks the items that keep the current fields: the
// user-defined first one and the empty last one.
constexpr Choice kChoices[] = {
    {u"brugerdefineret", 0.0, false},  {u" 100 % ", 1.0, false},
    {u"  75 % ", 0.75, false},         {u"  50 % ", 0.5, false},
    {u"  25 % ", 0.25, false},         {u" 100%, skalatro", 1.0, true},
    {u"  75 %, skalatro", 0.75, true}, {u"  50 %, skalatro", 0.5, true},
    {u"  25 %, skalatro", 0.25, true}, {u"", 0.0, false},
};

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

std::optional<int> FieldValue(const QString& text, int maximum) {
    const auto v = core::ParseInteger(text);
    // Text that is not an integer, or is below 200 or above maximum, is refused; a maximum under
    // 200 refuses every value.
    if (!v || *v < PrintSizeMinimum || *v > maximum)
        return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

QSize PrintingBase(int pageWidth) {
    int width = 800;
    // For example, a page 4960 wide gives 3200 x 2400.
    if (pageWidth > 4999)
        width = 4000;
    else if (pageWidth >= 4000)
        width = 3200;
    else if (pageWidth >= 3000)
        width = 2400;
    else if (pageWidth >= 2000)
        width = 1600;
    return {width, Round(width * 0.75)};
}

int GraphPageMargin(QSize page) {
    if (page.width() > kLargePage)
        return 400;
    return page.height() <= kLargePage ? 200 : 400;
}

int ListingMargin(QSize page) {
    if (page.width() > kLargePage)
        return 200;
    return page.height() <= kLargePage ? 100 : 200;
}

PrintSizeLimits SizeLimits(QSize page, int margin) {
    // One and a half margins come off each dimension: a 4960 x 7016 page with margin 400 gives
    // limits of 4360 x 6416.
    return {page.width() - margin - margin / 2, page.height() - margin - margin / 2};
}

QStringList SizeChoiceNames() {
    QStringList names;
    for (const Choice& c : kChoices)
        names.append(QString::fromUtf16(c.Name));
    return names;
}

QSize SizeForChoice(int choice, const PrintSizeLimits& limits, QSize screenPlot, QSize current) {
    if (choice < 0 || choice >= static_cast<int>(std::size(kChoices)))
        return current;
    const Choice& c = kChoices[choice];
    if (c.Part == 0.0)
        return current;
    if (!c.TrueToScale)
        return {Round(limits.MaxWidth * c.Part), Round(limits.MaxHeight * c.Part)};
    const double aspect = screenPlot.height() > 0 && screenPlot.width() > 0
                              ? static_cast<double>(screenPlot.width()) / screenPlot.height()
                              : 4.0 / 3.0;
    // a is the widest width whose height at the plot's aspect fits the limits. With limits 4360 x
    // 6416 and a 4:3 plot the full 4360 is used, and 50 % gives 2180 x 1635.
    const double a = limits.MaxWidth > limits.MaxHeight * aspect ? Round(aspect * limits.MaxHeight)
                                                                 : limits.MaxWidth;
    return {Round(a * c.Part), Round(a * c.Part / aspect)};
}

SizeCheck CheckPrintSize(const QString& heightText, const QString& widthText,
                         const PrintSizeLimits& limits) {
    const auto height = FieldValue(heightText, limits.MaxHeight);
    if (!height)
        return {SizeField::Height, {}};
    const auto width = FieldValue(widthText, limits.MaxWidth);
    if (!width)
        return {SizeField::Width, {}};
    return {SizeField::None, QSize(*width, *height)};
}

}  // namespace velora::print
