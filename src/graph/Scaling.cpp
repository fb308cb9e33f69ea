// Autoscale and its rounding steps, one-axis scaling, the reset to the start frame, dynamic
// autoscale and the preset frames. The frame is computed from the state without touching it;
// Autoscale then applies it and redraws.

#include "graph/Scaling.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <variant>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/Codes.h"
#include "core/MultiCycle.h"
#include "core/StoreLimits.h"
#include "graph/LabelFormat.h"
#include "graph/MouseTools.h"
#include "graph/PlotScale.h"

namespace velora::graph {

namespace {

double Pow10(int e) {
    return std::pow(10.0, e);
}

// First and last point index of the store's arrays.
constexpr std::uint32_t LastIndex = core::StoreCapacity - 1;

// A box in world units that the autoscale steps widen by the margins and then round into a frame.
struct DataBox {
    double xlo, xhi, ylo, yhi;
};

const QString kEmptyRange =
    QStringLiteral("Kan ikke autoscale,\n\rnår afmærkningen er tom\n\reller graf ikke aktuel");
const QString kNoData = QStringLiteral("Kan ikke autoscale, når antal data = 0");
const QString kOnePoint = QStringLiteral("Kan ikke autoscale, når xmin=xmax og ymin=ymax");
const QString kTooWide = QStringLiteral(
    "Kan ikke autoscale: dataområdet er for stort\n\r(tallene er tæt på grænsen for "
    "kommatal)");

AutoscaleResult Refusal(const QString& text) {
    AutoscaleResult r;
    r.Refused = true;
    r.Message = text;
    // TooWide is decided by identity: only a reference to kTooWide itself sets it, not a different
    // string with equal text.
    r.TooWide = &text == &kTooWide;
    return r;
}

DataBox DataBounds(const core::AppState& state, std::uint32_t first, std::uint32_t last,
                   bool allColumns) {
    const auto& store = state.Store;
    const int active = store.ActiveGraph;
    // The box starts from the first point, so no sentinels are needed; this requires first <=
    // last.
    DataBox b{store.XData[first], store.XData[first], store.YData[active][first],
              store.YData[active][first]};
    for (std::uint32_t i = first; i <= last; ++i) {
        const double x = store.XData[i];
        b.xlo = std::min(b.xlo, x);
        b.xhi = std::max(b.xhi, x);
    }
    // The second-axis bounds cover the active graph and, with allColumns, every column switched
    // on; active 1 with columns 1 and 3 on covers YData[1] and YData[3].
    for (int k = 1; k <= core::ColumnCount; ++k) {
        if (k != active && !(allColumns && store.ColumnOn[k]))
            continue;
        const auto& y = store.YData[k];
        for (std::uint32_t i = first; i <= last; ++i) {
            b.ylo = std::min(b.ylo, y[i]);
            b.yhi = std::max(b.yhi, y[i]);
        }
    }
    return b;
}

bool ValueInside(double v, double lo, double hi) {
    // Works whichever way round lo and hi are given.
    return v >= std::min(lo, hi) && v <= std::max(lo, hi);
}

// An axis on which every value is the same is not rounded and keeps its limits; when those
// limits do not show the value, it gets a rounded axis around the value instead, so that the
// points never end up outside the picture.
RoundedAxis AxisAround(double v, bool firstAxis) {
    // The half-width is a tenth of |v|, or 1 for zero: v = 50 rounds 45..55, and v = 0 rounds
    // −1..1.
    const double m = v == 0.0 ? 1.0 : std::fabs(v) / 10;
    return RoundAxisChain(v - m, v + m, firstAxis);
}

PlotScale CurrentScale(const core::AppState& state) {
    const auto& f = state.Graphics.Frame;
    return PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, state.Graphics.View);
}

}  // namespace

