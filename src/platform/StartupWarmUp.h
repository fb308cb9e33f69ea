#pragma once
// Start-up work that the main window needs but that needs nothing of it: fontconfig reading and
// parsing its configuration (several milliseconds of XML before the first text can be measured)
// and ALSA reading its own before the sound output opens. A thread of its own does it while the
// main thread connects to the display and reads the settings; the main thread waits for it
// before it builds the window. Both libraries guard their configuration for use from several
// threads, and each only loads what it would have loaded on first use anyway.

#include <functional>
#include <future>
#include <thread>

namespace velora::platform {

class StartupWarmUp {
  public:
    StartupWarmUp();
    ~StartupWarmUp();  // waits
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // One more piece of work on a thread of its own, started once the configurations are
    // loaded: the toolkit's font list, which needs the display connection made in between.
    void ThenAlso(std::function<void()> work);
    // Returns once all the work is done (at once the second time).
    void Wait();

  private:
    std::shared_future<void> m_configured;
    std::thread m_configuration;
    std::thread m_then;
};

}  // namespace velora::platform
