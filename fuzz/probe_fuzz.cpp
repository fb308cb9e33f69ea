// Any bytes as any instrument's answer to the connection probe: the probe must never crash and
// never hang, whatever comes back, in whatever pieces, for whichever profile.
//
// Input: the catalogue number (1 byte), then chunks of [length byte, bytes]: each request the
// probe writes releases the next chunk onto the line.

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <span>

#include "acquisition/ByteQueue.h"
#include "acquisition/ISerialTransport.h"
#include "acquisition/ProbeApparatus.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/ManualClock.h"
#include "core/Sinks.h"
#include "core/StoreLimits.h"

namespace {

using namespace velora;

struct Script {
    std::deque<QByteArray> chunks;
    acquisition::ByteQueue queue{core::ReceiveBufferSize};
};

class FuzzLine final : public acquisition::ISerialTransport {
  public:
    explicit FuzzLine(Script& script) : m_script(script) {}
    acquisition::LineOutcome ApplyLine(const acquisition::LineRequest&) override { return {}; }
    std::int32_t BytesWaiting() override { return m_script.queue.Size(); }
    std::int32_t Read(std::span<std::uint8_t> dest) override { return m_script.queue.Pop(dest); }
    void Unread(std::span<const std::uint8_t> bytes) override { m_script.queue.PushFront(bytes); }
    acquisition::WriteOutcome Write(std::span<const std::uint8_t> bytes) override {
        if (!m_script.chunks.empty()) {
            const QByteArray& chunk = m_script.chunks.front();
            m_script.queue.Push({reinterpret_cast<const std::uint8_t*>(chunk.constData()),
                                 static_cast<std::size_t>(chunk.size())});
            m_script.chunks.pop_front();
        }
        return {true, static_cast<std::int32_t>(bytes.size()), 0};
    }

  private:
    Script& m_script;
};

class FuzzDevices final : public acquisition::ISerialDevices {
  public:
    explicit FuzzDevices(Script& script) : m_script(script) {}
    QString EnvironmentPath(int) const override { return {}; }
    QStringList ExistingDevices() const override { return {QStringLiteral("/dev/fuzz")}; }
    acquisition::OpenResult Open(const QString&) override {
        return {acquisition::OpenStatus::Ok, std::make_unique<FuzzLine>(m_script)};
    }

  private:
    Script& m_script;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    Script script;
    for (std::size_t at = 1; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        script.chunks.emplace_back(reinterpret_cast<const char*>(data + at + 1),
                                   static_cast<qsizetype>(length));
        at += 1 + length;
    }
    core::ManualClock clock;
    FuzzDevices devices(script);
    core::MemoLines memo;
    core::AppState state;
    state.InstallClock(clock);
    acquisition::SerialPort::InstallDevices(state, devices);
    acquisition::SerialPort(state).OpenComPort(0);
    const int number = data[0] % 140;
    state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
    acquisition::ApplyReadingDefaults(state, number, QStringLiteral(" 1: Fuzz"));
    acquisition::ProbeApparatus(state, number, memo);
    // A probe may wait for its time-outs and pauses, never much longer.
    if (clock.NowMs() > 120000)
        std::abort();
    return 0;
}
