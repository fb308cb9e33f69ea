/*
 * Builds the status-bar readout texts for the axes and keeps the xor cross in step with its flags.
 * Xor drawing removes itself when repeated, so ShowCross, ParkCross and UnparkCross each draw the
 * cross again to erase it before changing place or state. This keeps CrossShown true exactly while
 * a cross is on screen. Parking erases the cross but keeps its coordinates for UnparkCross to
 * redraw.
 */
#include "graph/Readout.h"

#include <array>
#include <cmath>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/IntegerText.h"
#include "graph/RegressionText.h"

namespace velora::graph {

namespace {

// The value as the axis labels it: times the axis's label factor, with the power of ten the axis
// writes beside its labels ("1,931E-9" on an axis of nA), so the readout is the value itself.
QString ValueText(double v, double factor, bool logAxis, int decimals, QChar decimal) {
    // On a log axis the value is an exponent, shown as 10^(v·factor).
    const double shown = logAxis ? std::pow(10.0, v * factor) : v * factor;
    // A negative number of label decimals is treated as 0.
    QString text = FixedWidth(shown, 7, decimals < 0 ? 0 : decimals, decimal);
    if (!logAxis && factor != 1.0 && factor > 0.0) {
        // For example, a factor of 1e9 gives power −9, so 1.931e-9 shows as 1,931 followed by E-9.
        const long power = -std::lround(std::log10(factor));
        text += (power < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
                core::IntegerText(std::abs(power));
    }
    return text;
}

// ", A  0,00": the nearest note of the equal scale on 440 Hz and the deviation in semitones.
QString NoteText(double hz, QChar decimal) {
    static constexpr std::array<const char16_t*, 12> kNames = {
        u"A ", u"A#", u"B ", u"C ", u"C#", u"D ", u"D#", u"E ", u"F ", u"F#", u"G ", u"G#"};
    // s is the number of semitones from 440 Hz and n is the nearest whole one. 261.63 Hz gives
    // about −9.
    const double s = 12.0 * std::log2(hz / 440.0);
    const double n = std::round(s);
    // The double modulo wraps negative notes into 0..11. For example, n = −9 gives index 3, which
    // is "C ".
    const int k = ((static_cast<int>(std::fmod(n, 12.0)) % 12) + 12) % 12;
    return QStringLiteral(", ") + QString::fromUtf16(kNames[static_cast<std::size_t>(k)]) +
           QLatin1Char(' ') + FixedWidth(s - n, 5, 2, decimal);
}

}  // namespace

QString ReadoutXText(const core::AppState& state, double x) {
    const auto& s = state.Store;
    const QChar decimal = state.Config.DecimalSeparator;
    QString text = ValueText(x, state.Graphics.LabelFactorX, core::LogXAxis(s.AxisTransform),
                             state.Analysis.LabelDecimalsX, decimal);
    // The note is added only above 50 on the x value, and only when ToneShown is set.
    if (state.Analysis.Readout.ToneShown && x > 50.0)
        text += NoteText(x, decimal);
    return core::AxisShortNames(s.XName, s.YName, s.AxisTransform).first + QLatin1Char(':') + text;
}

QString ReadoutYText(const core::AppState& state, double y) {
    const auto& s = state.Store;
    return core::AxisShortNames(s.XName, s.YName, s.AxisTransform).second + QLatin1Char(':') +
           ValueText(y, state.Graphics.LabelFactorY, core::LogYAxis(s.AxisTransform),
                     state.Analysis.LabelDecimalsY, state.Config.DecimalSeparator);
}

void ShowReadout(core::AppState& state, double x, double y, bool held) {
    state.Status().ShowAxisNames(ReadoutXText(state, x), ReadoutYText(state, y));
    state.Analysis.Readout.ReadoutHeld = held;
}

void ShowPointReadout(core::AppState& state, std::uint32_t n) {
    const auto& s = state.Store;
    // Points are 1-based. Point 0, or any point past PointCount, shows nothing. The y value comes
    // from series 1.
    if (n < 1 || n > s.PointCount)
        return;
    ShowReadout(state, s.XData[n], s.YData[1][n], state.Analysis.Readout.ReadoutHeld);
}

void ShowCross(core::AppState& state, bool show, double x, double y) {
    auto& r = state.Analysis.Readout;
    if (r.CrossShown)
        state.Mouse().XorCross(r.CrossX, r.CrossY);
    // Showing a cross or hiding it always ends a parked state.
    r.CrossParked = false;
    r.CrossShown = show;
    if (!show)
        return;
    r.CrossX = x;
    r.CrossY = y;
    state.Mouse().XorCross(x, y);
}

void ParkCross(core::AppState& state) {
    auto& r = state.Analysis.Readout;
    if (!r.CrossShown)
        return;
    // The cross is erased but its coordinates stay, so UnparkCross can redraw it in the same
    // place.
    state.Mouse().XorCross(r.CrossX, r.CrossY);
    r.CrossShown = false;
    r.CrossParked = true;
}

void UnparkCross(core::AppState& state) {
    auto& r = state.Analysis.Readout;
    // Only a parked cross comes back. Without one, nothing is drawn.
    if (!r.CrossParked)
        return;
    r.CrossParked = false;
    r.CrossShown = true;
    state.Mouse().XorCross(r.CrossX, r.CrossY);
}

void PlacePointer(core::AppState& state, double x, double y) {
    state.Mouse().PlacePointer(x, y);
}

}  // namespace velora::graph