TextMeasure TextMeasure::ForFont(const QFont& font) {
    const QFontMetricsF metrics(font);
    TextMeasure m;
    // The line height is the height of the letter t's box, falling back on the font's full line
    // height when that box is empty.
    m.LineHeight = metrics.boundingRect(QStringLiteral("t")).height();
    if (m.LineHeight <= 0)
        m.LineHeight = metrics.height();
    m.LabelWidth = metrics.horizontalAdvance(QStringLiteral("12.22"));
    // The lambda holds its own copy of the metrics, so Width stays usable after this function
    // returns.
    m.Width = [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    return m;
}

bool SameValue(double lo, double hi) {
    // The tolerance is 1e-6 relative to the larger magnitude, but never above 1e-6 absolute. 1000
    // and 1000.0005 have tolerance 1e-6 and difference 5e-4, so they are not the same. d == 0
    // covers two zeros, where the tolerance is 0.
    const double tolerance = std::min(1e-6, 1e-6 * std::max(std::fabs(lo), std::fabs(hi)));
    const double d = std::fabs(lo - hi);
    return d < tolerance || d == 0.0;
}

RoundedAxis RoundAxis(double lo, double hi) {
    // With e the decimal exponent of the span and p = 10^(e−1): if e is 1, lo 3.4 and hi 47.2 give
    // Min = trunc(3.3) = 3, Max = trunc(48.2) = 48, Unit = 10·trunc(4.5)/10 = 4 and Origin 7.
    const int e = DecimalExponent(hi - lo);
    // trunc goes toward zero, so a negative lo takes one extra step down. lo = −3.4 gives −4;
    // without s it would give −3 and cut off the data.
    const double s = lo < 0 ? 1.0 : 0.0;
    const double p = Pow10(e - 1);
    RoundedAxis a;
    a.Min = p * std::trunc(lo / p - 0.1 - s);
    a.Max = p * std::trunc(hi / p + 1.0);
    a.Unit = Pow10(e) * std::trunc((a.Max - a.Min) / Pow10(e)) / 10.0;
    // When the span is under one 10^e, the first unit truncates to 0 and the finer step p is used
    // instead.
    if (a.Unit == 0.0)
        a.Unit = p * std::trunc((a.Max - a.Min) / p) / 10.0;
    a.Origin = a.Min + a.Unit;
    return a;
}

RoundedUnit RoundUnit(double unit) {
    RoundedUnit r;
    r.Exponent = DecimalExponent(unit);
    const double m = std::nearbyint(unit / Pow10(r.Exponent));
    // The rounded leading digit becomes 2, 4, 5 or 10: up to 2 gives 2, 3 gives 4, 4–5 give 5, and
    // larger digits give 10. A unit of 4 at exponent 0 becomes 5.
    const double mantissa = m <= 2 ? 2 : m == 3 ? 4 : m <= 5 ? 5 : 10;
    r.Unit = mantissa * Pow10(r.Exponent);
    return r;
}

double RoundOrigin(double origin, const RoundedUnit& unit, bool firstAxis) {
    const double scale = Pow10(unit.Exponent);
    const auto clampToLong = [](double v) {
        return static_cast<long long>(std::clamp(v, -1e15, 1e15));
    };
    // Origin and unit are counted in steps of 10^Exponent, clamped to ±1e15 so the cast to long
    // long stays in range.
    long long d = clampToLong(std::nearbyint(origin / scale));
    const long long f = clampToLong(std::nearbyint(unit.Unit / scale));
    // An origin off the unit's grid moves up to the next multiple of the unit: d = 7, f = 5 gives
    // 10, and d = −7 gives −5.
    if (f != 0 && d % f != 0)
        d = f * (d / f) + (d > 0 ? f : 0);
    // On the first axis, a unit of two steps shifts the origin one more unit; d = 7, f = 2 gives
    // 8, then 10.
    if (firstAxis && f == 2)
        d += 2;
    return static_cast<double>(d) * scale;
}

RoundedAxis RoundAxisChain(double lo, double hi, bool firstAxis) {
    // RoundAxis gives the limits and a raw unit, RoundUnit turns it into a rounder unit, and
    // RoundOrigin puts the origin on that unit's grid; Min and Max stay as RoundAxis made them.
    RoundedAxis a = RoundAxis(lo, hi);
    const RoundedUnit unit = RoundUnit(a.Unit);
    a.Origin = RoundOrigin(a.Origin, unit, firstAxis);
    a.Unit = unit.Unit;
    return a;
}

std::pair<std::uint32_t, std::uint32_t> MarkedPointRange(const core::AppState& state,
                                                         std::uint32_t first, std::uint32_t last) {
    // The pixel rectangle goes to world units by the current frame, with the bottom pixel giving
    // the lower y. Only the active graph's points are tested.
    const PlotScale s = CurrentScale(state);
    const QRect r = state.Marked.PixelRect.normalized();
    const double x0 = s.WorldX(r.left()), x1 = s.WorldX(r.right());
    const double y0 = s.WorldY(r.bottom()), y1 = s.WorldY(r.top());
    const auto& store = state.Store;
    const auto& y = store.YData[store.ActiveGraph];
    std::uint32_t markFirst = last, markLast = first;
    bool any = false;
    for (std::uint32_t i = first; i <= last; ++i) {
        const double x = store.XData[i];
        if (x < x0 || x > x1 || y[i] < y0 || y[i] > y1)
            continue;
        if (!any)
            markFirst = i;
        markLast = i;
        any = true;
    }
    // The result spans the first to the last point inside; points between them that lie outside
    // stay in the range. With none inside it returns (last, first), which BoundsToScale refuses
    // when last < first.
    if (!any)
        return {last, first};
    return {markFirst, markLast};
}

namespace {

// The points (or, in the mathematics mode, the marked rectangle) that autoscale fits, or the
// refusal. Each span must be finite as well as each bound: 1.7e308 - (-1.7e308) is not.
std::variant<DataBox, AutoscaleResult> BoundsToScale(const core::AppState& state,
                                                     std::uint32_t first, std::uint32_t last) {
    const auto& store = state.Store;
    std::optional<DataBox> rectBounds;
    // In the mathematics mode the marked rectangle itself is the box, whatever points lie in it.
    if (state.Marked.RectMarked && store.MathMode) {
        const PlotScale s = CurrentScale(state);
        const QRect r = state.Marked.PixelRect.normalized();
        rectBounds = DataBox{s.WorldX(r.left()), s.WorldX(r.right()), s.WorldY(r.bottom()),
                             s.WorldY(r.top())};
    }
    // An empty range is refused before any box is used. The message tells no data apart from an
    // empty marking.
    if (last < first)
        return Refusal(store.PointCount == 0 ? kNoData : kEmptyRange);
    const DataBox b =
        rectBounds ? *rectBounds : DataBounds(state, first, last, !state.Marked.RectMarked);
    if (!std::isfinite(b.xlo) || !std::isfinite(b.xhi) || !std::isfinite(b.ylo) ||
        !std::isfinite(b.yhi)) {
        return Refusal(kEmptyRange);
    }
    if (!std::isfinite(b.xhi - b.xlo) || !std::isfinite(b.yhi - b.ylo))
        return Refusal(kTooWide);
    return b;
}

// Room for the axes and their labels, as the axis type draws them; a flat line is drawn from (or
// down to) zero.
void MakeRoomForAxes(DataBox& b, const core::GraphState& g, const TextMeasure& text) {
    // cx and cy are 15% and 10% of the spans. h is the world height of 1.5 text lines when yhi is
    // at the top; yhi 100, plot height 400 and th 20 give h = 20·100/380 ≈ 5.26. w is the same for
    // one label's width.
    const double cx = 0.15 * (b.xhi - b.xlo);
    const double cy = 0.1 * (b.yhi - b.ylo);
    const double height = static_cast<double>(g.View.PlotHeight);
    const double width = static_cast<double>(g.View.PlotWidth);
    const double th = 1.5 * text.LineHeight;
    const double h = height > th ? th * b.yhi / (height - th) : 0.0;
    const double w =
        width > text.LabelWidth ? text.LabelWidth * b.xhi / (width - text.LabelWidth) : 0.0;
    switch (g.AxisType) {
        case core::AxisCross:
        case core::AxisBox:
            // A bottom at or just above zero (below 0.1·cy) goes down to −h, so the first axis's
            // labels fit below y = 0. A bottom already below −h is kept.
            if (b.ylo <= 0.1 * cy && b.ylo > -h)
                b.ylo = -h;
            break;
        case core::AxisRoomBelow:
            b.ylo -= cy;
            break;
        case core::AxisRoomLeft:
            b.xlo -= cx;
            break;
        case core::AxisRoomBoth:
            b.ylo -= cy;
            b.xlo -= cx;
            break;
        case core::AxisCrossZeroX:
        case core::AxisCrossZeroY:
        case core::AxisCrossZeroBoth:
            // The zero-crossing types widen the box to show x = 0 and/or y = 0 with label room.
            // Data wholly negative on such an axis gets a top of cx or cy above zero.
            if (g.AxisType != core::AxisCrossZeroY) {
                b.xlo = std::min(b.xlo, -w);
                if (b.xhi < 0)
                    b.xhi = cx;
            }
            if (g.AxisType != core::AxisCrossZeroX) {
                b.ylo = std::min(b.ylo, -h);
                if (b.yhi < 0)
                    b.yhi = cy;
            }
            break;
        default:
            break;
    }
    // A flat line is drawn from zero: all y = 5 (unchanged by the switch) becomes 0..5, and a
    // negative level runs from below up to 0. A flat line at zero is left as it is.
    if (SameValue(b.ylo, b.yhi)) {
        if (b.yhi > 0)
            b.ylo = 0;
        if (b.ylo < 0)
            b.yhi = 0;
    }
}

void SetX(core::AxisFrame& f, const RoundedAxis& a) {
    f.xmin = a.Min;
    f.xmax = a.Max;
    f.xorigin = a.Origin;
    f.xunit = a.Unit;
}

void SetY(core::AxisFrame& f, const RoundedAxis& a) {
    f.ymin = a.Min;
    f.ymax = a.Max;
    f.yorigin = a.Origin;
    f.yunit = a.Unit;
}

void RoundX(core::AxisFrame& f, DataBox& b, const core::AppState& state,
            const AutoscaleRequest& request) {
    const auto& store = state.Store;
    const int which = request.Which;
    // Margins of 1/80 of the span on each side.
    const double d = (b.xhi - b.xlo) / 80;
    b.xhi += d;
    // A run line with more points to come gets 50 more margins on the right: a span of 80 gets 1
    // on the left and 51 on the right.
    if (request.Mode == core::GraphStyleRunLine &&
        static_cast<std::int64_t>(store.PointCount) < store.MaxPoints - 1) {
        b.xhi += 50 * d;  // room for the rest of the run
    }
    b.xlo -= d;
    // The x axis is rounded only when requested and not flat. A requested flat axis keeps its
    // limits if they show the value, and otherwise AxisAround gives it a rounded axis;
    // ScaleSecondAxis leaves the x limits alone.
    if (!SameValue(b.xlo, b.xhi) && (which == ScaleFirstAxis || which == ScaleBothAxes)) {
        SetX(f, RoundAxisChain(b.xlo, b.xhi, true));
    } else if (which != ScaleSecondAxis && !ValueInside(b.xlo, f.xmin, f.xmax)) {
        SetX(f, AxisAround(b.xlo, true));
    }
}

void RoundY(core::AxisFrame& f, DataBox& b, const AutoscaleRequest& request) {
    const int which = request.Which;
    // Margins of 1/40 of the span, four times that for a run line.
    const double d = (b.yhi - b.ylo) / 40 * (request.Mode == core::GraphStyleRunLine ? 4 : 1);
    b.yhi += d;
    b.ylo -= d;
    if (!SameValue(b.ylo, b.yhi) && (which == ScaleSecondAxis || which == ScaleBothAxes)) {
        // Scaling only the second axis adds two more margins on each side.
        if (which == ScaleSecondAxis) {
            b.ylo -= 2 * d;
            b.yhi += 2 * d;
        }
        SetY(f, RoundAxisChain(b.ylo, b.yhi, false));
        // The origin moves to 0 when zero lies inside the rounded limits with at least a third of
        // a unit above it and a whole unit below it.
        if (f.ymax - f.yunit / 3 > 0 && f.ymin + f.yunit < 0)
            f.yorigin = 0;
    } else if (which != ScaleFirstAxis && !ValueInside(b.ylo, f.ymin, f.ymax)) {
        SetY(f, AxisAround(b.ylo, false));
    }
}

// The second axis moves to x = 0 when its labels fit left of it; the first axis's labels get
// room below y = 0.
void PlaceOrigins(core::AxisFrame& f, const core::AppState& state, const TextMeasure& text) {
    const auto& g = state.Graphics;
    if (f.xmin < 0 && 0 < f.xmax && text.Width) {
        const PlotScale s = PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, g.View);
        const QChar sep = state.Config.DecimalSeparator;
        const double factor = AxisExponent(f.yorigin + f.yunit).Factor;
        const QString blanks = QStringLiteral("  ");
        // The label width is the wider of two sample tick labels in the axis's exponent factor,
        // plus two blanks. x = 0 becomes the origin only if that width fits in pixels between the
        // left edge and x = 0.
        const double labelWidth = std::max(
            text.Width(FormatTickLabel(10, (f.yorigin + f.yunit) * factor, sep) + blanks),
            text.Width(FormatTickLabel(10, (2 * f.yorigin + f.yunit) * factor, sep) + blanks));
        if (s.PixelXf(f.xmin) + labelWidth <= s.PixelXf(0))
            f.xorigin = 0;
    }
    const double height = static_cast<double>(g.View.PlotHeight);
    const double th = 1.5 * text.LineHeight;
    // With the first axis at y = 0, ymin goes down far enough to leave 1.5 text lines below it;
    // ymax 100, height 400 and th 20 give ymin at most −5.26.
    if (f.ymin < 0 && 0 < f.ymax && f.yorigin == 0 && height > th) {
        const double gap = -th * f.ymax / (height - th);
        if (gap < f.ymin)
            f.ymin = gap;
    }
    // These axis types always cross at y = 0. This is set last, after the other steps that place
    // the origin.
    if (g.AxisType == core::AxisCrossZeroY || g.AxisType == core::AxisCrossZeroBoth)
        f.yorigin = 0;
}

// Values near the end of the double range can still overflow in the margins and the rounding.
bool FrameIsFinite(const core::AxisFrame& f) {
    for (double v : {f.xmin, f.xmax, f.xorigin, f.xunit, f.ymin, f.ymax, f.yorigin, f.yunit}) {
        if (!std::isfinite(v))
            return false;
    }
    return std::isfinite(f.xmax - f.xmin) && std::isfinite(f.ymax - f.ymin);
}

}  // namespace

