// Feeds arbitrary bytes as a counter's reply to the counting histogram's reading: the value is
// either nothing or finite, and a tick of the histogram on it never writes outside its bins.
//
// Input: the reply's bytes.

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "simulations/CounterReplies.h"
#include "simulations/CounterTicks.h"

namespace {

class OneReply final : public velora::simulations::ICounterReplies {
  public:
    explicit OneReply(QByteArray reply) : m_reply(std::move(reply)) {}
    bool ReadingReady(velora::core::AppState&, std::int64_t, bool) override { return true; }
    QByteArray TakeReply(velora::core::AppState&) override { return m_reply; }

  private:
    QByteArray m_reply;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora;
    const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto value = simulations::ReplyValue(reply);
    if (value && !std::isfinite(*value))
        std::abort();
    // Made once: the state is large, and each input resets what the tick reads.
    static core::AppState state;
    static core::MeasurementCycle cycle;
    state.Store.MaxPoints = 30000;
    state.Store.PointCount = 0;
    state.Run.Busy = false;
    state.Run.TimerEnabled = true;
    OneReply replies(reply);
    simulations::HistogramTick(state, cycle, replies, {});
    if (state.Store.RangeLast > 4396)
        std::abort();
    return 0;
}
