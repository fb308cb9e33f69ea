#pragma once
// The command line's titration model:
//   velora-cli titrate --acid NAME --ca C --va V --base NAME --cb C [--points N] [--xmax V]
//                      [--temperature T] [--ionic] [--curve]
// with --vb V in place of --va the base is titrated with the acid. NAME is an entry of the acid
// or base list (its name, case-insensitive), a pK text ("*4.76", "2.15/7.20/12.15") or "stærk".

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

expr::VerbOutput RunTitrateVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::graph
