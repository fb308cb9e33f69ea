#pragma once
// What a simulated instrument does: request -> reply rules, frames it sends unasked, the baud
// rates it answers at, how fast it talks, and the fault it is told to show.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <vector>

namespace velora::sim {

enum class MatchKind { Exact, Prefix, Regex };

struct ReplyRule {
    MatchKind kind = MatchKind::Exact;
    QByteArray request;        // for Exact and Prefix
    QRegularExpression regex;  // for Regex, matched against the request as Latin-1
    QByteArray reply;          // sent as it stands (it carries its own terminator)
};

struct UnsolicitedFrame {
    int periodMs = 1000;
    QByteArray frame;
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
    bool paced = false;               // false: as fast as possible; true: at the line's rate
    FaultSetting fault;
};

// Fault names as the script and the program's options spell them ("none", "silence", ...).
bool FaultFromName(const QString& name, Fault& fault);

}  // namespace velora::sim
