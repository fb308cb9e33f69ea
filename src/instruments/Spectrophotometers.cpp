// Spectrophotometers: absorbance, transmission or concentration, with each model's prefix, mode
// letters and overload words.

#include <cmath>
#include <string_view>

#include "acquisition/ReplyNormalising.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/ModelText.h"
#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/StartStepRows.h"
#include "instruments/TerminalPlans.h"

namespace velora::instruments::decoders {

using namespace acquisition;

void Ultrospec3000(int, const DecodeInput& in, Decoded& out) {
    // A leading "E00" is removed; any other reply is used as it stands.
    out.Text = in.Reply.startsWith("E00") ? DeleteLeading(in.Reply, 3) : in.Reply.toByteArray();
}

void UltrospecII(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // Text up to and including each of the first two '=' is dropped; with no '=' the index is -1
    // and nothing is removed.
    for (int k = 0; k < 2; ++k) {
        const qsizetype eq = t.indexOf('=');
        t.remove(0, eq + 1);
    }
    // Everything from the first 'S' on is cut off.
    if (const qsizetype s = t.indexOf('S'); s >= 0)
        t.truncate(s);
    out.Text = FieldText(t);
}

void Lambda2(int, const DecodeInput& in, Decoded& out) {
    // The literal is split so that the hex escape \x7f does not take in the following zeros; a
    // reply must begin with that character and "0000".
    if (!in.Reply.startsWith("\x7f"
                             "0000")) {
        out.Text = ErrorWord;
        return;
    }
    // The first 8 characters are dropped only when the reply is longer than that.
    QByteArray t = in.Reply.size() > 8 ? DeleteLeading(in.Reply, 8) : in.Reply.toByteArray();
    // The value ends where CR, LF and the 0x7f character follow it.
    if (const qsizetype end = t.indexOf("\r\n\x7f"); end >= 0)
        t.truncate(end);
    out.Text = t;
}

void Spectro53(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    if (const qsizetype nm = t.indexOf("NM"); nm >= 0)
        t.remove(0, nm + 2);
    qsizetype cut = t.size();
    // The text is cut at the earliest of the letters A, T and C, wherever each one stands.
    for (const char mode : {'A', 'T', 'C'}) {
        if (const qsizetype at = t.indexOf(mode); at >= 0)
            cut = std::min(cut, at);
    }
    t.truncate(cut);
    out.Text = FieldText(t);
}

void DeleteSnd(int, const DecodeInput& in, Decoded& out) {
    out.Text = DeleteFirst(in.Reply, "SND");
}

void CutAtTab(int, const DecodeInput& in, Decoded& out) {
    const qsizetype tab = in.Reply.indexOf('\t');
    // Without a tab the whole reply is kept.
    out.Text = (tab < 0 ? in.Reply : in.Reply.first(tab)).toByteArray();
}

void Sample(int, const DecodeInput& in, Decoded& out) {
    // An over-range message anywhere in the reply gives the error word.
    if (in.Reply.contains("Data over-range")) {
        out.Text = ErrorWord;
        return;
    }
    QByteArray t = DeleteFirst(in.Reply, "SAMPLE");
    qsizetype unit = -1;
    // The earliest of "A", "C" and "%T" marks the unit.
    for (const char* u : {"A", "C", "%T"}) {
        const qsizetype at = t.indexOf(u);
        if (at >= 0 && (unit < 0 || at < unit))
            unit = at;
    }
    // The unit stands one blank after the number.
    if (unit >= 0)
        t.truncate(std::max<qsizetype>(unit - 1, 0));
    out.Text = FieldText(t);
}

void Intensity(int, const DecodeInput& in, Decoded& out) {
    // Only a reply of exactly 5 characters is read as a count.
    const std::optional<double> n =
        in.Reply.size() == 5 ? ReadStrictNumber(in.Reply) : std::nullopt;
    const std::optional<double> ref = in.Menus.ReferenceIntensity;
    // A missing or non-positive reference intensity would make the ratio meaningless, so it gives
    // the error word.
    if (!n || !ref || *ref <= 0.0) {
        out.Text = ErrorWord;
        return;
    }
    // A dark reading of 0 would give an infinite absorbance.
    const double count = *n <= 0.0 ? 1.0 : *n;
    // Mode 1 is percent transmission, the others absorbance: a count of 100 with reference 1000
    // gives 10.000 in mode 1 and 1.000 otherwise.
    const double v = in.Menus.Mode == 1 ? count / *ref * 100.0 : -std::log10(count / *ref);
    out.Text = Fixed(v, 3);
}

void Cecil(int, const DecodeInput& in, Decoded& out) {
    static constexpr std::pair<const char*, const char*> kOverloads[] = {
        {"A++OVER", "3.000"}, {"A-UNDER", "-0.300"}, {"T++O/R", "2.000"}, {"T--O/R", "0.000"}};
    QByteArray t = in.Reply.toByteArray();
    for (const auto& [word, limit] : kOverloads) {
        // A reply that is exactly STX, '`', an overload word and ETX becomes that word's limit
        // number.
        if (t == QByteArray("\x02`") + word + '\x03')
            t = limit;
    }
    // Absorbance or transmission, as the instrument's mode shows it.
    static constexpr std::string_view kModes[] = {"A", "T", ""};
    out.Text = OrError(NumberAndUnit(t, kModes));
}

void Genesys(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // The cut at CR applies only when the CR stands after index 1.
    if (const qsizetype cr = t.indexOf('\r'); cr > 1)
        t.truncate(cr);
    const int mode = in.Menus.Mode;
    // The two error messages become the limit values of the current mode, so the division below
    // still applies to them.
    if (t.contains("Error <-0.3A"))
        t = mode == 1 ? "0.00" : "-300.0";
    else if (t.contains("Error >4.00A"))
        t = mode == 1 ? "20000.0" : "4000.0";
    const std::optional<double> v = ReadField(t);
    if (!v) {
        out.Text = ErrorWord;
        return;
    }
    // Mode 0 divides by 1000 and mode 1 by 10000, and other modes keep the value as read: "4000.0"
    // in mode 0 gives 4.000.
    const double divisor = mode == 0 ? 1000.0 : mode == 1 ? 10000.0 : 1.0;
    out.Text = Fixed(*v / divisor, 3);
}

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

namespace {

constexpr std::uint16_t kSpectrumScan = 52;
constexpr double kScanAxisStep = 100.0;
constexpr int kUvSpectrophotometer = 131;  // its baseline scan gets its own y axis

// A wavelength as the status bar shows it, with the program's decimal character.
QString WavelengthText(const core::AppState& state, double nm) {
    // The exact number text always has '.' as its decimal point, which is replaced by the
    // configured separator.
    QString text = expr::ExactNumberText(nm);
    text.replace(QLatin1Char('.'), state.Config.DecimalSeparator);
    return text;
}

// The first axis of a wavelength scan (only in the scan state).
void WavelengthScanAxes(StartStepContext& c) {
    const acquisition::StartStepSettings& s = c.Settings;
    if (!s.ScanState)
        return;
    auto& f = c.State.Graphics.Frame;
    f.xmin = static_cast<double>(s.ScanLow / 100) * kScanAxisStep;
    f.xmax = s.ScanHigh;
    // The origin stands one axis step above xmin, and the axis unit is that step.
    f.xorigin = f.xmin + kScanAxisStep;
    f.xunit = kScanAxisStep;
    // The last wavelength is the start plus MaxPoints-1 steps: start 400, step 2 and 100 points
    // give 598.
    const double last = s.ScanStart + static_cast<double>(c.State.Store.MaxPoints - 1) * s.ScanStep;
    QString status = QStringLiteral("bølgelængdescan: [") + WavelengthText(c.State, s.ScanStart) +
                     QLatin1Char(';') + WavelengthText(c.State, last) + QLatin1Char(']');
    if (s.ScanBaseline)
        status += QStringLiteral(", måler basislinie.");
    c.State.Status().ShowMessage(status);
    c.State.Store.XName = QStringLiteral("wave/nm");
    // Only instrument 131 measuring a baseline gets fixed y axes; other scans keep theirs.
    if (c.Number() == kUvSpectrophotometer && s.ScanBaseline) {
        f.ymin = -5000;
        f.ymax = 50000;
        f.yorigin = 0;
        f.yunit = 5000;
    }
}

}  // namespace

void Spectrophotometer(StartStepContext& c) {
    const int n = c.Number();
    const int f = c.Settings.FunctionChoice;
    const bool scan = c.Settings.ScanState;
    // Each instrument number picks the frame and y decimals, and some also set the scan axes or
    // send commands; numbers not listed take the default branch.
    switch (n) {
        case 34:
            c.Frame(c.YName() == QStringLiteral("Abs") ? 8 : 4);
            return;
        case 57:
            // For 57, function choices other than 0 and 1 leave the frame as it was; for 59 the
            // same holds outside 0 to 2.
            if (f == 0 || f == 1)
                c.Frame(f == 0 ? 8 : 4);
            return;
        case 59:
            if (f >= 0 && f <= 2)
                c.Frame(f == 1 ? 4 : 8);
            return;
        case 91:
            // Instrument 91 changes nothing unless it measures at a single wavelength.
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
            // The flush comes after the axes and before the spectrum scan command, so the command
            // is not flushed away.
            c.Flush();
            if (c.State.Run.AcquisitionKind == kSpectrumScan) {
                QString first = core::IntegerText(static_cast<long long>(c.Settings.ScanStart));
                // The start's text is padded with zeros to at least three characters, and only its
                // last three are sent.
                first = first.rightJustified(3, QLatin1Char('0')).right(3);
                c.Send(QByteArray("?GTO") + first.toLatin1());
            }
            return;
        case 90:
        case 121:
            c.Frame(8);
            c.YDecimals(3);
            // 90 and 121 flush only when not scanning; a scan sets the axes instead.
            if (scan)
                WavelengthScanAxes(c);
            else
                c.Flush();
            return;
        case 114:
            c.Frame(8);
            c.YDecimals(3);
            if (scan) {
                // After the axes, 114 waits 100 ms, receives to take in any pending reply, sends
                // "REMOTE " and waits 300 ms more.
                WavelengthScanAxes(c);
                c.Pause(100);
                c.Receive();
                c.Send("REMOTE ");
                c.Pause(300);
            }
            return;
        default:  // 52, 53, 54, 79, 104, 113, 126, 127, 131
            // Function choices outside 0 to 3 leave the frame and decimals as they were; the scan
            // axes are still set when in the scan state.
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

}  // namespace velora::instruments::start

namespace velora::instruments::send {

void UvMiniBlocks(const TerminalSendInput& in, TerminalPlan& plan) {
    // The query command is sent first, then the block step.
    plan.Steps = {SendStep(in.Context.QueryCommand), JustStep(TerminalStepKind::UvMiniBlocks)};
}

// The UV photometer takes "P", "Q", or G/T/S followed by an integer; anything else sends
// nothing.
void UvCommand(const TerminalSendInput& in, TerminalPlan& plan) {
    const QString& text = in.Text;
    if (text == QLatin1String("P") || text == QLatin1String("Q")) {
        plan.Steps = {SendStep(text.toLatin1())};
        return;
    }
    // Empty text, or a first character other than G, T or S, leaves the plan without steps.
    if (text.isEmpty() || !QStringView(u"GTS").contains(text[0]))
        return;
    // The rest must parse as an integer, and it is sent again after its letter as IntegerText
    // writes it; if parsing fails, nothing is sent.
    const auto value = core::ParseInteger(QStringView(text).mid(1));
    if (value)
        plan.Steps = {SendStep(text.left(1).toLatin1() + core::IntegerText(*value).toLatin1())};
}

}  // namespace velora::instruments::send
