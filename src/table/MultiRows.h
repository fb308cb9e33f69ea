#pragma once
// The table of a two- or several-instrument run: one row per measurement with the date and the
// time in front when they are on, then t and one column per instrument.

#include <QDateTime>
#include <cstdint>
#include <span>

namespace velora::core {
class AppState;
}

namespace velora::table {

void WriteMultiRow(core::AppState& state, std::uint32_t k, double t, std::span<const double> values,
                   const QDateTime& now);

}  // namespace velora::table
