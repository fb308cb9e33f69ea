#pragma once
// What a simulated instrument does: request -> reply rules, frames it sends unasked, the lines it
// answers at and the requests that move it to another, how fast it talks, and the fault it is
// told to show.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "sim/LinkScript.h"

namespace velora::sim {

enum class MatchKind { Exact, Prefix, Regex };

struct ReplyRule {
    MatchKind kind = MatchKind::Exact;
    QByteArray request;        // for Exact and Prefix
    QRegularExpression regex;  // for Regex, matched against the request as Latin-1
    QByteArray reply;          // sent as it stands (it carries its own terminator)
    // Further replies, each the given milliseconds after the one before it (an instrument that
    // answers with several lines, one at a time).
    std::vector<std::pair<int, QByteArray>> then;
    // With more than one ("=> A | B | C"), each request gets the next, round and round, so a
    // logged reading is not flat.
    std::vector<QByteArray> cycle;
};

// A line the instrument talks at. A pseudo-terminal keeps only the speed and the stop bits of
// what the program sets, so only those decide; parity and data bits document the instrument.
struct SimLine {
    std::int32_t baud = 9600;
    char parity = 'N';  // 'N', 'E' or 'O'
    std::uint8_t dataBits = 8;
    std::uint8_t stopBits = 1;

    bool operator==(const SimLine&) const = default;
};

// A request after which the instrument talks at another line (its reply, if a rule gives one,
// still goes out at the old line).
struct LineSwitch {
    QByteArray request;
    SimLine line;
};

struct UnsolicitedFrame {
    int periodMs = 1000;
    // Sent in turn, one each period ("every 500 A | B | C"), so an unasked reading is not flat.
    std::vector<QByteArray> frames;
    // "every 500 after REQUEST A": an instrument that starts sending only once it was told to
    // (or, for one that sends on its own, once it was first spoken to); empty: from the start.
    QByteArray startAfter;
};

enum class Fault {
    None,
    Silence,       // answers nothing and sends nothing unasked
    Echo,          // sends every request back instead of answering
    WrongId,       // answers every request with wrongReply
    Garbage,       // answers with bytes of the reply's length that mean nothing
    Split,         // sends each reply in parts of faultSize bytes, faultGapMs apart
    NoTerminator,  // leaves the last byte off each reply
    Burst,         // answers with faultSize bytes of digits ending in the reply's last byte
    HangUp         // closes the line
};

// A fault's size (burst bytes, split part) and gap are bounded: a typing slip must not make the
// simulator build gigabytes or sleep for a day.
inline constexpr int MaxFaultSize = 65536;
inline constexpr int MaxFaultGapMs = 60000;

struct FaultSetting {
    Fault fault = Fault::None;
    int size = 8;     // Split: part size; Burst: byte count
    int gapMs = 100;  // Split: pause between parts
    QByteArray wrongReply = QByteArray("UNKNOWN\r");
};

struct SimScript {
    QString name;
    QByteArray requestEnd = QByteArray("\r");  // ends a request; empty: match as bytes arrive
    std::vector<ReplyRule> rules;
    std::vector<UnsolicitedFrame> unsolicited;
    std::vector<std::int32_t> bauds;  // answers only at these rates; empty: at any rate
    std::vector<SimLine> lines;       // answers only at one of these lines; empty: at any line
    std::vector<LineSwitch> switches;
    bool paced = false;  // false: as fast as possible; true: at the line's rate
    FaultSetting fault;
    // "protocol link": a calculator-lab interface that answers link packets, not requests.
    std::optional<LinkScript> link;
};

// Fault names as the script and the program's options spell them ("none", "silence", ...).
bool FaultFromName(const QString& name, Fault& fault);

// Takes the next whole request off the front of the input, without its ending and the line ends
// around it. Without a request ending, the input is a request as soon as it ends in one of the
// script's exact requests or switches (and is then taken whole).
std::optional<QByteArray> TakeRequest(const SimScript& script, QByteArray& input);

// The first rule that answers a request (without its ending), or null.
const ReplyRule* FindRule(const SimScript& script, const QByteArray& request);

// The line a request moves the instrument to, or null when it moves nowhere.
const SimLine* SwitchedLine(const SimScript& script, const QByteArray& request);

// True when the slave's speed and stop bits are one of the lines (any, when there are none).
bool LineMatches(const std::vector<SimLine>& lines, std::int32_t baud, int stopBits);

}  // namespace velora::sim
