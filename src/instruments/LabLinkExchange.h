#pragma once
// A calculator-based lab connected as the instrument dialog connects it, sent a command list
// and asked for its data list: the exchange of "velora-cli link".

#include <QByteArray>
#include <optional>

#include "acquisition/InstrumentProbe.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::instruments {

struct LinkRequest {
    std::optional<acquisition::PortChoice> Port;
    int Number = 0;                  // 93, 94, 102 or 103
    std::optional<QByteArray> Send;  // the command list, "a,b,c"
    bool Fetch = false;
};

// The catalogue numbers of the interfaces.
bool IsLabLinkNumber(long long number);

// The number of fields of a command list of one to ten numbers with "." separated by "," (an
// empty field counts 0, as the interface reads it); 0 when it is not one.
int CommandListCount(const QByteArray& text);

// Prints "sent: yes|no", "count: N" and "value: x" lines; exit 0 when every asked exchange
// succeeded, 1 when one failed or the interface did not connect.
expr::VerbOutput ExchangeWithLabLink(core::AppState& state, const LinkRequest& request);

}  // namespace velora::instruments
