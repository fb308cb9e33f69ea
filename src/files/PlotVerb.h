#pragma once
// The command line's "plot" verb: opens a graph or sound file as "&Hent Opgave ..." does and
// draws the graph with the window's drawing code into a PNG, SVG or PDF file.
//   velora-cli plot FILE -o OUT.png|OUT.svg|OUT.pdf [--size WxH]
// Needs a QGuiApplication (fonts); the command line makes one on the offscreen platform.

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

// args are the words after "plot". Exit code 0 drawn, 1 the file could not be read or the
// picture not written, 2 a usage error.
expr::VerbOutput RunPlotVerb(core::AppState& state, const QStringList& args);

// True when the verb draws or scales and so needs a QGuiApplication (fonts).
bool VerbNeedsGui(const char* verb);

}  // namespace velora::files
