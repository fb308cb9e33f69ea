/*
 * Tests the COM-port layer against scripted devices: resolving a COM number to a device path,
 * opening and counting a scan range, the status texts an open leaves, the refusal of any traffic
 * on a closed or invalid port, and how requested line parameters become the request sent and the
 * settings kept. COM numbers are 1-based in configuration and scan ranges but 0-based in the port
 * calls.
 */
#include <gtest/gtest.h>

#include "acquisition/ComPortMapping.h"
#include "acquisition/ScriptedTransport.h"
#include "acquisition/SerialPort.h"
#include "support/StateFixture.h"

namespace velora::acquisition {
namespace {

class PortTableTest : public test::StateFixture {
  protected:
    // Members are built in declaration order, devices before port, and the devices are installed
    // before any test body runs, so every SerialPort on this state opens the scripted lines.
    PortTableTest() : devices(clock), port(state) { SerialPort::InstallDevices(state, devices); }
    test::ScriptedDevices devices;
    SerialPort port;
};

TEST(ComPortMapping, SettingThenEnvironmentThenPresentDevices) {
    const QStringList present = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyS0")};
    // A setting wins over the environment path, which wins over the present list; with neither,
    // COM n takes the nth present entry as listed, so COM2 gets /dev/ttyS0 and COM3, past both
    // entries, gets an empty path.
    EXPECT_EQ(ResolveComPath(1, QStringLiteral("/dev/ttyACM3"), QStringLiteral("/dev/x"), present),
              QStringLiteral("/dev/ttyACM3"));
    EXPECT_EQ(ResolveComPath(1, {}, QStringLiteral("/dev/x"), present), QStringLiteral("/dev/x"));
    EXPECT_EQ(ResolveComPath(2, {}, {}, present), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(ResolveComPath(3, {}, {}, present), QString());

    QStringList names = {QStringLiteral("ttyUSB10"), QStringLiteral("ttyUSB2"),
                         QStringLiteral("ttyUSB0")};
    // Names sort by their number, not as text: ttyUSB10 comes after ttyUSB2.
    SortDeviceNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB2"),
                                  QStringLiteral("ttyUSB10")}));
}

