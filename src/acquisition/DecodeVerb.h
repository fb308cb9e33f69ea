#pragma once
// velora-cli decode: one reply through an instrument's decoder, as a measurement would read it.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

// Turns a --text with escapes into the reply's bytes (the simulator scripts' escapes).
using Unescaper = QByteArray (*)(QByteArrayView);

// args are the words after "decode": --apparatus N (--hex "17 27 3D" | --text "...")
// [--mode K] [--channel K]. Prints value, unit and second; exit 0 decoded, 1 undecodable,
// 2 usage.
expr::VerbOutput RunDecodeVerb(core::AppState& state, const QStringList& args, Unescaper unescape);

}  // namespace velora::acquisition
