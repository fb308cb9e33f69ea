#pragma once
// The run-start steps' engine: the context a step works in, with the exchange helpers that keep
// an empty or simulated reply from renaming anything, and the counting histogram the steps and
// the simulations set up.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>

#include "acquisition/Decoded.h"
#include "acquisition/StartStepSettings.h"

namespace velora::core {
class AppState;
}
namespace velora::graph {
struct RunAxesResult;
}

namespace velora::acquisition {

struct StartStepContext {
    core::AppState& State;
    graph::RunAxesResult& Result;
    StartStepSettings& Settings;
    InstrumentMenuValues& Menus;

    int Number() const;
    int Port() const;
    // The table's y column (after "Dato" and "kl" when they are shown).
    int YColumn() const;

    void Frame(int preset);
    void YDecimals(int decimals);
    void HeadingAfterY(const QString& text, int decimals = -1);
    void SetYName(const QString& name);
    const QString& YName() const;

    void Flush();
    void Send(QByteArrayView text);
    void Pause(int ms);
    // The reply to text, or nothing when it is empty or the simulation's.
    std::optional<QByteArray> Query(QByteArrayView text);
    std::optional<QByteArray> QueryWithQueryCommand();
    // The next reply without asking (the instruments that send by themselves).
    std::optional<QByteArray> Receive();
    // The reply through the instrument's decoder; a reply that decoded names y. Nothing when the
    // reply did not decode.
    std::optional<Decoded> Decode(const std::optional<QByteArray>& reply);
};

// The counting histogram: twenty bins 0..19 on a histogram axis, the interval's "Tid" hidden.
// Only while GraphStyle is the counting histogram; the simulations call it too.
void CountingHistogramSetUp(core::AppState& state);

}  // namespace velora::acquisition