AutoscaleResult ComputeAutoscale(const core::AppState& state, const AutoscaleRequest& request,
                                 const TextMeasure& text) {
    // Indices are clamped to 1..LastIndex; the range itself comes from the caller.
    std::uint32_t first = std::max<std::uint32_t>(request.First, 1);
    std::uint32_t last = std::min<std::uint32_t>(request.Last, LastIndex);
    // A marking narrows the range to the points inside it before any bounds are taken.
    if (state.Marked.RectMarked)
        std::tie(first, last) = MarkedPointRange(state, first, last);
    auto bounds = BoundsToScale(state, first, last);
    if (auto* refused = std::get_if<AutoscaleResult>(&bounds))
        return *refused;
    DataBox& b = std::get<DataBox>(bounds);
    MakeRoomForAxes(b, state.Graphics, text);
    // Only both axes flat after the margins is refused. A single flat axis is handled by RoundX
    // and RoundY.
    if (SameValue(b.xlo, b.xhi) && SameValue(b.ylo, b.yhi))
        return Refusal(kOnePoint);

    AutoscaleResult result;
    core::AxisFrame& f = result.Frame;
    // The frame starts as a copy of the current one, so an axis that is not rounded keeps its
    // values.
    f = state.Graphics.Frame;
    RoundX(f, b, state, request);
    RoundY(f, b, request);
    PlaceOrigins(f, state, text);
    if (!FrameIsFinite(f))
        return Refusal(kTooWide);
    // PlotFirst and PlotLast are 16-bit, so indices above 65535 are capped.
    result.PlotFirst = static_cast<std::uint16_t>(std::min<std::uint32_t>(first, 0xFFFF));
    result.PlotLast = static_cast<std::uint16_t>(std::min<std::uint32_t>(last, 0xFFFF));
    return result;
}

