#pragma once
// What the connection probe does to each instrument's reply before it compares it with the names
// it accepts: per-instrument rewrites, readings decoded, and the firmware version read out of it.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

// The reading a continuous sender's reply holds, as the probe shows it: the instrument's decoder
// with its menus' defaults. A reply that decoded to a number names the y axis.
QByteArray DecodeForProbe(core::AppState& state, int number, const QByteArray& reply);

// The probe's rewrite of a reply by instrument number, before it is matched (memo takes the
// line number 119 writes).
QByteArray NormaliseReply(core::AppState& state, int number, QByteArray reply,
                          core::IMemoSink& memo);

// The firmware version in a matched reply, or none when the reply carries none.
std::optional<double> ProbeVersionOf(int number, QByteArrayView reply);

}  // namespace velora::acquisition
