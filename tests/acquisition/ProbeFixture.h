#pragma once
// A state with scripted ports COM1..COM3 behind the serial layer, and a scripted instrument on
// any of them: it answers requests by a table, only at the baud rates it is told to talk at.

#include <QByteArray>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "acquisition/ScriptedTransport.h"
#include "acquisition/SerialPort.h"
#include "support/StateFixture.h"

namespace velora::test {

struct ScriptedInstrument {
    std::map<QByteArray, QByteArray> answers;  // request (with its suffix) -> reply
    // Replies given once each, before answers, in order.
    std::map<QByteArray, std::deque<QByteArray>> queued;
    std::int64_t delayMs = 20;  // the reply comes this long after the request
    // A request without an entry gets this reply (empty: none).
    QByteArray otherwise;
    // Requests that change the rate the instrument talks at afterwards.
    std::map<QByteArray, std::int32_t> switches;
    std::set<std::int32_t> bauds;      // empty: any rate
    std::vector<QByteArray> requests;  // everything it was asked, in order
};

// Puts an instrument on a scripted line: it answers what it is asked, after its delay on clock.
// The line and the instrument must outlive the callback's use.
inline void AttachInstrument(ScriptedLine* line, const core::IClock& clock,
                             ScriptedInstrument& instrument) {
    line->onWrite = [line, &clock, &instrument](const QByteArray& data) {
        instrument.requests.push_back(data);
        const std::int32_t baud = line->applied.empty() ? 9600 : line->applied.back().baudRate;
        if (!instrument.bauds.empty() && !instrument.bauds.contains(baud))
            return;
        QByteArray reply = instrument.otherwise;
        if (auto q = instrument.queued.find(data);
            q != instrument.queued.end() && !q->second.empty()) {
            reply = q->second.front();
            q->second.pop_front();
        } else if (const auto it = instrument.answers.find(data); it != instrument.answers.end()) {
            reply = it->second;
        }
        if (!reply.isEmpty())
            line->Arrive(clock.NowMs() + instrument.delayMs, reply);
        if (const auto s = instrument.switches.find(data); s != instrument.switches.end())
            instrument.bauds = {s->second};
    };
}

class ProbeFixture : public StateFixture {
  protected:
    ProbeFixture() : devices(clock) {
        acquisition::SerialPort::InstallDevices(state, devices);
        for (int i = 1; i <= 3; ++i) {
            const QString path = QStringLiteral("/dev/ttyS") + QChar(u'0' + i);
            lines[i] = devices.AddLine(path);
            state.Config.ComPortPath[i] = path;
        }
        // Only COM1..COM3 exist here.
        for (int i = 4; i <= core::ComPortCount; ++i)
            state.Config.ScanRange[i] = 0;
    }

    // Puts an instrument on COMn: it answers what it is asked.
    void Attach(int com, ScriptedInstrument& instrument) {
        // The fixture keeps the line; the callback must not, or the line would keep itself.
        AttachInstrument(lines[com].get(), clock, instrument);
    }

    void Open(int com) { acquisition::SerialPort(state).OpenComPort(com - 1); }

    ScriptedDevices devices;
    std::map<int, std::shared_ptr<ScriptedLine>> lines;
};

}  // namespace velora::test
