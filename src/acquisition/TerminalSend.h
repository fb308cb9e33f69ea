#pragma once
// What the terminal's "&Send" does: a plan of transmissions, pauses and exchanges built from the
// command field's text (pure) by the instrument's send plan, named by its row, and running it on
// the current port.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

enum class TerminalStepKind : std::uint8_t {
    Send,          // Bytes with SendCommand (the send suffix follows)
    Pause,         // Ms milliseconds
    Flush,         // discard waiting input
    EnqHandshake,  // 34's ENQ/ACK greeting
    UvMiniBlocks,  // 91's ENQ/ACK block exchange; the blocks become a memo line
    BuretteBlock,  // the burette's next block as a memo line
};

struct TerminalStep {
    TerminalStepKind Kind = TerminalStepKind::Send;
    QByteArray Bytes;
    int Ms = 0;
    bool operator==(const TerminalStep&) const = default;
};

// The burette's dosing settings (16-bit values of its own dialog); 0 until it sets them.
struct BuretteSettings {
    std::uint16_t S1 = 0;
    std::uint16_t S2 = 0;
    std::uint16_t S3 = 0;
};

struct TerminalSendContext {
    QByteArray QueryCommand;
    int MetraHitMode = 0;
    BuretteSettings Burette;
};

struct TerminalPlan {
    bool FlushFirst = true;           // every number but 85
    bool QueryBlankFirst = false;     // the oscilloscopes 66 and 82 are woken with " "
    bool StartsTimer = true;          // kind 19 counts the waiting bytes; not for 85
    std::vector<TerminalStep> Steps;  // empty: nothing is sent
};

// The steps a send plan is made of.
TerminalStep SendStep(QByteArray bytes);
TerminalStep PauseStep(int ms);
TerminalStep JustStep(TerminalStepKind kind);
// Bytes written out one by one.
QByteArray ByteList(std::initializer_list<std::uint8_t> bytes);

// What an instrument's send plan is built from: the command field's text, the same text as it
// goes out (Windows-1252), and the settings it may need.
struct TerminalSendInput {
    const QString& Text;
    const QByteArray& Typed;
    const TerminalSendContext& Context;
};

TerminalPlan TerminalSendPlan(int number, const QString& text, const TerminalSendContext& context);

// Runs the plan on the current port; memo takes the lines of the block exchanges. Starts kind
// 19's timer when the plan says so.
void RunTerminalPlan(core::AppState& state, const TerminalPlan& plan, core::IMemoSink& memo);

}  // namespace velora::acquisition
