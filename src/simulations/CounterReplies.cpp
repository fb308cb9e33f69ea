/*
 * Simulates the counter: a reading is ready once the run's period has elapsed on the app clock,
 * and the reply is a dice throw or a binomial count as text; ReplyValue parses any reply.
 */
#include "simulations/CounterReplies.h"

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "files/DataFileText.h"
#include "simulations/CountingDraws.h"

namespace velora::simulations {

bool SimulatedCounter::ReadingReady(core::AppState& state, std::int64_t now, bool strict) {
    const auto& run = state.Run;
    // Each tick is 50 ms: 20 ticks make a 1000 ms period.
    const std::int64_t due = run.RunStartMs + 50 * static_cast<std::int64_t>(run.IntervalTicks);
    return strict ? now > due : now >= due;
}

QByteArray SimulatedCounter::TakeReply(core::AppState& state) {
    if (state.Run.AcquisitionKind == core::AcquireCountingHistogram)
        return core::IntegerText(BinomialCount(state.Random())).toLatin1();
    auto& c = m_counting;
    c.DiceLeft = ThrowDice(state.Random(), c.DiceLeft);
    return core::IntegerText(c.DiceLeft).toLatin1();
}

std::optional<double> ReplyValue(const QByteArray& reply) {
    QString text = QString::fromLatin1(reply);
    text.replace(u',', u'.');
    return files::ParseNumber(text);
}

}  // namespace velora::simulations
