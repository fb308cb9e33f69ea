#include "platform/StartupWarmUp.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

namespace velora::platform {

namespace {

// fontconfig is the font library of the display's toolkit, loaded with it; a program without it
// has nothing to prepare.
void LoadFontConfiguration() {
    using FcInitFn = int (*)();
    void* address = dlsym(RTLD_DEFAULT, "FcInit");
    if (address != nullptr)
        reinterpret_cast<FcInitFn>(address)();
}

}  // namespace

StartupWarmUp::StartupWarmUp() {
    std::promise<void> configured;
    m_configured = configured.get_future().share();
    m_configuration = std::thread([done = std::move(configured)]() mutable {
        LoadFontConfiguration();
        snd_config_update();
        done.set_value();
    });
}

StartupWarmUp::~StartupWarmUp() {
    Wait();
}

void StartupWarmUp::ThenAlso(std::function<void()> work) {
    if (m_then.joinable())
        m_then.join();
    m_then = std::thread([configured = m_configured, work = std::move(work)] {
        configured.wait();
        work();
    });
}

void StartupWarmUp::Wait() {
    if (m_configuration.joinable())
        m_configuration.join();
    if (m_then.joinable())
        m_then.join();
}

}  // namespace velora::platform
