// Run-start steps of the meters that are asked what they measure: the answer names the y axis
// and picks the frame. Every step leaves the axes alone when the meter is silent or the program
// simulates.

#include <array>

#include "acquisition/DecoderTable.h"
#include "acquisition/MetraHitFrames.h"
#include "core/AppState.h"
#include "core/Codes.h"
#include "core/MessageDialog.h"
#include "core/Sinks.h"
#include "graph/RunAxes.h"
#include "instruments/StartStepRows.h"

namespace velora::acquisition::start {

namespace {

// Instrument numbers from the instrument table, compared with c.Number().
constexpr int kMastech = 106;
constexpr int kConsortC831 = 123;
constexpr int kPhm92 = 11;
constexpr int kJenway = 70;
constexpr int kTes1380 = 110;
constexpr int kMp230 = 115;
constexpr int kLightMeter = 58;
constexpr int kFluke867 = 64;
constexpr int kAnemometer = 65;
constexpr int kTes1361 = 107;
constexpr int kTes1353 = 109;
constexpr int kTemperatureMeter = 62;
constexpr int kConductivityMeter = 67;
constexpr int kPhMvMeter = 68;
constexpr int kManometer = 96;
constexpr int kO2Meter = 129;
// Request code passed to MetraHitRequest along with the menu mode.
constexpr int kMetraHitFunctionRequest = 5;

QString Text(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Every entry whose y name equals the current one loads its frame, so a later match wins; Reply
// fields are not looked at.
void FrameByY(StartStepContext& c, std::span<const FunctionMatch> list) {
    for (const FunctionMatch& m : list) {
        if (c.YName() == Text(m.YName))
            c.Frame(m.Frame);
    }
}

// "t/°C" or "t/°F" from the unit character of a reply; empty when it names no unit.
QString TemperatureHeading(char unit) {
    // Both forms are accepted: '1' or 'C' gives Celsius and '2' or 'F' gives Fahrenheit. Any other
    // character gives an empty name, which HeadingOfSecond skips.
    if (unit == '1' || unit == 'C')
        return QStringLiteral("t/°C");
    if (unit == '2' || unit == 'F')
        return QStringLiteral("t/°F");
    return {};
}

// The name of the second value a meter sends: the framed meters' third character, the Fluke's
// second field's unit, the temperature of the pH meters.
QString SecondValueName(int number, const QByteArray& reply) {
    // Instruments 31, 58 and 65 carry the unit in the third byte; shorter replies give no heading.
    if (number == 31 || number == kLightMeter || number == kAnemometer)
        return reply.size() >= 3 ? TemperatureHeading(reply[2]) : QString();
    if (number == kFluke867) {
        const QList<QByteArray> fields = reply.split('\r');
        // The fields are split at CR, and a leading "0" field moves the second value one field on.
        // For example, "0\r1.2 V\r3.4 Hz" takes "3.4 Hz".
        const qsizetype second = reply.startsWith("0\r") ? 2 : 1;
        if (fields.size() <= second)
            return {};
        QByteArray field = fields[second];
        // Leading spaces and control bytes are dropped. Then everything from the first space, with
        // spaces removed, is the unit, so " 3.4 Hz" gives "Hz". A field without a space gives no
        // heading.
        while (!field.isEmpty() && static_cast<std::uint8_t>(field.front()) <= ' ')
            field.remove(0, 1);
        const qsizetype space = field.indexOf(' ');
        return space < 0 ? QString() : QString::fromLatin1(field.mid(space).replace(" ", ""));
    }
    // Every other number is taken to send a temperature as its second value.
    return QStringLiteral("t/°C");
}

void HeadingOfSecond(StartStepContext& c, int number, const QByteArray& reply) {
    const QString name = SecondValueName(number, reply);
    if (!name.isEmpty())
        c.HeadingAfterY(name);
}

}  // namespace

void LetterQuery(StartStepContext& c) {
    // Instrument 2 asks "u" and every other number asks "F"; a silent meter leaves the axes.
    if (const auto reply = c.Query(c.Number() == 2 ? "u" : "F"))
        LetterUnit(c, *reply);
}

void Fluke8845(StartStepContext& c) {
    const auto reply = c.Query("Func1?");
    // The reading command is set before the reply is checked, so it applies even when the meter is
    // silent.
    c.State.Serial.Apparatus.queryCommand = "val1?";
    if (!reply)
        return;
    static constexpr FunctionMatch kFunctions[] = {
        {"VDC=", u"U/ V", 7},  {"VAC=", u"U/ V", 7}, {"FREQ", u"f/Hz", 6},
        {"PER=", u"t/ s", 6},  {"ADC=", u"I/ A", 8}, {"AAC=", u"I/ A", 8},
        {"OHMS", u"R/ohm", 6}, {"DIOD", u"U/ V", 7}, {"CONT", u"R/ohm", 6},
    };
    // Only the first four bytes are compared; for example, "VDC=..." selects U/ V with frame 7.
    // The piece goes to the memo whether or not it matched.
    const QByteArray piece = reply->left(4);
    FunctionReplyCheck(c, piece, kFunctions);
    c.State.Memo().Append(QString::fromLatin1(piece));
}

void MetexUnit(StartStepContext& c) {
    const auto reply = c.Query("D");
    // A reply that does not reach the unit field says nothing about the unit.
    if (!reply || reply->size() < 10)
        return;
    // Bytes 9 to 12 hold the unit field. Leading spaces are dropped while three or more bytes
    // remain, then one character from " KMkmnpu" is removed and the rest is padded to three. So
    // "mV  " becomes "V  ", and an all-blank field becomes "   " and names t/°C.
    QByteArray piece = reply->mid(9, 4);
    while (piece.size() >= 3 && piece.front() == ' ')
        piece.remove(0, 1);
    if (!piece.isEmpty() && QByteArrayView(" KMkmnpu").contains(piece.front()))
        piece.remove(0, 1);
    // Frame 4 is set before matching, so a unit in neither list keeps frame 4 and the old y name.
    c.Frame(4);
    while (piece.size() < 3)
        piece.append(' ');
    static constexpr FunctionMatch kMetex[] = {
        {"V  ", u"U/ V", 7}, {"Ohm", u"R/ohm", 6}, {"A  ", u"I/ A", 8}, {"Hz ", u"f/Hz", 6},
        {"f  ", u"C/ F", 4}, {"F  ", u"C/ F", 4},  {"   ", u"t/°C", 4},
    };
    static constexpr FunctionMatch kMastechList[] = {
        {"V  ", u"U/ V", 7}, {"Ohm", u"R/ohm", 6}, {"A  ", u"I/ A", 8},
        {"F  ", u"C/nF", 4}, {"C  ", u"t/°C", 4},
    };
    // Instrument 106 uses its own list, with C/nF for "F  " and "C  " for temperature, and it has
    // no blank entry.
    if (c.Number() == kMastech)
        FunctionReplyCheck(c, piece, kMastechList);
    else
        FunctionReplyCheck(c, piece, kMetex);
}

void ConsortP601(StartStepContext& c) {
    const auto reply = c.Query("8");
    if (!reply)
        return;
    // Any reply containing "pH" is taken as pH with frame 1; all others are taken as mV with frame
    // 3.
    const bool ph = reply->contains("pH");
    c.SetYName(ph ? QStringLiteral("pH") : QStringLiteral("mV"));
    c.Frame(ph ? 1 : 3);
}

void DecodedFunction(StartStepContext& c) {
    // The y name comes from decoding the reply to a single space, and frames are picked by it only
    // when decoding succeeds.
    if (!c.Decode(c.Query(" ")))
        return;
    static constexpr FunctionMatch kFrames[] = {
        {"", u"I/A", 8}, {"", u"U/V", 7}, {"", u"T/°C", 4}, {"", u"R/ohm", 6}};
    FrameByY(c, kFrames);
}

void Prema5017(StartStepContext& c) {
    c.Flush();
    // Each set-up command is followed by Pause(100) before the reading is asked for with "RD?".
    for (const char* command : {"CN0", "A1", "L1"}) {
        c.Send(command);
        c.Pause(100);
    }
    if (!c.Decode(c.Query("RD?")))
        return;
    static constexpr FunctionMatch kCodes[] = {
        {"", u"VD", 7}, {"", u"VA", 7}, {"", u"VC", 7}, {"", u"O2", 6},
        {"", u"O4", 6}, {"", u"ID", 8}, {"", u"IA", 8}, {"", u"IC", 8},
        {"", u"TC", 4}, {"", u"TF", 4}, {"", u"TK", 4},
    };
    FrameByY(c, kCodes);
}

void MetraHit(StartStepContext& c) {
    c.Flush();
    // The function is read from the next received reply rather than from a query.
    c.Send(MetraHitRequest(kMetraHitFunctionRequest, c.Menus.Mode));
    if (!c.Decode(c.Receive()))
        return;
    // The decoder names temperatures "t/°C" and "t/°F".
    static constexpr FunctionMatch kFrames[] = {
        {"", u"I/A", 8},  {"", u"I/mA", 7},  {"", u"U/V", 7},  {"", u"t/°C", 4},
        {"", u"t/°F", 4}, {"", u"R/ohm", 6}, {"", u"f/Hz", 9}, {"", u"C/uF", 7},
    };
    FrameByY(c, kFrames);
    // Three decimals apply whenever decoding succeeded, even if no frame matched.
    c.YDecimals(3);
}

void Balance(StartStepContext& c) {
    const int n = c.Number();
    c.Flush();
    // Only when BalanceUnit returns true do 21, 92, 99 and 134 get y named m/g; 134 is flushed
    // once more after the check.
    const bool named = BalanceUnit(c);
    if (n == 134)
        c.Flush();
    if (named && (n == 21 || n == 92 || n == 99 || n == 134))
        c.SetYName(QStringLiteral("m/g"));
}

void PhReading(StartStepContext& c) {
    const int n = c.Number();
    std::optional<QByteArray> reply;
    // Each meter is asked its own way: Jenway "D", TES 1380 a space and Consort C831 "8", while
    // the MP230 is only listened to. The rest use their reading command.
    switch (n) {
        case kJenway:
            reply = c.Query("D");
            break;
        case kTes1380:
            reply = c.Query(" ");
            break;
        case kConsortC831:
            reply = c.Query("8");
            break;
        case kMp230:
            c.Flush();
            reply = c.Receive();
            break;
        default:  // 11, 41, 42, 45, 46: one reading with the query command
            c.Flush();
            reply = c.QueryWithQueryCommand();
            break;
    }
    if (!reply)
        return;
    // The MP230 reply is parsed first. A decoding text of "error" shows a warning and stops before
    // the axes are touched.
    if (n == kMp230) {
        const ParsedReading parsed = ParseReading(n, {*reply, c.Menus, false});
        if (parsed.Decoding.Text == "error") {
            core::MessageDialog(c.State, QStringLiteral("MP230 sender ikke!"), core::KindWarning,
                                core::BtnOK);
            return;
        }
    }
    if (!c.Decode(reply))
        return;
    // From here the decoded y name decides: pH readings get frame 1 and others frame 3, with
    // decimals per meter.
    const bool ph = c.YName() == QStringLiteral("pH");
    switch (n) {
        case kPhm92:
            c.Frame(ph ? 1 : 3);
            c.YDecimals(ph ? 2 : 0);
            c.HeadingAfterY(QStringLiteral("t/°C"));
            break;
        case kJenway:
            c.HeadingAfterY(QStringLiteral("t/°C"));
            c.Frame(ph ? 1 : 3);
            c.YDecimals(ph ? 2 : 0);
            break;
        case kTes1380:
            if (reply->size() >= 7) {
                // Bit 0x04 of byte 6 set means Celsius and clear means Fahrenheit; replies shorter
                // than seven bytes add no heading.
                c.HeadingAfterY((reply->at(6) & 0x04) != 0 ? QStringLiteral("t/°C")
                                                           : QStringLiteral("t/°F"));
            }
            c.Frame(ph ? 1 : 3);
            c.YDecimals(ph ? 3 : 1);
            break;
        case kMp230:
            c.Frame(ph ? 1 : 3);
            c.YDecimals(ph ? 3 : 1);
            HeadingOfSecond(c, n, *reply);
            break;
        case kConsortC831:
            if (ph) {
                c.Frame(1);
                c.YDecimals(2);
            } else if (c.YName() == QStringLiteral("S/cm")) {
                c.SetYName(QStringLiteral("uS/cm"));
                c.Frame(4);
            } else if (c.YName() == QStringLiteral("mV")) {
                c.Frame(3);
            }
            HeadingOfSecond(c, n, *reply);
            break;
        default:
            c.Frame(ph ? 1 : 3);
            break;
    }
}

void SecondValueMeters(StartStepContext& c) {
    const int n = c.Number();
    c.Flush();
    // The Fluke 867 is asked with its reading command; the others are only read from after the
    // flush.
    const auto reply = n == kFluke867 ? c.QueryWithQueryCommand() : c.Receive();
    if (!c.Decode(reply))
        return;
    // Instrument 31 changes the frame only for %O2; the light meter uses frame 9 for Lux and 4
    // otherwise.
    if (n == 31 && c.YName() == QStringLiteral("%O2"))
        c.Frame(4);
    if (n == kLightMeter)
        c.Frame(c.YName() == QStringLiteral("Lux") ? 9 : 4);
    if (n == kAnemometer)
        c.Frame(4);
    HeadingOfSecond(c, n, *reply);
}

void ThermometerQuery(StartStepContext& c) {
    const int n = c.Number();
    if (n == kTes1353) {
        // The TES 1353 fixes frame 4 and the x range -6..60 before querying, so these hold even if
        // decoding fails.
        c.Frame(4);
        c.State.Graphics.Frame.xmin = -6;
        c.State.Graphics.Frame.xmax = 60;
        c.Decode(c.Query("s"));
        return;
    }
    const auto reply = c.Query(" ");
    if (!reply)
        return;
    if (n == kTes1361) {
        if (reply->size() >= 4) {
            // Bit 0x40 of byte 3 set means Fahrenheit; the heading is added before decoding, even
            // if decoding then fails.
            c.HeadingAfterY((reply->at(3) & 0x40) != 0 ? QStringLiteral("t/°F")
                                                       : QStringLiteral("t/°C"));
        }
        c.Decode(reply);
        return;
    }
    if (c.Decode(reply))
        c.Frame(4);  // 88
}

void Brymen(StartStepContext& c) {
    c.Flush();
    if (!c.Decode(c.Receive()))
        return;
    // Choices 1 to 5 pick a frame; index 0 is never read, and other choices keep the frame.
    static constexpr std::array<int, 6> kFrames = {0, 6, 9, 7, 8, 6};
    const int f = c.Settings.FunctionChoice;
    if (f >= 1 && f <= 5)
        c.Frame(kFrames[static_cast<std::size_t>(f)]);
}

void HandheldChannel(StartStepContext& c) {
    const int n = c.Number();
    const auto kind = c.State.Run.AcquisitionKind;
    QByteArray& query = c.State.Serial.Apparatus.queryCommand;
    // Instruments 128 and 138 need no reply: they get reading command "D", a lux axis with frame
    // 6, channel 1 and one decimal.
    if (n == 128 || n == 138) {
        query = "D";
        c.Frame(6);
        c.SetYName(QStringLiteral("lx"));
        c.Menus.Channel = 1;
        c.YDecimals(1);
        return;
    }
    // The manometer starts only for timed readings and multi-value runs.
    if (n == kManometer && kind != core::AcquireTimedReading && kind != core::AcquireMultiValue)
        return;
    // The temperature meter and manometer switch to "R" only for timed readings and keep their
    // command otherwise; every other meter reads with "D".
    if (n == kTemperatureMeter || n == kManometer) {
        if (kind == core::AcquireTimedReading)
            query = "R";
    } else {
        query = "D";
    }
    // In a multi-value run, the O2 meter is set to mg/L with frame 6 without being asked.
    if (n == kO2Meter && kind == core::AcquireMultiValue) {
        c.SetYName(QStringLiteral("mg/L"));
        c.Frame(6);
        return;
    }
    const auto reply = c.Query("F");
    if (!reply)
        return;
    // The first byte of the reply to "F" selects the function.
    const char first = reply->front();
    struct Choice {
        char Key;
        const char16_t* YName;
        int Channel;
        int Frame;
        int Decimals;
    };
    // Channel 0, frame 0 and decimals -1 mean leave as is, so an entry can set only some of them.
    const auto apply = [&c](const Choice& ch) {
        c.SetYName(Text(ch.YName));
        if (ch.Channel > 0)
            c.Menus.Channel = ch.Channel;
        if (ch.Frame > 0)
            c.Frame(ch.Frame);
        if (ch.Decimals >= 0)
            c.YDecimals(ch.Decimals);
    };
    // The first entry with the key is applied. With no match the fallback is applied, or nothing
    // when the fallback is null.
    const auto choose = [&](std::span<const Choice> list, const Choice* other) {
        for (const Choice& ch : list) {
            if (ch.Key == first) {
                apply(ch);
                return;
            }
        }
        if (other)
            apply(*other);
    };
    switch (n) {
        case kTemperatureMeter:
            // Keys '1', '3' and '5' mean Celsius and any other key Fahrenheit; the frame is 4 in
            // every case.
            c.SetYName(first == '1' || first == '3' || first == '5' ? QStringLiteral("t/°C")
                                                                    : QStringLiteral("t/°F"));
            c.Frame(4);
            break;
        case kConductivityMeter: {
            static constexpr Choice kList[] = {{'1', u"uS", 1, 4, -1},   {'2', u"uS", 1, 4, -1},
                                               {'3', u"mg/L", 2, 4, -1}, {'4', u"mg/L", 2, 4, -1},
                                               {'5', u"t/°C", 3, 4, -1}, {'6', u"t/°F", 3, 4, -1}};
            static constexpr Choice kOther = {' ', u"uS", 1, 4, -1};
            // An unknown key falls back to uS on channel 1.
            choose(kList, &kOther);
            if (kind == core::AcquireTimedReading)
                c.HeadingAfterY(QStringLiteral("t/°C"));
            break;
        }
        case kPhMvMeter: {
            // Frame 4 is set first, so the temperature entries, which carry frame 0, keep it. An
            // unknown key falls back to pH.
            c.Frame(4);
            static constexpr Choice kList[] = {{'1', u"pH", 1, 1, 2},
                                               {'2', u"mV", 2, 3, -1},
                                               {'3', u"t/°C", 3, 0, -1},
                                               {'4', u"t/°F", 4, 0, -1}};
            choose(kList, &kList[0]);
            if (kind == core::AcquireTimedReading)
                c.HeadingAfterY(QStringLiteral("t/°C"));
            break;
        }
        case kO2Meter: {
            static constexpr Choice kList[] = {{'1', u"mg/L", 1, 17, -1},
                                               {'2', u"%", 1, 7, -1},
                                               {'3', u"hPa", 2, 6, -1},
                                               {'4', u"°C", 3, 4, -1}};
            // Frame 4 is set first; with no matching key, the y name and channel stay as they
            // were.
            c.Frame(4);
            choose(kList, nullptr);
            break;
        }
        default: {  // 96
            // The pressure entries leave the channel alone, and an unknown key changes nothing.
            static constexpr Choice kList[] = {
                {'1', u"P/hPa", 0, 6, -1}, {'2', u"P/psi", 0, 17, -1}, {'3', u"P/mmHg", 0, 6, -1}};
            choose(kList, nullptr);
            break;
        }
    }
}

void Polarimeter(StartStepContext& c) {
    const auto reply = c.Query("");
    if (!c.Decode(reply))
        return;
    c.YDecimals(2);
    // The unit character stands one place later in the 25-character form.
    const qsizetype unitAt = 19 + (reply->size() == 25 ? 1 : 0);
    const char unit = reply->size() > unitAt ? reply->at(unitAt) : ' ';
    c.HeadingAfterY(unit == 'C' ? QStringLiteral("t/°C") : QStringLiteral("t/°F"));
    // o.d. is headed in column YColumn() + 2.
    c.Result.Headings.push_back({c.YColumn() + 2, QStringLiteral("o.d."), -1});
    c.Frame(19);
}

}  // namespace velora::acquisition::start
