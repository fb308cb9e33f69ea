// The run-start steps of the counters, spectrophotometers, generators, loggers and calculator
// labs, and of the instruments that need no reply; the instrument table names each number's
// step. The meters that are asked what they measure are in StartStepMeters.cpp.

#include <algorithm>

#include "acquisition/ReplyNormalising.h"
#include "core/AppState.h"
#include "core/Codes.h"
#include "core/IntegerText.h"
#include "graph/RunAxes.h"
#include "instruments/LabLink.h"
#include "instruments/StartStepRows.h"

namespace velora::acquisition {

namespace start {

namespace {

// AcquisitionKind values that only instrument menus start.
constexpr std::uint16_t kEngSweep = 35;
constexpr std::uint16_t kGeneratorScan = 38;
constexpr std::uint16_t kLoggerSeries = 40;
constexpr std::uint16_t kGeneratorSweep = 43;
constexpr std::uint16_t kSoundSweep = 44;
constexpr std::uint16_t kLabScan = 48;
constexpr std::uint16_t kLabFastScan = 49;
constexpr std::uint16_t kSpectrumScan = 52;

// Arguments to BuildFrame: 150 and then 149 for instrument 51, and 161 for instrument 81.
constexpr std::uint8_t kFrame150 = 150;
constexpr std::uint8_t kFrame149 = 149;
constexpr std::uint8_t kFrame161 = 161;
// Instrument 18 probes that report a version below this get "s" instead of "S1".
constexpr double kRm3FirmwareS1 = 1.1;
// Luminometer fills rows 1 up to this count in its two extra columns.
constexpr int kLuminometerRows = 4396;

bool Histogram(const StartStepContext& c) {
    return c.State.Store.GraphStyle == core::GraphStyleCounting;
}

// The sensor's name from its line in the sensor list: the text between the backslashes,
// without the part before them.
QString SensorName(const QString& line) {
    const qsizetype from = line.indexOf(QLatin1Char('\\'));
    if (from < 0)
        return line.trimmed();
    const qsizetype to = line.indexOf(QLatin1Char('\\'), from + 1);
    return line.mid(from + 1, to < 0 ? -1 : to - from - 1).trimmed();
}

}  // namespace

void Counter(StartStepContext& c) {
    const int n = c.Number();
    // Instrument 100 sets up the histogram and starts in any graph style; every other number does
    // nothing unless the counting style is chosen.
    if (n == 100) {
        CountingHistogramSetUp(c.State);
        c.Send("S1");
        return;
    }
    if (!Histogram(c))
        return;
    CountingHistogramSetUp(c.State);
    switch (n) {
        case 14:
            c.Send("S");
            break;
        case 18:
            c.Send(c.State.Serial.Probe.ProbeVersion < kRm3FirmwareS1 ? "s" : "S1");
            break;
        case 19:
            c.Query("R");
            break;
        case 98:
            c.Send("S2");
            break;
        case 51:
            // Sends two frames, 150 then 149, with Pause(100) between them.
            c.Send(BuildFrame(kFrame150));
            c.Pause(100);
            c.Send(BuildFrame(kFrame149));
            break;
        default:  // 8, 23, 39
            c.Send("D");
            break;
    }
}

void Keithley(StartStepContext& c) {
    static constexpr FunctionMatch kByChoice[] = {
        {"", u"I/A", 8},   {"", u"I/A", 8}, {"", u"U/V", 7},  {"", u"U/V", 7},  {"", u"R/ohm", 6},
        {"", u"R/ohm", 6}, {"", u"t/s", 4}, {"", u"f/Hz", 4}, {"", u"t/°C", 4},
    };
    const int f = c.Settings.FunctionChoice;
    // A choice outside the nine entries leaves the y name and frame as they were. The Reply fields
    // are not read, because the index selects the entry.
    if (f < 0 || f >= static_cast<int>(std::size(kByChoice)))
        return;
    c.SetYName(QString::fromUtf16(kByChoice[f].YName));
    c.Frame(kByChoice[f].Frame);
}

void Plain(StartStepContext& c) {
    const int n = c.Number();
    // Numbers not listed fall to default and change nothing.
    switch (n) {
        case 10:
        case 38:
            c.Flush();
            if (n == 38)
                c.YDecimals(2);
            break;
        case 13:
        case 105:
        case 85:
            c.YDecimals(3);
            break;
        case 55:
            c.Frame(1);
            c.YDecimals(2);
            break;
        case 56:
            c.Frame(4);
            // Instrument 56 also fixes the x range to -6..60.
            c.State.Graphics.Frame.xmin = -6;
            c.State.Graphics.Frame.xmax = 60;
            break;
        case 108:
            c.Frame(6);
            break;
        case 130:
            c.Frame(20);
            break;
        case 137:
            // The count at the start is asked by the reading source's start command.
            c.Frame(6);
            break;
        case 28:
            c.Frame(8);
            c.YDecimals(3);
            break;
        case 77:
            // Uses whatever y name the context already holds: "B/G" gets 1 decimal and any other
            // name gets 5.
            c.YDecimals(c.YName() == QStringLiteral("B/G") ? 1 : 5);
            break;
        case 135:
            c.SetYName(QStringLiteral("V/mL"));
            c.YDecimals(3);
            break;
        case 136:
            if (c.Settings.FunctionDecimals >= 0)
                c.YDecimals(c.Settings.FunctionDecimals);
            break;
        case 133:
            c.Flush();
            // Choices 1 to 3 show whole numbers; other choices keep the decimals in effect.
            if (c.Settings.FunctionChoice >= 1 && c.Settings.FunctionChoice <= 3)
                c.YDecimals(0);
            break;
        case 124:
            c.Query("FP");
            // Instrument 124 queries "FP", sends "M" and sets the axes to pH against V/mL.
            c.Send("M");
            c.Frame(1);
            c.SetYName(QStringLiteral("pH"));
            c.State.Store.XName = QStringLiteral("V/mL");
            break;
        case 73:
            // Both commands go out only when the setting asks for it; otherwise 73 sends nothing.
            if (c.Settings.SendValueToDmg) {
                c.Send("D");
                c.Send("0.00");
            }
            break;
        default:
            break;
    }
}

void MultimeterByChoice(StartStepContext& c) {
    // Two decimals is the default. The choice and then the reported range may override it, so the
    // range wins.
    c.YDecimals(2);
    struct Pick {
        int Frame;
        int Decimals;
    };
    // Index 0 is never read, because only choices 1 to 7 are used, and -1 keeps the decimals. For
    // example, choice 2 gives frame 9 and 0 decimals.
    static constexpr Pick kPicks[] = {{0, -1}, {6, -1}, {9, 0}, {7, -1},
                                      {8, -1}, {4, -1}, {4, 0}, {4, -1}};
    const int f = c.Settings.FunctionChoice;
    if (f >= 1 && f <= 7) {
        c.Frame(kPicks[f].Frame);
        if (kPicks[f].Decimals >= 0)
            c.YDecimals(kPicks[f].Decimals);
    }
    const double range = c.Settings.ReportedRange;
    // Small ranges need more decimals: 0.000001 gives 7, 0.001 gives 4, and 2 leaves what the
    // choice set. A zero or negative range changes nothing.
    if (range > 0 && range <= 0.0000011)
        c.YDecimals(7);
    else if (range > 0 && range <= 0.0011)
        c.YDecimals(4);
}

void EnergyMeter(StartStepContext& c) {
    struct Pick {
        int Frame;
        int Decimals;
    };
    // 0, 4, 7, 10 and 11 leave the axes.
    static constexpr Pick kPicks[] = {{0, 0}, {7, 1}, {8, 2}, {12, 2}, {0, 0}, {12, 2}, {9, 1},
                                      {0, 0}, {5, 1}, {4, 1}, {0, 0},  {0, 0}, {4, 1},  {4, 1}};
    const int f = c.Settings.FunctionChoice;
    // Entries with frame 0 are skipped, so frame and decimals both come from the same entry or
    // neither is set.
    if (f >= 0 && f < static_cast<int>(std::size(kPicks)) && kPicks[f].Frame > 0) {
        c.Frame(kPicks[f].Frame);
        c.YDecimals(kPicks[f].Decimals);
    }
    // In the menu-started sweep, x becomes t1/°C and frame 6 replaces the choice's frame.
    if (c.State.Run.AcquisitionKind == kEngSweep) {
        c.State.Store.XName = QStringLiteral("t1/°C");
        c.Frame(6);
    }
}

void Spectrophotometer(StartStepContext& c) {
    const int n = c.Number();
    const int f = c.Settings.FunctionChoice;
    const bool scan = c.Settings.ScanState;
    switch (n) {
        case 34:
            c.Frame(c.YName() == QStringLiteral("Abs") ? 8 : 4);
            return;
        case 57:
            // Only choices 0 (frame 8) and 1 (frame 4) set a frame here.
            if (f == 0 || f == 1)
                c.Frame(f == 0 ? 8 : 4);
            return;
        case 59:
            // Choices 0 and 2 get frame 8 and choice 1 gets frame 4; other choices keep the frame.
            if (f >= 0 && f <= 2)
                c.Frame(f == 1 ? 4 : 8);
            return;
        case 91:
            // Without single wavelength, the step leaves everything alone.
            if (!c.Settings.SingleWavelength)
                return;
            if (c.YName() == QStringLiteral("Abs")) {
                c.Frame(8);
                c.YDecimals(3);
            } else {
                c.Frame(4);
                c.YDecimals(1);
            }
            return;
        case 80:
        case 83:
            c.Frame(8);
            c.YDecimals(3);
            WavelengthScanAxes(c);
            c.Flush();
            if (c.State.Run.AcquisitionKind == kSpectrumScan) {
                // ScanStart is sent as exactly three digits. For example, 5 becomes "005" and the
                // command is "?GTO005", while 1234 keeps its last three digits, "234".
                QString first = core::IntegerText(static_cast<long long>(c.Settings.ScanStart));
                first = first.rightJustified(3, QLatin1Char('0')).right(3);
                c.Send(QByteArray("?GTO") + first.toLatin1());
            }
            return;
        case 90:
        case 121:
            c.Frame(8);
            c.YDecimals(3);
            if (scan)
                WavelengthScanAxes(c);
            else
                c.Flush();
            return;
        case 114:
            c.Frame(8);
            c.YDecimals(3);
            // Only in scan state: after the scan axes are set, it reads what is pending, sends
            // "REMOTE " with its trailing space, and then waits 300.
            if (scan) {
                WavelengthScanAxes(c);
                c.Pause(100);
                c.Receive();
                c.Send("REMOTE ");
                c.Pause(300);
            }
            return;
        default:  // 52, 53, 54, 79, 104, 113, 126, 127, 131
            // Choice 0 also gets 3 decimals; choices 2 and 3 get frame 8 with no decimals; other
            // choices get no frame. The scan axes are set in every case.
            if (f == 0) {
                c.Frame(8);
                c.YDecimals(3);
            } else if (f == 1) {
                c.Frame(4);
            } else if (f == 2 || f == 3) {
                c.Frame(8);
            }
            WavelengthScanAxes(c);
            return;
    }
}

void Oscilloscope(StartStepContext& c) {
    auto& styles = c.State.Graphics.Styles;
    // Style slot 1 gets line type 6, marker 6 and colour 0xFF0000, and UpdateShown(1) then applies
    // them.
    styles.LineType[1] = 6;
    styles.MarkerType[1] = 6;
    styles.LineColour[1] = 0xFF0000;
    styles.UpdateShown(1);
}

void SweepAndGenerator(StartStepContext& c) {
    const int n = c.Number();
    const auto kind = c.State.Run.AcquisitionKind;
    // Instrument 40 counts as sweeping only in the sound sweep, and every other number only in the
    // generator sweep. So 40 in the generator sweep is not a sweep.
    const bool sweep = (n == 40 && kind == kSoundSweep) || (n != 40 && kind == kGeneratorSweep);
    // For every number but 81, the only effect is the f/Hz x axis when sweeping and measuring
    // sound.
    if (n != 81) {
        if (sweep && c.Settings.MeasureSound)
            c.State.Store.XName = QStringLiteral("f/Hz");
        return;
    }
    // In the generator scan, 81 gets the f/Hz axis and frame 161; in any other kind it only adds
    // the "mic" heading after y.
    if (kind == kGeneratorScan) {
        c.State.Store.XName = QStringLiteral("f/Hz");
        c.Send(BuildFrame(kFrame161));
    } else {
        c.HeadingAfterY(QStringLiteral("mic"));
    }
}

void Luminometer(StartStepContext& c) {
    // Uses the two columns after y. HeadingAfterY names the first, and the second is added at
    // first + 1. Both are marked not text and filled in rows 1..4396 with the integration time and
    // background.
    const int first = c.YColumn() + 1;
    c.HeadingAfterY(QStringLiteral("intg./s"));
    c.Result.Headings.push_back({first + 1, QStringLiteral("baggr."), 3});
    auto& t = c.State.TableData;
    t.ColumnIsText[first] = 0;
    t.ColumnIsText[first + 1] = 0;
    for (int row = 1; row <= kLuminometerRows; ++row) {
        t.ColumnValues[first][row] = c.Settings.IntegrationTime;
        t.ColumnValues[first + 1][row] = c.Settings.Background;
    }
}

void Multilog(StartStepContext& c) {
    auto& store = c.State.Store;
    c.Result.Headings.push_back({1, QStringLiteral("t/s"), -1});
    store.XName = QStringLiteral("t/s");
    const QStringList& inputs = c.Settings.LoggerInputLines;
    // At most six inputs are used, headed in columns 2 to 7 after t/s in column 1. Graph names
    // 1..6 follow the same order, and the first sensor also names y.
    for (int k = 1; k <= std::min<int>(6, static_cast<int>(inputs.size())); ++k) {
        const QString name = SensorName(inputs[k - 1]);
        c.Result.Headings.push_back({k + 1, name, -1});
        store.GraphNames[k] = name;
        if (k == 1)
            store.YName = name;
    }
}

void Ecolog(StartStepContext& c) {
    static constexpr const char16_t* kNames[] = {u"U/V",  u"U/V",    u"E/lux", u"t/°C",
                                                 u"RF/%", u"P/mbar", u"L/dB"};
    const int f = c.Settings.FunctionChoice;
    if (f >= 0 && f < static_cast<int>(std::size(kNames)))
        c.SetYName(QString::fromUtf16(kNames[f]));
    // In a logger series, the channel list heads columns from 2 on, and its first entry replaces
    // the choice's y name. An empty list keeps the choice's name.
    if (c.State.Run.AcquisitionKind == kLoggerSeries && !c.Settings.LoggerChannels.isEmpty()) {
        const QStringList& channels = c.Settings.LoggerChannels;
        for (int i = 0; i < channels.size(); ++i)
            c.Result.Headings.push_back({i + 2, channels[i], -1});
        c.SetYName(channels.front());
    }
}

void CalculatorLab(StartStepContext& c) {
    const int n = c.Number();
    const auto kind = c.State.Run.AcquisitionKind;
    const bool continuous = c.State.Run.Continuous;
    // Instrument 102 sends commands directly: the channel setup (5) when a channel is set, and the
    // interval command (4) in a continuous run that is not a lab scan.
    if (n == 102) {
        if (c.Settings.LabProChannelSet) {
            const QByteArray text =
                "401,1," + instruments::LabNumberText(c.Settings.LabProChannel).toLatin1() + ",0,0";
            instruments::SendLabCommand(c.State, c.Port(), 5, text, true);
        }
        if (kind != kLabScan && kind != kLabFastScan && continuous) {
            const QByteArray text =
                "3," + instruments::LabNumberText(c.State.Run.Interval, 2).toLatin1() + ",-1,0";
            instruments::SendLabCommand(c.State, c.Port(), 4, text, true);
        }
        return;
    }
    // Other numbers load the sampling list and request data in a continuous run, except 103 during
    // a lab scan.
    if (continuous && (n != 103 || kind != kLabScan)) {
        const auto list = LabSamplingList(c.State.Run.Interval);
        instruments::SendLabList(c.State, c.Port(), instruments::LabCommandListName, true, list);
        instruments::RequestLabData(c.State, c.Port());
    }
    // Table measurement state 1 gives three decimals, plus frame 8 for 94; 103 is left out.
    if (n != 103 && c.Settings.TableMeasurementState == 1) {
        c.YDecimals(3);
        if (n == 94)
            c.Frame(8);
    }
}

std::array<double, 10> LabSamplingList(double interval) {
    // For example, interval 0.5 gives the list 3, 0.5, -1, 0 followed by six zeros.
    return {3, interval, -1, 0, 0, 0, 0, 0, 0, 0};
}

}  // namespace start

}  // namespace velora::acquisition
