#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "acquisition/PtyFixture.h"
#include "sim/PtyPair.h"

namespace velora::platform {
namespace {

class TermiosPtyTest : public test::PtyFixture {};

// A pseudo-terminal keeps the speed and the stop bits it is given (it reads data bits and
// parity back as 8N1); the layer keeps what was asked for.
TEST_F(TermiosPtyTest, LineParametersReachTheDevice) {
    StartSimulator(test::MultimeterScript());
    if (IsSkipped())
        return;
    port.OpenComPort(0);
    ASSERT_EQ(state.Serial.LastReply, QByteArray("OK"));
    struct Case {
        std::int32_t baud;
        speed_t speed;
        char parity;
        int dataBits;
        int stopBits;
        std::uint8_t lineControl;
    };
    const std::vector<Case> cases = {
        {300, B300, 'N', 8, 1, 0},       {600, B600, 'E', 7, 1, 1},
        {1200, B1200, 'O', 7, 2, 2},     {1800, B1800, 'M', 8, 1, 3},
        {2400, B2400, ' ', 8, 2, 0},     {4800, B4800, 'N', 8, 1, 1},
        {9600, B9600, 'E', 7, 1, 2},     {19200, B19200, 'N', 8, 2, 3},
        {38400, B38400, 'N', 8, 1, 0},   {57600, B57600, 'O', 8, 1, 1},
        {115200, B115200, 'N', 8, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        state.Serial.Apparatus.lineControl = c.lineControl;
        state.Store.OperationFailed = 0;
        port.SetLineParameters(0, c.baud, c.parity, c.dataBits, c.stopBits);
        const auto seen = simulator->SlaveSettings();
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(cfgetospeed(&*seen), c.speed);
        EXPECT_EQ((seen->c_cflag & CSTOPB) != 0, c.stopBits == 2);
        EXPECT_EQ(state.Serial.Line.DataBits, c.dataBits);
        EXPECT_EQ(state.Serial.Line.StopBits, c.stopBits == 2 ? 2 : 0);
        EXPECT_EQ(state.Store.OperationFailed, 0);
    }
    EXPECT_TRUE(dialog.Texts().isEmpty());  // no modem lines on a pseudo-terminal: no error
}

// The simulator program of a meter that talks 1200 baud, odd parity, 7 bits, as a teacher runs
// it: the pseudo-terminal has no parity and always 8 bits, which the C library reports as a
// failure although the speed is set. That is no "SetCommstate fejl", and the line is what the
// meter needs.
TEST_F(TermiosPtyTest, ParityAndSevenBitsOnTheSimulatorsLineAreNoError) {
    if (!sim::PtyPair::Available())
        GTEST_SKIP() << "no pseudo-terminal";
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("com1"));
    QProcess program;
    program.start(
        QStringLiteral(VELORA_SIM_PATH),
        {QStringLiteral(VELORA_CATALOGUE_SCRIPTS "/070.sim"), QStringLiteral("--link"), link});
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(Eventually([&link] { return QFileInfo::exists(link); }, 5000));
    state.InstallClock(steady);
    acquisition::SerialPort::InstallDevices(state, devices);
    state.Config.ComPortPath[1] = link;
    // Twice, as a second connection finds the line at the meter's speed already.
    for (int connection = 1; connection <= 2; ++connection) {
        SCOPED_TRACE(connection);
        port.OpenComPort(0);
        port.SetLineParameters(0, 1200, 'O', 7, 1);
        EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();
        EXPECT_EQ(state.Serial.Line.BaudRate, 1200);
        EXPECT_EQ(state.Serial.Line.DataBits, 7);
        port.ClosePort(0);
    }
    program.terminate();
    program.waitForFinished(5000);
}

TEST_F(TermiosPtyTest, AnUnsupportedBaudRateIsRefusedByTheDevice) {
    StartSimulator(test::MultimeterScript());
    if (IsSkipped())
        return;
    port.OpenComPort(0);
    port.SetLineParameters(0, 14400, 'N', 8, 1);
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("SetCommstate fejl")});
}

}  // namespace
}  // namespace velora::platform
