#pragma once
// velora-cli plot: opens a graph or sound file as "&Hent Opgave ..." does and draws the graph
// with the window's drawing code into a PNG, SVG or PDF file. Needs a QGuiApplication (fonts).

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& PlotSpec();

// args are the words after "plot". Exit code 0 drawn, 1 the file could not be read or the
// picture not written, 2 a usage error.
expr::VerbOutput RunPlotVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::cli
