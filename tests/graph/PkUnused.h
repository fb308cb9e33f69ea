#pragma once
// A pK the titration tests use for "not in use" (the program takes 15 or more so).

namespace velora::graph {

inline constexpr double kOff = 20.0;

}  // namespace velora::graph
