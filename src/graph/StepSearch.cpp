#include "graph/StepSearch.h"

#include <cmath>

#include "core/CheckedArray.h"

namespace velora::graph {

namespace {

constexpr double kTiny = 1e-10;

double At(std::span<const double> s, std::uint32_t i) {
    if (i >= s.size())
        core::ThrowIndexError(i, s.size());
    return s[i];
}

// Bisection of the model function's sign change in [x0, x1].
double BisectZero(const ModelValueAt& f, double x0, double x1, double guess) {
    double h = (x1 - x0) / 2.0;
    double m = x0 + h;
    for (int k = 0; k < 60 && h > kTiny; ++k) {
        const auto fm = f(m);
        const auto fl = f(m - h);
        if (!fm || !fl)
            return guess;
        h /= 2.0;
        m = ((*fm > 0) == (*fl > 0)) ? m + h : m - h;
    }
    return m;
}

// The vertex of the parabola through three points; nothing when they lie on a line.
std::optional<std::pair<double, double>> Vertex(double x0, double y0, double x1, double y1,
                                                double x2, double y2) {
    const double d = (x0 - x1) * (x0 - x2) * (x1 - x2);
    if (d == 0.0)
        return std::nullopt;
    const double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / d;
    const double b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / d;
    if (a == 0.0)
        return std::nullopt;
    const double c = y0 - a * x0 * x0 - b * x0;
    const double xv = -b / (2.0 * a);
    return std::pair{xv, c - b * b / (4.0 * a)};
}

// Steps on the model function towards the larger (sign +1) or smaller (-1) value.
std::pair<double, double> StepRefine(const ModelValueAt& f, double x, double v, double h,
                                     double sign) {
    for (int k = 0; k < 50 && h > 1e-6; ++k) {
        for (const double step : {-h / 2.0, h / 2.0}) {
            const auto fx = f(x + step);
            if (!fx)
                return {x, v};
            if (sign * (*fx - v) > 0) {
                x += step;
                v = *fx;
            }
        }
        h /= 2.0;
    }
    return {x, v};
}

}  // namespace

std::optional<SearchStart> StartOfSearch(const SearchData& d, std::uint32_t cursor) {
    if (d.First == 0 || d.Last <= d.First)
        return std::nullopt;
    SearchStart s;
    s.Index = cursor + 1 < d.First ? d.First : cursor + 1;
    const bool outside = d.RectMarked ? s.Index > d.Last - 1 : s.Index >= d.Last;
    if (outside) {
        s.Index = d.First;
        s.Wrapped = true;
    }
    return s;
}

ZeroFound FindZero(const SearchData& d, std::uint32_t start) {
    const auto y = [&](std::uint32_t i) { return At(d.Y, i); };
    const auto x = [&](std::uint32_t i) { return At(d.X, i); };
    std::uint32_t i = start;
    while (i < d.Last - 1 && !(y(i) * y(i + 1) <= 0.0 || std::fabs(y(i)) <= kTiny))
        ++i;
    ZeroFound z;
    z.Index = i;
    z.NextCursor = i;
    if (!(y(i) * y(i + 1) <= kTiny))
        return z;
    z.Found = true;
    const double dy = y(i + 1) - y(i);
    z.X = std::fabs(dy) > kTiny ? x(i) - y(i) * (x(i + 1) - x(i)) / dy : x(i);
    if (d.Model)
        z.X = BisectZero(d.Model, x(i), x(i + 1), z.X);
    // A zero on a point is found from the point before; the next search starts after it.
    if (std::fabs(y(i + 1)) < kTiny)
        z.NextCursor = i + 1;
    return z;
}

ExtremumFound FindExtremum(const SearchData& d, std::uint32_t start, ExtremumKind kind) {
    // A minimum is the maximum of -y (the rectangle's top edge is then its lower limit).
    const double s = kind == ExtremumKind::Maximum ? 1.0 : -1.0;
    const auto y = [&](std::uint32_t i) { return s * At(d.Y, i); };
    const bool limited = d.RectMarked && kind == ExtremumKind::Maximum;
    std::uint32_t i = start;
    double v = y(i);
    double r = 0.0;
    bool dipFirst = false;
    if (i == d.First && y(i + 1) < y(i)) {
        r = y(i + 1);  // falling from the start: the first point is the peak
    } else {
        const std::uint32_t from = i;
        while (i < d.Last && !(y(i + 1) > v && (!limited || y(i + 1) > d.RectBottom))) {
            v = y(i + 1);
            ++i;
        }
        r = v;
        dipFirst = i > from;
        while (i < d.Last && y(i + 1) >= v) {
            v = y(i + 1);
            ++i;
        }
    }
    ExtremumFound e;
    e.Index = i;
    e.X = At(d.X, i);
    e.Value = v;
    // A climb that ends at the interval's end with no dip before it is the edge, not a peak.
    e.Real = v > r && !(i == d.Last && !dipFirst && i != start);
    if (d.First < i && i < d.Last) {
        if (d.Model) {
            const double h = At(d.X, d.First + 1) - At(d.X, d.First);
            const ModelValueAt g = [&](double t) -> std::optional<double> {
                const auto f = d.Model(t);
                return f ? std::optional(s * *f) : std::nullopt;
            };
            const auto [rx, rv] = StepRefine(g, e.X, v, h, 1.0);
            e.X = rx;
            v = rv;
        } else if (d.RefineParabola) {
            const auto p =
                Vertex(At(d.X, i - 1), y(i - 1), At(d.X, i), y(i), At(d.X, i + 1), y(i + 1));
            if (p) {
                e.X = p->first;
                v = p->second;
            }
        }
    }
    e.Value = s * v;
    return e;
}

}  // namespace velora::graph
