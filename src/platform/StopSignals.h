#pragma once
// Ctrl+C and SIGTERM as a request to stop, polled: while a watcher lives the two signals are
// blocked and queued on a descriptor, so a run can end like "Stop" and keep what it took.

#include <csignal>

namespace velora::platform {

class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once either signal arrived since the watcher was made.
    bool Requested();

  private:
    int m_fd = -1;
    bool m_seen = false;
    sigset_t m_previousMask{};  // the process's signal mask before, restored after
};

}  // namespace velora::platform
