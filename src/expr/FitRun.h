#pragma once
// A fit without the window ("velora-cli fit"): loads a graph file, sets f(t) and its
// parameters and runs the fit window's "auto" a number of times over all points of the active
// graph, then prints the parameters and the squared deviation; or, precisely, the least squares
// fit of "Præcis fit" with the parameters' standard uncertainties.

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <span>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::expr {

// Puts the graph of the file at path into the state's store; false with a one-line reason.
using GraphLoader = std::function<bool(core::AppState&, const QString& path, QString& error)>;

struct FitRequest {
    QString File;
    QString Model;  // f(t)
    // a1..a4: every parameter given takes part; its step is given or a tenth of its value.
    std::array<std::optional<double>, 4> Values{};
    std::array<std::optional<double>, 4> Steps{};
    long long Presses = 1;  // of "auto"
    bool Precise = false;   // "Præcis fit" in place of the presses
};

// Exit 0 fitted (a precise fit: converged), 1 a file without points, a model that cannot be
// computed or a fit without result.
VerbOutput RunFit(core::AppState& state, const FitRequest& request, const GraphLoader& load);

// Points (x, y) as graph 1 of the store, all of them the analysis range; for loaders.
void PutGraphPoints(core::AppState& state, std::span<const double> x, std::span<const double> y);

}  // namespace velora::expr
