// Feeds arbitrary text to the reader of a typed sigrok device ("driver:conn=...:serialcomm=..."):
// it must never crash, and what it accepts is what libsigrok may be handed: a driver of
// lowercase letters, digits, "-" and "_", each known option once, conn and serialcomm visible
// ASCII without blanks or ":", channel counts 0..64.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "instruments/SigrokSpec.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

bool Visible(char c) {
    return c > ' ' && c < 127 && c != ':';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velora::instruments::SigrokSpecResult r = velora::instruments::ParseSigrokSpec(text);
    if (!r.Ok) {
        Check(!r.Error.isEmpty());
        return 0;
    }
    Check(text.size() <= velora::instruments::SigrokSpecLimit);
    const std::string& d = r.Spec.Driver;
    Check(!d.empty() && std::all_of(d.begin(), d.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    }));
    for (std::size_t i = 0; i < r.Spec.Settings.size(); ++i) {
        const auto& s = r.Spec.Settings[i];
        Check(std::all_of(s.Text.begin(), s.Text.end(), Visible));
        Check(s.Count <= 64);
        for (std::size_t j = 0; j < i; ++j)
            Check(r.Spec.Settings[j].Key != s.Key);
    }
    return 0;
}
