/*
 * Builds a SigrokApi by resolving each function named in VELORA_SIGROK_FUNCTIONS from the opened
 * library. The first failed lookup skips the rest, and the loader's error is returned with
 * nullptr.
 */
#include "instruments/SigrokApi.h"

namespace velora::instruments {

std::shared_ptr<const SigrokApi> LoadSigrokApi(const std::string& soname, std::string& error) {
    auto api = std::make_shared<SigrokApi>(soname);
    bool found = api->Library.Loaded();
#define VELORA_SIGROK_RESOLVE(name) found = found && api->Library.Resolve(#name, api->name);
    VELORA_SIGROK_FUNCTIONS(VELORA_SIGROK_RESOLVE)
#undef VELORA_SIGROK_RESOLVE
    if (!found) {
        error = api->Library.Error();
        return nullptr;
    }
    return api;
}

}  // namespace velora::instruments
