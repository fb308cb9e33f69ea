// Any bytes as the calculator interface's replies: the packet reader, the list decoder, and the
// two exchanges on a scripted in-memory line must never read past what came, crash or hang.
//
// Input: a selector byte, then chunks of [length byte, bytes]; each packet the program writes
// that wants an answer gets the next chunk.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "acquisition/ISerialTransport.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/ManualClock.h"
#include "instruments/LabLink.h"
#include "instruments/LinkCodec.h"

namespace {

using namespace velora;

// Answers each write that is not an acknowledge with the next chunk, all at once.
class ChunkLine final : public acquisition::ISerialTransport {
  public:
    // Holds a reference to the caller's deque, so the deque must outlive this line; ChunkDevices
    // and the fuzz entry share the same one.
    explicit ChunkLine(std::deque<QByteArray>& chunks) : m_chunks(chunks) {}
    acquisition::LineOutcome ApplyLine(const acquisition::LineRequest&) override { return {}; }
    std::int32_t BytesWaiting() override { return static_cast<std::int32_t>(m_waiting.size()); }
    // Hands over at most dest.size() bytes from the front and drops them, so a reader never gets
    // more than has arrived: with 10 bytes waiting and a 4-byte dest it returns 4 and leaves 6.
    std::int32_t Read(std::span<std::uint8_t> dest) override {
        const auto n =
            std::min<std::size_t>(dest.size(), static_cast<std::size_t>(m_waiting.size()));
        std::copy_n(m_waiting.constData(), n, reinterpret_cast<char*>(dest.data()));
        m_waiting.remove(0, static_cast<qsizetype>(n));
        return static_cast<std::int32_t>(n);
    }
    // Puts bytes back in front of anything still waiting, so the next Read returns them first.
    void Unread(std::span<const std::uint8_t> bytes) override {
        m_waiting.prepend(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }
    acquisition::WriteOutcome Write(std::span<const std::uint8_t> bytes) override {
        // A packet whose second byte is the acknowledge releases nothing; empty or one-byte writes
        // count as requests.
        const bool ack = bytes.size() > 1 && bytes[1] == instruments::LinkAcknowledge;
        // When the chunks run out, further requests get silence, and the exchange has to end on
        // its own waits.
        if (!ack && !m_chunks.empty()) {
            m_waiting += m_chunks.front();
            m_chunks.pop_front();
        }
        // Every write reports all its bytes as sent.
        return {true, static_cast<std::int32_t>(bytes.size()), 0};
    }

  private:
    std::deque<QByteArray>& m_chunks;
    QByteArray m_waiting;
};

class ChunkDevices final : public acquisition::ISerialDevices {
  public:
    explicit ChunkDevices(std::deque<QByteArray>& chunks) : m_chunks(chunks) {}
    QString EnvironmentPath(int) const override { return QStringLiteral("/dev/fuzz"); }
    QStringList ExistingDevices() const override { return {QStringLiteral("/dev/fuzz")}; }
    // Each Open makes a fresh line on the same deque, so chunks one line has consumed are gone for
    // the next.
    acquisition::OpenResult Open(const QString&) override {
        acquisition::OpenResult r;
        r.status = acquisition::OpenStatus::Ok;
        r.transport = std::make_unique<ChunkLine>(m_chunks);
        return r;
    }

  private:
    std::deque<QByteArray>& m_chunks;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const QByteArray all(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    // The pure readers on the whole input.
    const auto packet = instruments::ReadLinkPacket(all);
    // The packet reader must never claim more bytes than the input holds.
    if (packet.Size > all.size())
        std::abort();
    // The list is decoded only when a count was found; the values are discarded, since only the
    // reading itself is under test.
    if (const auto count = instruments::LinkListCount(all)) {
        std::vector<double> values;
        instruments::DecodeLinkElements(all, *count, values);
    }

    std::deque<QByteArray> chunks;
    for (std::size_t at = 1; at < size;) {
        // The length byte is clipped to what remains: with size 5 and data[1] = 10, the chunk is
        // bytes 2..4 and at reaches 5. A zero length gives an empty chunk.
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        chunks.emplace_back(reinterpret_cast<const char*>(data + at + 1),
                            static_cast<qsizetype>(length));
        at += 1 + length;
    }
    core::ManualClock clock;
    ChunkDevices devices(chunks);
    core::AppState state;
    // The clock and the devices go into the state before the port is made from that state.
    state.InstallClock(clock);
    acquisition::SerialPort::InstallDevices(state, devices);
    acquisition::SerialPort port(state);
    port.OpenComPort(0);
    // Bit 0 picks the apparatus, bit 1 sending or receiving, bit 2 the progress display.
    state.Shell.ApparatusNumber = (data[0] & 1) ? 103 : 93;
    // With the suffix cleared, each write is the packet alone.
    state.Serial.Apparatus.sendSuffix.clear();
    std::vector<double> values;
    if (data[0] & 2) {
        const double list[] = {3, 0.25, 1};
        instruments::SendLabList(state, 0, "L", true, list);
    } else {
        instruments::RequestLabData(state, 0);
        instruments::ReceiveLabData(state, 0, values, {.ShowProgress = (data[0] & 4) != 0});
        // A received list may never exceed 4396 values.
        if (values.size() > 4396)
            std::abort();
    }
    return 0;
}
