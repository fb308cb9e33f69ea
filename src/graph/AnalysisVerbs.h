#pragma once
// The command line's analysis verbs on the active graph of a data file, through the same
// functions as the tools of the window:
//   velora-cli regress FILE [--through-origin] [--from X1 --to X2] [--transform T]
//   velora-cli analyse FILE --integral [--simpson] | --mean | --extrema | --zeros
//                           [--from X1 --to X2] [--transform T]
// --transform is the code of "Diff - ln" (0, 1, 2, 4, 5, 6, 8, 9, 10 or 16), applied first;
// X1 and X2 are values of the first axis as the transform shows it.

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

expr::VerbOutput RunRegressVerb(core::AppState& state, const QStringList& args);
expr::VerbOutput RunAnalyseVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::graph
