#pragma once
// Where a counter tick gets its reading: a real counter's reply once it has arrived, or in
// simulation the dice or the binomial draw once the period has passed. The ticks are the same
// for both.

#include <QByteArray>
#include <cstdint>
#include <optional>

#include "simulations/CountingState.h"

namespace velora::core {
class AppState;
}

namespace velora::simulations {

class ICounterReplies {
  public:
    virtual ~ICounterReplies() = default;
    // Whether a reading is ready; strict: the period must have passed by more than the tick.
    virtual bool ReadingReady(core::AppState& state, std::int64_t now, bool strict) = 0;
    virtual QByteArray TakeReply(core::AppState& state) = 0;
};

// The simulated ratemeter: a period on the injected clock, the dice for a counter period and
// the binomial count for a histogram.
class SimulatedCounter final : public ICounterReplies {
  public:
    explicit SimulatedCounter(CountingState& counting) : m_counting(counting) {}
    bool ReadingReady(core::AppState& state, std::int64_t now, bool strict) override;
    QByteArray TakeReply(core::AppState& state) override;

  private:
    CountingState& m_counting;
};

// A reply read as a number, a comma counting as the decimal point; nothing when it is not one.
std::optional<double> ReplyValue(const QByteArray& reply);

}  // namespace velora::simulations
