#pragma once
// A simulated instrument on a pseudo-terminal. It runs its own thread: reads requests from the
// master end, answers by its script at the line's speed or at once, sends unasked frames, and
// shows the fault it is told to. Tests use it in-process; velora-instrument-sim wraps it.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "sim/LinkResponder.h"
#include "sim/PtyPair.h"
#include "sim/SimScript.h"

namespace velora::sim {

class InstrumentSimulator {
  public:
    // Makes the pseudo-terminal; IsReady() is false when that failed.
    explicit InstrumentSimulator(SimScript script);
    ~InstrumentSimulator();
    InstrumentSimulator(const InstrumentSimulator&) = delete;
    InstrumentSimulator& operator=(const InstrumentSimulator&) = delete;

    bool IsReady() const { return m_pty.has_value(); }
    QString SlavePath() const;
    std::optional<termios> SlaveSettings() const;

    void Start();
    void Stop();

    // Changes the fault while running; Fault::HangUp closes the line within a millisecond.
    void SetFault(const FaultSetting& fault);
    // Sends bytes now, ahead of the script (paced like any reply).
    void Inject(const QByteArray& bytes);
    // The requests seen so far, without their ending.
    std::vector<QByteArray> Requests() const;
    // The lists a link interface ("protocol link") has received, each element as a number.
    std::vector<std::vector<double>> LinkLists() const;
    // True once the line has been closed by the hang-up fault.
    bool HungUp() const { return m_hungUp; }

  private:
    using Clock = std::chrono::steady_clock;
    struct OutItem {
        QByteArray bytes;
        Clock::time_point notBefore;
    };

    void Run();
    void ReadRequests(Clock::time_point now);
    void Answer(const QByteArray& request, Clock::time_point now);
    void AnswerLink(Clock::time_point now);
    void QueueReply(const QByteArray& reply, Clock::time_point now);
    // Queues a reply or an unasked frame as the fault makes it (split into parts from at on).
    void QueueFaulted(QByteArray reply, const FaultSetting& fault, Clock::time_point at);
    void SendUnsolicited(Clock::time_point now);
    void StartFramesAfter(const QByteArray& request, Clock::time_point now);
    void WriteDue(Clock::time_point now);
    bool LineAccepted() const;
    Clock::duration ByteTime() const;

    SimScript m_script;
    std::optional<PtyPair> m_pty;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hungUp{false};

    mutable std::mutex m_mutex;  // guards the members below, shared with the caller's thread
    FaultSetting m_fault;
    std::deque<OutItem> m_out;
    std::vector<QByteArray> m_requests;
    std::optional<LinkResponder> m_link;

    // Owned by the simulator's thread.
    std::vector<SimLine> m_lines;  // the lines it talks at now (a switch changes them)
    std::map<const ReplyRule*, std::size_t> m_turns;  // where each cycling rule stands
    QByteArray m_input;
    std::vector<Clock::time_point> m_nextFrame;
    std::vector<std::size_t> m_frameTurns;  // the next frame of each "every" cycle
    std::vector<bool> m_framesStarted;      // whether each "every" line sends yet
    Clock::time_point m_paceTime{};
    std::uint32_t m_noise = 12345;
};

}  // namespace velora::sim
