#pragma once
// What the two- and several-instrument runs ask of the instruments on their ports: each slot
// (port 0..7) is asked, polled and read on its own, with that slot's settings in force.

#include "core/IReadingSource.h"

namespace velora::core {

class AppState;

class ISlotReadingSource {
  public:
    virtual ~ISlotReadingSource() = default;
    virtual void SlotSend(AppState& state, int port) = 0;
    // True once the slot's reply is complete.
    virtual bool SlotReady(AppState& state, int port) = 0;
    virtual Reading SlotReceive(AppState& state, int port) = 0;
    // The previous request went unanswered on some slot: what any slot left waiting belongs to
    // it and must not be read as the next reply.
    virtual void SlotDiscard(AppState& state, int port) = 0;
    // At every tick: notices a slot's line that hung up (IReadingSource::WatchLine).
    virtual void SlotWatchLine(AppState&, int) {}
};

}  // namespace velora::core
