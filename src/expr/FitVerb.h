#pragma once
// The command line's "fit" verb: loads a graph file, sets f(t) and its parameters and runs the
// fit window's "auto" a number of times over all points of the active graph, then prints the
// parameters and the squared deviation; or, with --precise, the least squares fit of
// "Præcis fit" with the parameters' standard uncertainties.
//   velora-cli fit FILE --model EXPR --a1 V --d1 STEP ... [--presses N | --precise]

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::expr {

// Puts the graph of the file at path into the state's store; false with a one-line reason.
using GraphLoader = std::function<bool(core::AppState&, const QString& path, QString& error)>;

// args are the words after "fit". Every parameter given with --aK takes part; its step is --dK,
// or a tenth of its value.
VerbOutput RunFitVerb(core::AppState& state, const QStringList& args, const GraphLoader& load);

// Points (x, y) as graph 1 of the store, all of them the analysis range; for loaders.
void PutGraphPoints(core::AppState& state, std::span<const double> x, std::span<const double> y);

}  // namespace velora::expr