namespace {

AutoscaleResult ComputeOnState(const core::AppState& state, const AutoscaleRequest& request) {
    // Text is measured in the graph's current font.
    return ComputeAutoscale(state, request, TextMeasure::ForFont(state.Graphics.Font));
}

void ApplyAutoscale(core::AppState& state, const AutoscaleResult& r) {
    // A successful scale clears the failure flag and the marking, resets the analysis tools and
    // drops straight lines, then redraws in the new frame.
    state.Store.OperationFailed = 0;
    state.Graphics.Frame = r.Frame;
    state.Graphics.PlotFirst = r.PlotFirst;
    state.Graphics.PlotLast = r.PlotLast;
    state.Marked.RectMarked = false;
    state.AnalysisHooks().ResetAnalysisTools();
    ForgetStraightLinesAfterAutoscale(state);
    state.Graph().Redraw();
}

}  // namespace

void Autoscale(core::AppState& state, const AutoscaleRequest& request) {
    // Held axes make autoscale do nothing: no message, and OperationFailed is left as it was.
    if (state.Graphics.HoldAxes)
        return;
    const AutoscaleResult r = ComputeOnState(state, request);
    // A refusal sets OperationFailed, drops the marking and shows the reason, and the frame stays
    // as it was.
    if (r.Refused) {
        state.Store.OperationFailed = 1;
        if (state.Marked.RectMarked)
            state.Mouse().EraseMouseRectangle();
        state.Marked.RectMarked = false;
        core::MessageDialog(state, r.Message, core::KindInformation, core::BtnOK);
        return;
    }
    ApplyAutoscale(state, r);
}

