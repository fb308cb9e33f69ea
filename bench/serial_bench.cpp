// The serial layer over a pseudo-terminal with the instrument simulator answering at once:
// request/reply exchanges (the layer's cost beyond its measured poll pause) and the throughput
// of a 150000-byte dump through the layer against a plain poll-and-read loop on the same device.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "acquisition/ReplyRules.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/InstrumentSimulator.h"

namespace {

using namespace velora;

constexpr int kDumpSize = 150000;

QByteArray DumpBytes() {
    QByteArray dump(kDumpSize, Qt::Uninitialized);
    for (int i = 0; i < kDumpSize; ++i)
        dump[i] = static_cast<char>(i * 31 % 256);
    return dump;
}

struct Rig {
    Rig() : simulator(Script()) {
        simulator.Start();
        state.InstallClock(clock);
        acquisition::SerialPort::InstallDevices(state, devices);
        state.Config.ComPortPath[1] = simulator.SlavePath();
    }
    static sim::SimScript Script() {
        sim::SimScript script;
        script.rules.push_back({sim::MatchKind::Prefix, "MEAS", {}, "+1.2345E+00\r", {}, {}});
        return script;
    }
    sim::InstrumentSimulator simulator;
    platform::SteadyClock clock;
    platform::TermiosDevices devices;
    core::AppState state;
};

// Opens COM1 (the simulator's pseudo-terminal); a machine without one skips the benchmark.
bool OpenOrSkip(acquisition::SerialPort& port, benchmark::State& bs) {
    port.OpenComPort(0);
    if (port.IsOpen(0))
        return true;
    bs.SkipWithError("no pseudo-terminal");
    return false;
}

double MedianMs(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The layer's cost beyond its poll pause: the pause runs on a whole-millisecond clock (2 ms
// take about 2.1), so the pause is measured on the same rig and subtracted, not its nominal.
void BM_Exchange(benchmark::State& bs) {
    Rig rig;
    acquisition::SerialPort port(rig.state);
    if (!OpenOrSkip(port, bs))
        return;
    port.SetLineParameters(0, 115200, 'N', 8, 1);
    rig.state.Shell.ApparatusNumber = static_cast<std::uint16_t>(bs.range(0));
    const int pause = acquisition::PollPauseMs(rig.state.Shell.ApparatusNumber);
    std::vector<double> exchanges;
    for (auto _ : bs) {
        const auto t0 = std::chrono::steady_clock::now();
        port.SendCommand(0, "MEAS?");
        const QByteArray reply = port.ReceiveReply(0);
        exchanges.push_back(MsSince(t0));
        if (reply != "+1.2345E+00")
            bs.SkipWithError("wrong reply");
    }
    std::vector<double> pauses;
    for (int i = 0; i < 20; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        port.PauseMs(0, pause);
        pauses.push_back(MsSince(t0));
    }
    bs.counters["poll_pause_ms"] = pause;
    bs.counters["pause_ms"] = MedianMs(pauses);
    bs.counters["beyond_pause_ms"] = MedianMs(exchanges) - MedianMs(pauses);
}
// Instrument 3 is polled every 2 ms, 0 (any ordinary one) every 50 ms.
BENCHMARK(BM_Exchange)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Dumps through the layer: ReceiveCount for each receive buffer's worth, which sleeps on the
// device until the count is there and then reads it out in one piece. Arg: dumps sent back to
// back (ten overflow the input queue, so the device must be drained as the bytes come).
void BM_DumpThroughLayer(benchmark::State& bs) {
    Rig rig;
    acquisition::SerialPort port(rig.state);
    if (!OpenOrSkip(port, bs))
        return;
    rig.state.Serial.Apparatus.timeoutSeconds = 5;
    const QByteArray dump = DumpBytes();
    const auto total = static_cast<std::int64_t>(bs.range(0)) * kDumpSize;
    for (auto _ : bs) {
        for (int k = 0; k < bs.range(0); ++k)
            rig.simulator.Inject(dump);
        std::int64_t got = 0;
        while (got < total) {
            const auto want =
                static_cast<std::int32_t>(std::min<std::int64_t>(kDumpSize, total - got));
            const qsizetype n = port.ReceiveCount(0, want).size();
            got += n;
            if (n < want)
                break;
        }
        if (got != total)
            bs.SkipWithError("dump cut short");
    }
    bs.SetBytesProcessed(bs.iterations() * total);
}
BENCHMARK(BM_DumpThroughLayer)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// One whole dump by one ReceiveCount.
void BM_DumpReceiveCount(benchmark::State& bs) {
    Rig rig;
    acquisition::SerialPort port(rig.state);
    if (!OpenOrSkip(port, bs))
        return;
    rig.state.Serial.Apparatus.timeoutSeconds = 10;
    const QByteArray dump = DumpBytes();
    for (auto _ : bs) {
        rig.simulator.Inject(dump);
        if (port.ReceiveCount(0, kDumpSize).size() != kDumpSize) {
            bs.SkipWithError("dump cut short");
        }
    }
    bs.SetBytesProcessed(bs.iterations() * kDumpSize);
}
BENCHMARK(BM_DumpReceiveCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pseudo-terminal's own rate: a reader that wakes on every byte and reads all it can.
void BM_DumpPlainRead(benchmark::State& bs) {
    sim::InstrumentSimulator simulator(Rig::Script());
    simulator.Start();
    const int fd = ::open(simulator.SlavePath().toLocal8Bit().constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        bs.SkipWithError("no pseudo-terminal");
        return;
    }
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    const QByteArray dump = DumpBytes();
    std::vector<char> buffer(kDumpSize);
    const auto total = static_cast<std::int64_t>(bs.range(0)) * kDumpSize;
    for (auto _ : bs) {
        for (int k = 0; k < bs.range(0); ++k)
            simulator.Inject(dump);
        std::int64_t got = 0;
        while (got < total) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                break;
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n > 0)
                got += n;
        }
        if (got != total)
            bs.SkipWithError("dump cut short");
    }
    ::close(fd);
    bs.SetBytesProcessed(bs.iterations() * total);
}
BENCHMARK(BM_DumpPlainRead)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
