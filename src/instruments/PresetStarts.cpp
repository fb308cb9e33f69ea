// Start steps of instruments with no family of their own: names, decimals and presets
// without an exchange, the letter-unit meters, the oscilloscopes and the Multilog.

#include "core/AppState.h"
#include "graph/RunAxes.h"
#include "instruments/StartStepRows.h"
#include "instruments/TerminalPlans.h"

namespace velora::instruments::start {

namespace {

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

void LetterQuery(StartStepContext& c) {
    // Instrument 2 asks with "u" and the others with "F". Without a reply nothing is set.
    if (const auto reply = c.Query(c.Number() == 2 ? "u" : "F"))
        LetterUnit(c, *reply);
}

void Plain(StartStepContext& c) {
    const int n = c.Number();
    // Settings that need no exchange, chosen by instrument number. Numbers not listed change
    // nothing.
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
            c.YDecimals(c.YName() == QStringLiteral("B/G") ? 1 : 5);
            break;
        case 135:
            c.SetYName(QStringLiteral("V/mL"));
            c.YDecimals(3);
            break;
        case 136:
            // A negative FunctionDecimals leaves the decimals as they are.
            if (c.Settings.FunctionDecimals >= 0)
                c.YDecimals(c.Settings.FunctionDecimals);
            break;
        case 133:
            c.Flush();
            // Choices 1..3 show whole numbers, and any other choice keeps the default decimals.
            if (c.Settings.FunctionChoice >= 1 && c.Settings.FunctionChoice <= 3)
                c.YDecimals(0);
            break;
        case 124:
            // The reply to "FP" is not used. After "M" the axes become pH against V/mL.
            c.Query("FP");
            c.Send("M");
            c.Frame(1);
            c.SetYName(QStringLiteral("pH"));
            c.State.Store.XName = QStringLiteral("V/mL");
            break;
        case 73:
            // Both sends happen only when SendValueToDmg is set.
            if (c.Settings.SendValueToDmg) {
                c.Send("D");
                c.Send("0.00");
            }
            break;
        default:
            break;
    }
}

void Oscilloscope(StartStepContext& c) {
    auto& styles = c.State.Graphics.Styles;
    // Series 1 gets line and marker type 6 in red. UpdateShown then applies the new style.
    styles.LineType[1] = 6;
    styles.MarkerType[1] = 6;
    styles.LineColour[1] = 0xFF0000;
    styles.UpdateShown(1);
}

void Multilog(StartStepContext& c) {
    auto& store = c.State.Store;
    // Column 1 holds time, and the sensors fill columns 2..7.
    c.Result.Headings.push_back({1, QStringLiteral("t/s"), -1});
    store.XName = QStringLiteral("t/s");
    const QStringList& inputs = c.Settings.LoggerInputLines;
    // At most six input lines are used. Sensor k's name goes to heading k + 1 and to
    // GraphNames[k], and the first sensor also names the Y axis.
    for (int k = 1; k <= std::min<int>(6, static_cast<int>(inputs.size())); ++k) {
        const QString name = SensorName(inputs[k - 1]);
        c.Result.Headings.push_back({k + 1, name, -1});
        store.GraphNames[k] = name;
        if (k == 1)
            store.YName = name;
    }
}

}  // namespace velora::instruments::start

namespace velora::instruments::send {

void MultilogRequest(const TerminalSendInput&, TerminalPlan& plan) {
    // The same four bytes are sent every time, whatever the input.
    plan.Steps = {SendStep(acquisition::ByteList({0xEB, 0x92, 0x5F, 0x01}))};
}

}  // namespace velora::instruments::send
