#pragma once
// velora-cli decode: one reply through an instrument's decoder, as a measurement would read it.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

// Turns a --text with escapes into the reply's bytes (the simulator scripts' escapes).
using Unescaper = QByteArray (*)(QByteArrayView);

const VerbSpec& DecodeSpec();

// args are the words after "decode". Prints value, unit and second; exit 0 decoded, 1
// undecodable, 2 usage.
expr::VerbOutput RunDecodeVerb(core::AppState& state, const QStringList& args, Unescaper unescape);

}  // namespace velora::cli
