/*
 * Sends the UV mini's ENQ through QueryReply, then the "d" and NUL command on the current port
 * through SerialPort. It then joins the reply blocks in the order they arrive.
 */
#include "acquisition/BlockExchange.h"

#include <algorithm>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"

namespace velora::acquisition {

namespace {

constexpr int kPollMs = 10;
constexpr int kPolls = 100;

}  // namespace

QByteArray UvMiniBlocks(core::AppState& state) {
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    port.FlushInput(p, apparatus::ShimadzuUVmini);
    QueryReply(state, QByteArray(1, Enq));
    port.SendCommand(p, QByteArray("d\0", 2));
    // Waits at most 100 polls of 10 ms, about one second, for the first byte, and stops polling as
    // soon as any byte is waiting.
    for (int i = 0; i < kPolls && port.BytesWaiting(p) == 0; ++i)
        port.PauseMs(p, kPollMs);
    QByteArray all;
    if (port.BytesWaiting(p) == 0)
        return all;
    // The deadline counts from the first reply byte, not from the command. A time-out setting of 0
    // or less still allows one second; a setting of 5 gives 5000 ms.
    const std::int64_t deadline =
        state.Clock().NowMs() + 1000 * std::max<int>(1, state.Serial.Apparatus.timeoutSeconds);
    while (true) {
        const QByteArray block = port.ReceiveReply(p);
        all += block;
        // Every block, even an empty one, is acknowledged before the end test, so the final block
        // gets its ACK too.
        port.SendCommand(p, QByteArray(1, Ack));
        if (block.isEmpty() || block.endsWith('\0') || state.Clock().NowMs() > deadline)
            break;
    }
    return all;
}

}  // namespace velora::acquisition