void AutoscaleAll(core::AppState& state) {
    // Does nothing while a picture is shown. Otherwise HoldAxes is released first, so the
    // Autoscale below is not skipped.
    if (state.Shell.PictureShown)
        return;
    core::RebuildAxisLabels(state);
    state.Store.RangeFirst = 1;
    state.Graphics.HoldAxes = 0;
    Autoscale(state, {state.Store.RangeFirst, state.Store.RangeLast, state.Store.GraphStyle,
                      ScaleBothAxes});
}

void ScaleOneAxis(core::AppState& state, int which) {
    auto& store = state.Store;
    // Only the points and counting styles are handled, and other styles do nothing. The points
    // style scales with a run line's wider margins and then shows every point.
    if (store.GraphStyle == core::GraphStylePoints) {
        Autoscale(state, {1, store.RangeLast, core::GraphStyleRunLine, which});
        store.RangeFirst = 1;
        store.RangeLast = store.PointCount;
    } else if (store.GraphStyle == core::GraphStyleCounting) {
        Autoscale(state, {1, store.RangeLast, core::GraphStyleCounting, which});
        store.RangeFirst = 1;
    }
}

void ResetAxes(core::AppState& state) {
    // StartFrame is the frame PrepareRunAxes records when a run is prepared.
    state.Graphics.Frame = state.Graphics.StartFrame;
    if (state.Store.GraphStyle == core::GraphStylePoints)
        state.Store.RangeLast = state.Store.PointCount;
    state.Graph().Redraw();
}

