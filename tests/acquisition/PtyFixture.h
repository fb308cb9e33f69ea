/*
 * Supplies instrument scripts and starts a simulator for tests on a pseudo-terminal.
 * StartSimulator or StartCatalogueSimulator must run before the port is used, because only then
 * are the steady clock, the termios devices and COM1's path installed. A skip or a fatal assertion
 * inside them returns only from that helper, so callers check IsSkipped and HasFatalFailure.
 */
#pragma once
// A state on the real clock with the termios devices installed and COM1 mapped to the
// pseudo-terminal of an instrument simulator. Skips the test where /dev/ptmx is missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>

#include <chrono>
#include <thread>

#include "acquisition/SerialPort.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/InstrumentSimulator.h"
#include "sim/SimScriptReader.h"
#include "support/StateFixture.h"

namespace velora::test {

inline sim::SimScript MultimeterScript() {
    sim::SimScript script;
    script.rules.push_back({sim::MatchKind::Exact, "ID?", {}, "VELORA-DMM 1.0\r", {}, {}});
    script.rules.push_back({sim::MatchKind::Prefix, "MEAS", {}, "+1.2345E+00\r", {}, {}});
    QByteArray dump(20000, Qt::Uninitialized);
    for (qsizetype i = 0; i < dump.size(); ++i)
        dump[i] = static_cast<char>(i * 13 % 256);
    script.rules.push_back({sim::MatchKind::Exact, "DUMP", {}, dump, {}, {}});
    // The simulator answers only at 9600.
    script.bauds = {9600};
    return script;
}

class PtyFixture : public StateFixture {
  protected:
    // Starts the catalogue's script of an instrument number (033 for 33) on the simulator.
    void StartCatalogueSimulator(int number) {
        // The number is zero-padded to three digits, so 33 reads 033.sim.
        QFile file(QStringLiteral(VELORA_CATALOGUE_SCRIPTS "/%1.sim")
                       .arg(number, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << number;
        QString error;
        std::optional<sim::SimScript> script = sim::ReadSimScript(file.readAll(), error);
        ASSERT_TRUE(script) << error.toStdString();
        StartSimulator(std::move(*script));
    }

    void StartSimulator(sim::SimScript script) {
        if (::access("/dev/ptmx", F_OK) != 0 || !sim::PtyPair::Available()) {
            GTEST_SKIP() << "no /dev/ptmx";
        }
        simulator = std::make_unique<sim::InstrumentSimulator>(std::move(script));
        if (!simulator->IsReady())
            GTEST_SKIP() << "no pseudo-terminal could be made";
        simulator->Start();
        state.InstallClock(steady);
        acquisition::SerialPort::InstallDevices(state, devices);
        state.Config.ComPortPath[1] = simulator->SlavePath();
        // A one-second timeout keeps a silent port from stalling a test for long.
        state.Serial.Apparatus.timeoutSeconds = 1;
    }

    // Waits (bounded) until the condition holds.
    template <typename F>
    static bool Eventually(F condition, int ms = 2000) {
        // Polls once per millisecond for at most ms tries, then checks the condition once more so
        // that a success on the last sleep still counts.
        for (int i = 0; i < ms && !condition(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    platform::SteadyClock steady;
    platform::TermiosDevices devices;
    std::unique_ptr<sim::InstrumentSimulator> simulator;
    acquisition::SerialPort port{state};
};

}  // namespace velora::test
