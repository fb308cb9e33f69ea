// The simulator's faults act on everything it sends, so tests can make a meter go wrong in the
// middle of a run: the frames of a meter that sends on its own, and the later lines of a reply
// that comes in several, are garbled, cut or replaced like a single answer.

#include <chrono>
#include <thread>

#include "acquisition/PtyFixture.h"

namespace velora::acquisition {
namespace {

class SimulatorFaultPtyTest : public test::PtyFixture {
  protected:
    void SetUp() override {
        sim::SimScript script;
        script.unsolicited.push_back({40, {"+1.000E+00\r"}, {}});
        script.rules.push_back(
            {sim::MatchKind::Exact, "READ", {}, "first\r", {{20, "second\r"}}, {}});
        StartSimulator(std::move(script));
        if (IsSkipped())
            return;
        port.OpenComPort(0);
        port.SetLineParameters(0, 9600, 'N', 8, 1);
    }

    // What the line brings in the next ms milliseconds.
    QByteArray Listen(int ms) {
        QByteArray got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::array<std::uint8_t, 512> buffer{};
        while (std::chrono::steady_clock::now() < end) {
            const std::int32_t n = port.Take(0, buffer);
            if (n > 0)
                got.append(reinterpret_cast<const char*>(buffer.data()), n);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return got;
    }
};

TEST_F(SimulatorFaultPtyTest, UnaskedFramesAndLaterLinesAreFaultedToo) {
    struct Case {
        const char* name;
        sim::FaultSetting fault;
        bool (*holds)(const QByteArray& frames, const QByteArray& reply);
    };
    const Case cases[] = {
        {"none",
         {},
         [](const QByteArray& f, const QByteArray& r) {
             return f.contains("+1.000E+00\r") && r.contains("first\r") && r.contains("second\r");
         }},
        {"no terminator",
         {sim::Fault::NoTerminator},
         [](const QByteArray& f, const QByteArray& r) {
             return f.contains("+1.000E+00") && !f.contains('\r') && r.contains("first") &&
                    r.contains("second") && !r.contains('\r');
         }},
        {"wrong identification",
         {sim::Fault::WrongId},
         [](const QByteArray& f, const QByteArray& r) {
             return f.contains("UNKNOWN\r") && !f.contains("+1.000") && !r.contains("second");
         }},
        {"garbage",
         {sim::Fault::Garbage},
         [](const QByteArray& f, const QByteArray& r) {
             return !f.isEmpty() && !f.contains("+1.000E+00") && !r.contains("second");
         }},
        {"silence",
         {sim::Fault::Silence},
         [](const QByteArray& f, const QByteArray& r) { return f.isEmpty() && r.isEmpty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator->SetFault(c.fault);
        Listen(60);  // what was sent before the fault
        const QByteArray frames = Listen(200);
        port.SendCommand(0, "READ");
        // The reply's lines, and the frames that come between them (left in for "none").
        const QByteArray reply = Listen(150);
        EXPECT_TRUE(c.holds(frames, reply)) << frames.toStdString() << " | " << reply.toStdString();
    }
}

}  // namespace
}  // namespace velora::acquisition