bool DynamicAutoscale(core::AppState& state, std::uint32_t n, std::optional<double> secondChannel) {
    const auto& store = state.Store;
    // Several instruments share the graph: every shown curve is tested, and the first row is
    // fitted in whatever "Dyn." says, since the frame the run starts with suits one of them.
    const bool several = core::IsMultiKind(state.Run.AcquisitionKind);
    // Returns false when dynamic autoscale is off or n lies outside 1..LastIndex. With several
    // instruments, the first point is tested even when it is off.
    if ((!state.Run.DynamicAutoscale && !(several && n == 1)) || n < 1 || n > LastIndex)
        return false;
    const auto& f = state.Graphics.Frame;
    const double x = store.XData[n];
    const auto outside = [&f](double v) { return v < f.ymin || v > f.ymax; };
    // The point is out when the active y, the optional second channel or (with several
    // instruments) any column switched on leaves the y limits, or when x passes xmax. x below xmin
    // counts only for a multi-instrument run's first point.
    bool out = outside(store.YData[store.ActiveGraph][n]) || x > f.xmax ||
               (secondChannel && outside(*secondChannel));
    for (int k = 1; several && k <= core::ColumnCount; ++k)
        out = out || (store.ColumnOn[k] && outside(store.YData[k][n]));
    if (several && n == 1)
        out = out || x < f.xmin;
    if (!out)
        return false;
    // With held axes it still reports the point as outside, but leaves the frame.
    if (state.Graphics.HoldAxes)
        return true;
    // The first point of a run alone makes no frame: the run goes on and the next point that
    // leaves the frame scales it, with no message in the middle of the run.
    const AutoscaleResult r = ComputeOnState(state, {1, n, core::GraphStyleRunLine, ScaleBothAxes});
    if (r.Refused)
        return false;
    // Scales over points 1..n as a run line, which leaves room on the right while the run is short
    // of MaxPoints.
    ApplyAutoscale(state, r);
    return true;
}

