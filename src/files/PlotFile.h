#pragma once
// Opens a graph or sound file as "&Hent Opgave ..." does and draws the graph with the window's
// drawing code into a PNG, SVG or PDF file ("velora-cli plot").
// Needs a QGuiApplication (fonts); the command line makes one on the offscreen platform.

#include <QSize>
#include <QString>
#include <optional>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

// "WxH" with both sides in 60..10000 pixels.
std::optional<QSize> ParsePictureSize(const QString& text);

// True when output ends in .png, .svg or .pdf (in any case).
bool IsPictureName(const QString& output);

// Exit code 0 drawn, 1 the file could not be read or the picture not written.
expr::VerbOutput PlotFile(core::AppState& state, const QString& input, const QString& output,
                          QSize size);

}  // namespace velora::files
