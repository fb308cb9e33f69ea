/*
 * Names the pH indicators and steps the titration's indicator choice through a cycle of eight,
 * where 0 is off. Each step resets the marked interval to the analysis range, redraws, and returns
 * the hint with the new name.
 */
#include "core/Indicators.h"

#include <array>

#include "core/AppState.h"

namespace velora::core {

namespace {
constexpr std::array<const char16_t*, IndicatorCount> kNames = {
    u"off",    u"Bromphenolblåt", u"Methylorange", u"Methylrødt",
    u"Lakmus", u"Bromthymolblåt", u"Phenolrødt",   u"Thymolblåt"};
}

QString IndicatorName(int choice) {
    if (choice < 0 || choice >= IndicatorCount)
        return {};
    return QString::fromUtf16(kNames[static_cast<std::size_t>(choice)]);
}

QString StepIndicator(AppState& state) {
    auto& choice = state.Analysis.IndicatorChoice;
    // From 7 the modulo wraps back to 0, which is off.
    choice = static_cast<std::uint16_t>((choice + 1) % IndicatorCount);
    state.Marked.First = state.Store.RangeFirst;
    state.Marked.Last = state.Store.RangeLast;
    state.Graph().Redraw();
    return QStringLiteral(" Vælg indikator, (") + IndicatorName(choice) + QStringLiteral(")");
}

}  // namespace velora::core