const core::AxisFrame& PresetFrame(int number) {
    static constexpr std::array<core::AxisFrame, PresetFrameCount> kFrames = {{
        {-15, 100, 0, 20, -1, 12, 0, 1},
        {-15, 100, 0, 20, -15, 15, 0, 5},
        {-15, 100, 0, 20, -1500, 1500, 0, 250},
        {-15, 100, 0, 10, -10, 110, 0, 10},
        {-15, 100, 0, 10, -20, 400, 0, 50},
        {-15, 100, 0, 20, -100, 2000, 0, 250},
        {-15, 100, 0, 20, -50, 250, 0, 50},
        {-15, 100, 0, 20, -0.2, 3, 0, 0.5},
        {-15, 100, 0, 10, -250, 3000, 0, 500},
        {-15, 100, 0, 10, -1000, 15000, 0, 2000},
        {-15, 100, 0, 10, -10000, 65000, 0, 10000},
        {-3, 20, 0, 5, -10, 100, 0, 10},
        {-10, 40, 0, 5, -5, 20, 0, 5},
        {300, 1100, 400, 100, -500, 4500, 0, 500},
        {300, 1100, 400, 100, -0.2, 3.2, 0, 0.5},
        {300, 1100, 400, 100, -10, 110, 0, 10},
        {-15, 100, 0, 20, -2, 30, 0, 5},
        {-50, 1000, 0, 100, -15, 110, 0, 10},
        {-15, 100, 0, 10, -85, 85, 0, 25},
        {-20, 256, 0, 50, -10, 100, 0, 25},
    }};
    // Frame numbers start at 1; any number outside 1..PresetFrameCount is clamped to the nearer
    // end, so 0 gives the first frame.
    return kFrames[static_cast<std::size_t>(std::clamp(number, 1, PresetFrameCount) - 1)];
}

}  // namespace velora::graph
