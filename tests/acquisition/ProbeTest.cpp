/*
 * Probes instrument profiles against a scripted instrument on COM1. For each case it checks
 * whether the profile connects, the failure flag, the memo lines and, where given, the baud rate
 * the line ends on. Each case copies its Behaviour into a fresh ScriptedInstrument, attaches it to
 * COM1's line, opens COM1 and probes. Ports, memo and connection state are reset first so that no
 * case carries over into the next. Frame builds the framed replies whose checksum makes the whole
 * frame sum to zero modulo 256.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "acquisition/ProbeApparatus.h"
#include "acquisition/ProbeFixture.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/ReplyNormalising.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {
namespace {

using instruments::BuildFrame;

using Answers = std::map<QByteArray, QByteArray>;

// How the scripted instrument behaves: what it answers, at which rates, what moves its rate,
// and replies it gives once before its usual one.
struct Behaviour {
    Answers answers;
    // An empty set lets the instrument answer at any rate.
    std::set<std::int32_t> bauds = {};
    // After one of these requests the instrument answers only at the mapped rate.
    std::map<QByteArray, std::int32_t> switches = {};
    // Per request, replies used once each, in order, before the entry in answers.
    std::map<QByteArray, std::deque<QByteArray>> queued = {};
};

struct ProbeCase {
    const char* name;
    int number;
    Behaviour instrument;
    // The failure flag must be clear exactly when this is true.
    bool connected;
    // Checked by containment, so order and other lines do not matter.
    std::vector<const char*> memo;  // lines the memo must hold
    std::int32_t baudAfter = 0;     // the line it ends with; 0: not checked
};

class ProbeTest : public test::ProbeFixture {
  protected:
    void Probe(int number) {
        // The defaults for the number are applied before probing; they also clear
        // InstrumentConnected.
        state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
        ApplyReadingDefaults(state, number, QStringLiteral(" 1: Måler"));
        ProbeApparatus(state, number, memo);
    }
};

QByteArray Frame(const QByteArray& body) {
    // STX, length, the echoed command, the name, checksum, ETX
    QByteArray f = QByteArray(1, '\x02') + char(body.size() + 5) + char('\x80') + body;
    unsigned sum = 0;
    for (const char c : f)
        sum += static_cast<std::uint8_t>(c);
    // The ETX appended after the checksum is counted too. For body "A": 2+6+128+65 = 201, plus 3
    // gives 204, so the checksum is 52 and the frame totals 256.
    sum += 3;
    // The outer % 256 turns a sum already divisible by 256 into a checksum of 0 rather than 256.
    f += char((256 - sum % 256) % 256);
    f += '\x03';
    return f;
}

TEST_F(ProbeTest, ProfilesConnectOrFailAsTheirInstrumentsAnswer) {
    const std::vector<ProbeCase> cases = {
        {"prefix match accepts a serial number after the name",
         3,
         {{{"*IDN?\r", "FLUKE, 45, 9512002\r"}}},
         true,
         {"FLUKE, 45, 9512002"}},
        {"the same text without the space is another instrument",
         3,
         {{{"*IDN?\r", "FLUKE,45\r"}}},
         false,
         {"Du har måske valgt et forkert apparat", "Prøv en gang mere!"}},
        {"a silent meter gets the line and the cable hint",
         3,
         {},
         false,
         {"Baudrate:9600, databits:8, stopbits:2, paritet:ingen", "time out, Måler slukket?",
          "Vælg port RS232 C på metret\nog benyt nul-model kabel"}},
        {"any reply will do for the thermometer", 1, {{{"t1\r\n", "23.4\r"}}}, true, {"23.4"}},
        {"but not its own command sent back by the cable",
         1,
         {{{"t1\r\n", "t1\r"}}},
         false,
         {"Du har måske valgt et forkert apparat"}},
        {"a balance reply too short to be a print line fails",
         21,
         {{{"#\r\n", "1.2\n"}}},
         false,
         {"Du har måske valgt et forkert apparat"}},
        {"a full print line passes", 21, {{{"#\r\n", "    12.34 g\n"}}}, true, {"    12.34 g"}},
        {"a firmware too old is refused",
         8,
         {{{"v\r\n", "MC24E version 3.90\r"}}, {1200}},
         false,
         {"Vers. nr. skal mindst være: 4,00", "Kontakt forhandleren for en opdatering."}},
        {"answered at 1200 the counter is switched to 9600",
         8,
         {{{"v\r\n", "MC24E version 4.10\r"}, {"B9600\r\n", "OK\r"}},
          {1200},
          {{"B9600\r\n", 9600}}},
         true,
         {"Baudrate sættes til 9600"},
         9600},
        {"a counter switched before answers at 9600",
         8,
         {{{"v\r\n", "MC24E version 4.10\r"}}, {9600}},
         true,
         {"MC24E version 4.10"},
         9600},
        {"the digital meter answered at 300 is moved to 1200",
         17,
         {{{"D\r\n", "DC 1.234 V\r"}, {"B2\r\n", "\r"}}, {300}, {{"B2\r\n", 1200}}},
         true,
         {"Baudrate sættes til 1200"},
         1200},
        {"the digital meter left at 1200 is set back to 300 first",
         17,
         {{{"D\r\n", "DC 1.234 V\r"}, {"B2\r\n", "\r"}, {"B0\r\n", "\r"}},
          {1200},
          {{"B2\r\n", 1200}, {"B0\r\n", 300}}},
         true,
         {"Baudrate sættes til 1200"},
         1200},
        {"the spectrophotometer answered at 600 is moved to 9600 and asked again",
         52,
         {{{"STATUS\r\n", "WAVE 540.0\r"}}, {600}, {{"BAUD 9600\r\n", 9600}}},
         true,
         {"Baudrate sættes til 9600"},
         9600},
        {"the school balance is tried again at 2400 E 7 1",
         10,
         {{{"ID\r\n", "BB-Scool 1.0\n"}}, {2400}},
         true,
         {"BB-Scool 1.0"},
         2400},
        {"a scaler that says ERROR is asked once more",
         37,
         {{{"v\r", "SF 2001 Scaler-Timer\r"}}, {}, {}, {{"v\r", {"ERROR\r"}}}},
         true,
         {"SF 2001 Scaler-Timer"}},
        {"the later Cecil models are taken too",
         83,
         {{{"@?RPTi\r", "CECIL  CE 3041 V2\x03"}}},
         true,
         {"CECIL  CE 3041 V2"}},
        {"the frame instruments answer with their name in a frame",
         49,
         {{{BuildFrame(128), Frame("PTM100")}}},
         true,
         {"PTM100"}},
        {"the logger's five bytes are its name",
         61,
         {{{BuildFrame(140), QByteArray("\x02\x05\x06\xf0\x03", 5)}}},
         true,
         {"Skolelog 755"}},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        memo.Clear();
        state.Shell.InstrumentConnected = 0;
        // All three ports are closed so that each case opens COM1 afresh and the probe finds no
        // port left over.
        state.Serial.CurrentPort = -1;
        for (int i = 0; i < 3; ++i)
            SerialPort(state).ClosePort(i);
        // Attach replaces the line's write callback, so only this case's instrument hears this
        // case's requests.
        test::ScriptedInstrument instrument;
        instrument.answers = c.instrument.answers;
        instrument.bauds = c.instrument.bauds;
        instrument.switches = c.instrument.switches;
        instrument.queued = c.instrument.queued;
        Attach(1, instrument);
        Open(1);
        Probe(c.number);
        EXPECT_EQ(state.Shell.InstrumentConnected != 0, c.connected);
        // A failed probe sets the operation-failure flag; a connected one leaves it clear.
        EXPECT_EQ(state.Store.OperationFailed == 0, c.connected);
        const QStringList written = memo.Lines();
        for (const char* expected : c.memo) {
            EXPECT_TRUE(written.contains(QString::fromUtf8(expected)))
                << expected << "\n"
                << written.join(u'|').toStdString();
        }
        if (c.baudAfter != 0) {
            EXPECT_EQ(state.Serial.Line.BaudRate, c.baudAfter);
        }
    }
}

}  // namespace
}  // namespace velora::acquisition
