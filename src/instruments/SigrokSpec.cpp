/*
 * Turns the text a user types for a sigrok device into a driver and a list of settings, refusing
 * it with a Danish message at the first problem found. Length and character set are checked over
 * the whole text, then the driver before the first ":", then each ":"-separated name=value item.
 * Only four keys are accepted, each at most once, and channel counts must be decimal and no more
 * than 64. Ok is set only at the end, so every early return leaves it false.
 */
#include "instruments/SigrokSpec.h"

#include <algorithm>
#include <charconv>

namespace velora::instruments {

namespace {

constexpr unsigned kChannelCountLimit = 64;

bool DriverChar(char c) {
    // Drivers are lowercase letters, digits, "-" and "_" only, so "Demo" is refused.
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Device paths, USB ids and line settings: printable ASCII without blanks.
bool ValueChar(char c) {
    return c > ' ' && c < 127;
}

SigrokSpecResult Refused(const QString& why) {
    // Ok stays false and Spec stays empty; only Error is set.
    SigrokSpecResult r;
    r.Error = why;
    return r;
}

QString Quoted(std::string_view text) {
    // Every text quoted is part of input that already passed ValueChar, so decoding it as Latin-1
    // gives the same characters.
    return QStringLiteral("\"") +
           QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())) +
           QStringLiteral("\"");
}

}  // namespace

SigrokSpecResult ParseSigrokSpec(std::string_view text) {
    // Length is checked before any scan of the characters.
    if (text.size() > SigrokSpecLimit)
        return Refused(QStringLiteral("Enhedsangivelsen er for lang"));
    if (!std::all_of(text.begin(), text.end(), ValueChar))
        return Refused(QStringLiteral("Enhedsangivelsen må kun have synlige tegn uden mellemrum"));
    // Without a colon the whole text is the driver and the loop never runs: "demo" gives driver
    // demo and no settings.
    const std::size_t colon = text.find(':');
    const std::string_view driver = text.substr(0, colon);
    if (driver.empty() || !std::all_of(driver.begin(), driver.end(), DriverChar))
        return Refused(QStringLiteral("Ukendt driver ") + Quoted(driver));
    SigrokSpecResult r;
    r.Spec.Driver = std::string(driver);
    std::string_view rest =
        colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    while (colon != std::string_view::npos) {
        const std::size_t next = rest.find(':');
        // A device path holds no ":", but a serial line setting never does either.
        const std::string_view item = rest.substr(0, next);
        const std::size_t eq = item.find('=');
        // Both "conn" and "conn=" are refused; a trailing ":" gives an empty item and is refused
        // too.
        if (eq == std::string_view::npos || eq + 1 == item.size())
            return Refused(QStringLiteral("Indstillingen ") + Quoted(item) +
                           QStringLiteral(" mangler en værdi (navn=værdi)"));
        const std::string_view key = item.substr(0, eq);
        const std::string_view value = item.substr(eq + 1);
        SigrokSetting s;
        if (key == "conn" || key == "serialcomm") {
            s.Key = key == "conn" ? SigrokOption::Conn : SigrokOption::SerialComm;
            s.Text = std::string(value);
        } else if (key == "analog_channels" || key == "logic_channels") {
            s.Key = key == "analog_channels" ? SigrokOption::AnalogChannels
                                             : SigrokOption::LogicChannels;
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), s.Count);
            if (ec != std::errc() || end != value.data() + value.size() ||
                s.Count > kChannelCountLimit)
                return Refused(QStringLiteral("Ugyldigt antal kanaler ") + Quoted(value));
        } else {
            return Refused(QStringLiteral("Ukendt indstilling ") + Quoted(key));
        }
        // Repeats are found by key alone, so two conn settings are refused even when their values
        // differ.
        const bool repeated = std::any_of(r.Spec.Settings.begin(), r.Spec.Settings.end(),
                                          [&s](const SigrokSetting& o) { return o.Key == s.Key; });
        if (repeated)
            return Refused(QStringLiteral("Indstillingen ") + Quoted(key) +
                           QStringLiteral(" er angivet to gange"));
        r.Spec.Settings.push_back(std::move(s));
        if (next == std::string_view::npos)
            break;
        // The loop ends only by this break after the last item or by a refusal.
        rest = rest.substr(next + 1);
    }
    r.Ok = true;
    return r;
}

}  // namespace velora::instruments
