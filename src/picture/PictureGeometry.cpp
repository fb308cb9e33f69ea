#include "picture/PictureGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "picture/PictureScan.h"

namespace velora::picture {

namespace {

// Seven segments on a 8 x 10 box: top, upper right, lower right, bottom, lower left, upper
// left, middle.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                         0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr double kDigitWidth = 8;

void AppendDigit(std::vector<QLineF>& out, int digit, double x, double y) {
    const double w = kDigitWidth, h = DigitHeight, m = DigitHeight / 2.0;
    const QLineF segments[7] = {
        {x, y, x + w, y},         {x + w, y, x + w, y + m}, {x + w, y + m, x + w, y + h},
        {x, y + h, x + w, y + h}, {x, y + m, x, y + h},     {x, y, x, y + m},
        {x, y + m, x + w, y + m},
    };
    for (int s = 0; s < 7; ++s) {
        if (kSegments[digit] & (1u << s))
            out.push_back(segments[s]);
    }
}

int TickKind(long v) {
    if (v % 10 == 0)
        return 0;
    return v % 2 == 0 ? 1 : 2;
}

}  // namespace

double WavelengthAt(const Calibration& c, double x, double y) {
    return (x - (y - c.BaseRow) * c.Tilt) * c.A + c.B;
}

void AppendStrokeNumber(std::vector<QLineF>& out, long number, double x, double y) {
    const std::string digits = std::to_string(number);
    for (char ch : digits) {
        if (ch == '-')
            out.push_back({x, y + DigitHeight / 2.0, x + kDigitWidth, y + DigitHeight / 2.0});
        else
            AppendDigit(out, ch - '0', x, y);
        x += DigitAdvance;
    }
}

std::vector<QLineF> ScaleSegments(const Calibration& c, int top, int bottom, int width) {
    std::vector<QLineF> out;
    if (width <= 0)
        return out;
    const double t = top, b = bottom;
    if (c.A == 0) {
        for (int x = 10; x < width; x += 10) {
            const double length = x % 100 == 0 ? 40 : (x % 20 == 0 ? 10 : 5);
            const double fx = x;
            out.push_back({fx, t, fx, t + length});
            out.push_back({fx, b, fx, b - length});
            if (x % 100 == 0)
                AppendStrokeNumber(out, x, fx, b + 4);
        }
        return out;
    }
    // Every whole nanometre between the two edges' wavelengths, so that a reversed calibration
    // (red on the left, negative A) draws the same scale mirrored instead of never ending.
    const double edgeA = c.B;
    const double edgeB = c.A * (width - 1) + c.B;
    const double first = std::ceil(std::min(edgeA, edgeB));
    const double last = std::floor(std::max(edgeA, edgeB));
    // More ticks than a few per pixel cannot be drawn: an absurd calibration draws none.
    if (!(last - first < 20.0 * width))
        return out;
    const double length = (bottom - top) / 10;
    const double x0 = (t - c.BaseRow) * c.Tilt;
    const double x1 = (b - c.BaseRow) * c.Tilt;
    for (double nm = first; nm <= last; nm += 1) {
        const double f = static_cast<double>(RoundEven((nm - c.B) / c.A));
        if (f < 0 || f >= width)
            continue;
        const long whole = std::lround(nm);
        const int kind = TickKind(whole);
        const double l = kind == 0 ? length : (kind == 1 ? length / 2 : length / 4);
        out.push_back({x0 + f, t, x0 + f + l * c.Tilt, t + l});
        out.push_back({x1 + f, b, x1 + f - l * c.Tilt, b - l});
        if (whole % 50 == 0)
            AppendStrokeNumber(out, whole, x1 + f, b + 4);
    }
    return out;
}

std::vector<LampMark> LampPictureMarks(const LampRow& row, double width) {
    std::vector<LampMark> marks;
    // The ends come from the smallest and largest of the four lines: a manual row need not be
    // in order, and its first and fourth value may even be equal.
    const auto [lo, hi] = std::minmax_element(row.begin() + 1, row.begin() + 5);
    const double left = std::nearbyint(*lo) - 10;
    const double right = std::nearbyint(*hi) + 10;
    if (!(right - left > 0) || *lo <= 0)
        return marks;
    for (int i = 1; i <= 4; ++i) {
        const double nm = row[static_cast<std::size_t>(i)];
        marks.push_back({(nm - left) * width / (right - left), WavelengthColour(nm), nm});
    }
    return marks;
}

}  // namespace velora::picture
