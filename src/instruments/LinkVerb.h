#pragma once
// velora-cli link: connects a calculator-based lab as the instrument dialog does, sends it a
// command list and fetches its data list.

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::instruments {

// args are the words after "link": --port COMn|PATH --apparatus 93|94|102|103 [--send "a,b,c"]
// [--fetch]. Prints "sent: yes|no", "count: N" and "value: x" lines; exit 0 when every asked
// exchange succeeded, 1 when one failed or the interface did not connect, 2 usage.
expr::VerbOutput RunLinkVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::instruments
