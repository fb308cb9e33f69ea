// The ENQ/ACK block exchange of the UV mini spectrophotometer (91): flush, ENQ, "d" and a NUL,
// then blocks acknowledged one by one until one ends in NUL, bounded by the reply time-out.

#include <algorithm>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "instruments/InstrumentTable.h"

namespace velora::instruments {

namespace {

constexpr int kPollMs = 10;
constexpr int kPolls = 100;

}  // namespace

QByteArray UvMiniBlocks(core::AppState& state) {
    acquisition::SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    port.FlushInput(p, acquisition::apparatus::ShimadzuUVmini);
    acquisition::QueryReply(state, QByteArray(1, acquisition::Enq));
    port.SendCommand(p, QByteArray("d\0", 2));
    for (int i = 0; i < kPolls && port.BytesWaiting(p) == 0; ++i)
        port.PauseMs(p, kPollMs);
    QByteArray all;
    if (port.BytesWaiting(p) == 0)
        return all;
    const std::int64_t deadline =
        state.Clock().NowMs() + 1000 * std::max<int>(1, state.Serial.Apparatus.timeoutSeconds);
    while (true) {
        const QByteArray block = port.ReceiveReply(p);
        all += block;
        port.SendCommand(p, QByteArray(1, acquisition::Ack));
        if (block.isEmpty() || block.endsWith('\0') || state.Clock().NowMs() > deadline)
            break;
    }
    return all;
}

}  // namespace velora::instruments
