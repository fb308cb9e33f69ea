#pragma once
// libsigrok's functions as the program calls them, looked up in the library opened on first
// use. The program does not link libsigrok: the library and the two dozen it pulls in (USB,
// Bluetooth, HID, FTDI, zip, GIO, ...) would otherwise be loaded and bound at every start,
// also by users who never connect a sigrok device. The header still gives the types and the
// signatures, and its version names the library built against.

#include <libsigrok/libsigrok.h>

#include <memory>
#include <string>

#include "platform/SharedLibrary.h"

namespace velora::instruments {

// Every libsigrok function the program calls: one line here and the loader finds it.
#define VELORA_SIGROK_FUNCTIONS(X)      \
    X(sr_analog_to_float)               \
    X(sr_config_set)                    \
    X(sr_dev_channel_enable)            \
    X(sr_dev_close)                     \
    X(sr_dev_inst_channels_get)         \
    X(sr_dev_inst_connid_get)           \
    X(sr_dev_inst_model_get)            \
    X(sr_dev_inst_vendor_get)           \
    X(sr_dev_open)                      \
    X(sr_driver_init)                   \
    X(sr_driver_list)                   \
    X(sr_driver_scan)                   \
    X(sr_exit)                          \
    X(sr_init)                          \
    X(sr_log_loglevel_set)              \
    X(sr_session_datafeed_callback_add) \
    X(sr_session_destroy)               \
    X(sr_session_dev_add)               \
    X(sr_session_new)                   \
    X(sr_session_run)                   \
    X(sr_session_start)                 \
    X(sr_session_stop)

struct SigrokApi {
    explicit SigrokApi(const std::string& soname) : Library(soname, platform::Unload::Never) {}

    platform::SharedLibrary Library;
#define VELORA_SIGROK_POINTER(name) decltype(&::name) name = nullptr;
    VELORA_SIGROK_FUNCTIONS(VELORA_SIGROK_POINTER)
#undef VELORA_SIGROK_POINTER
};

// Opens soname and finds every function; nullptr, with the loader's reason in error, when the
// library is not installed or lacks one of them.
std::shared_ptr<const SigrokApi> LoadSigrokApi(const std::string& soname, std::string& error);

}  // namespace velora::instruments