TEST_F(PortTableTest, ScanRangeOpensCountsAndReportsEachPort) {
    devices.AddLine(QStringLiteral("/dev/ttyUSB0"));
    devices.AddLine(QStringLiteral("/dev/ttyUSB1"));
    devices.AddLine(QStringLiteral("/dev/ttyS0"));
    // Only these two paths count as present; /dev/ttyS0 has a line but reaches a COM only through
    // COM4's environment entry.
    devices.existing = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")};
    devices.environment[4] = QStringLiteral("/dev/ttyS0");
    state.Config.ComPortPath[2] = QStringLiteral("/dev/missing");
    // Zeroing every entry and then enabling 1, 2, 4 and 5 leaves COM3 out of the scan.
    state.Config.ScanRange.Fill(0);
    for (int k : {1, 2, 4, 5})
        state.Config.ScanRange[k] = 1;

    // COM1 present, COM2 configured to a missing device, COM4 from the environment, COM5 none.
    EXPECT_EQ(port.OpenScanRange(), 2);
    // Index 0 is COM1 and index 3 is COM4.
    EXPECT_TRUE(port.IsOpen(0));
    EXPECT_FALSE(port.IsOpen(1));
    EXPECT_FALSE(port.IsOpen(2));  // ttyUSB1 is present but COM3 is outside the scan range
    EXPECT_TRUE(port.IsOpen(3));
    EXPECT_EQ(state.Serial.PortTable[3].DevicePath, QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(state.Serial.CurrentPort, 3);  // the last port opened; failures do not move it
    EXPECT_EQ(state.Serial.LastReply, QByteArray(OpenMissingText));  // COM5: no device
    EXPECT_EQ(state.Store.OperationFailed, 1);

    // Open ports are counted again, not reopened.
    EXPECT_EQ(port.OpenScanRange(), 2);
}

TEST_F(PortTableTest, OpenStatusTexts) {
    devices.AddLine(QStringLiteral("/dev/ttyUSB0"));
    devices.existing = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")};
    devices.setupFails = {QStringLiteral("/dev/ttyUSB1")};

    port.OpenComPort(0);
    EXPECT_EQ(state.Serial.LastReply, QByteArray("OK"));
    EXPECT_EQ(state.Store.OperationFailed, 0);
    // ttyUSB1 exists but its setup is scripted to fail, so the failure text replaces OK and
    // CurrentPort stays on the last successful open.
    port.OpenComPort(1);
    EXPECT_EQ(state.Serial.LastReply, QByteArray(SetupFailedText));
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_FALSE(port.IsOpen(1));
    EXPECT_EQ(state.Serial.CurrentPort, 0);
}

TEST_F(PortTableTest, AClosedPortTakesNoTrafficEvenWhenItsDeviceIsReused) {
    auto first = devices.AddLine(QStringLiteral("/dev/ttyUSB0"));
    auto second = devices.AddLine(QStringLiteral("/dev/ttyUSB1"));
    devices.existing = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")};
    // Closing COM1 and then opening COM2 puts a live port with waiting data beside the closed one.
    port.OpenComPort(0);
    port.ClosePort(0);
    port.OpenComPort(1);
    second->Arrive(0, "1.0\r");

    // The failure flag is cleared before each call, so each call must set it on its own.
    for (const auto& use :
         std::vector<std::function<void()>>{[&] { port.SendCommand(0, "RESET"); },
                                            [&] { EXPECT_EQ(port.ReceiveReply(0), QByteArray()); },
                                            [&] { EXPECT_EQ(port.BytesWaiting(0), 0); },
                                            [&] { port.SetLineParameters(0, 9600, 'N', 8, 1); },
                                            [&] { port.SendCommand(-1, "RESET"); }}) {
        state.Store.OperationFailed = 0;
        use();
        EXPECT_EQ(state.Store.OperationFailed, 1);
    }
    EXPECT_TRUE(first->written.isEmpty());
    EXPECT_TRUE(second->written.isEmpty());
    EXPECT_TRUE(second->applied.empty());
    // Only the ReceiveReply call counts as a timeout, and it returns at once.
    EXPECT_EQ(state.Serial.TimedOut, 1);
    EXPECT_EQ(clock.NowMs(), 0);  // nothing waited on a port that cannot answer
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

TEST_F(PortTableTest, LineParametersAsRequestedAndKept) {
    auto line = devices.AddLine(QStringLiteral("/dev/ttyUSB0"));
    devices.existing = {QStringLiteral("/dev/ttyUSB0")};
    port.OpenComPort(0);
    struct Case {
        const char* name;
        std::int32_t baud;
        char parity;
        int dataBits;
        int stopBits;
        std::uint8_t lineControl;
        core::LineSettings kept;
        std::optional<std::uint8_t> parityAsked;
    };
    // The parity letters N, O, E, M and blank give codes 0 to 4, in either case. 'S' maps to
    // nothing, so no parity is requested and the code 4 from the case before stays. Stop bits 3
    // likewise keep the earlier stop code.
    const std::vector<Case> cases = {
        {"8N1", 9600, 'N', 8, 1, 0, {9600, 8, 0, 0}, 0},
        {"7E1 in lower case", 1200, 'e', 7, 1, 1, {1200, 7, 2, 0}, 2},
        {"odd, two stop bits", 4800, 'O', 8, 2, 2, {4800, 8, 1, 2}, 1},
        {"mark", 2400, 'M', 7, 1, 3, {2400, 7, 3, 0}, 3},
        {"a blank is space parity", 19200, ' ', 8, 1, 0, {19200, 8, 4, 0}, 4},
        {"'S' and stop bits 3 keep what was", 300, 'S', 8, 3, 0, {300, 8, 4, 0}, std::nullopt},
    };
    // All cases run in order on one open port, so each kept value can depend on the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.Serial.Apparatus.lineControl = c.lineControl;
        port.SetLineParameters(0, c.baud, c.parity, c.dataBits, c.stopBits);
        EXPECT_EQ(state.Serial.Line, c.kept);
        const LineRequest& asked = line->applied.back();
        EXPECT_EQ(asked.parity, c.parityAsked);
        EXPECT_EQ(asked.lineControl, c.lineControl);
    }
    // The last case asked for 3 stop bits, so no stop bits reach the request.
    EXPECT_FALSE(line->applied.back().stopBits.has_value());
    EXPECT_TRUE(dialog.Texts().isEmpty());

    // The device refuses: the messages are shown, the kept settings stay those last applied.
    line->lineOutcome = {false, false};
    port.SetLineParameters(0, 115200, 'N', 8, 1);
    EXPECT_EQ(dialog.Texts(), (QStringList{QStringLiteral("Fejl ved getcommstate"),
                                           QStringLiteral("SetCommstate fejl")}));
    // 300 is the baud rate of the last accepted case; the refused 115200 is not kept.
    EXPECT_EQ(state.Serial.Line.BaudRate, 300);
}

}  // namespace
}  // namespace velora::acquisition
