#include "acquisition/StartStepShared.h"

#include "acquisition/DecoderTable.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/Codes.h"
#include "expr/ModelText.h"
#include "graph/RunAxes.h"
#include "graph/Scaling.h"

namespace velora::acquisition {

namespace {

constexpr int kBoschSae200 = 36;  // sends its unit without the four leading characters
constexpr int kHistogramBins = 20;
constexpr double kScanAxisStep = 100.0;
constexpr int kUvSpectrophotometer = 131;

bool Usable(const core::AppState& state, const QByteArray& reply) {
    return !state.Shell.SimulationOn && !reply.isEmpty() && reply != SimulationReply;
}

std::optional<QByteArray> Kept(const core::AppState& state, QByteArray reply) {
    if (!Usable(state, reply))
        return std::nullopt;
    return reply;
}

// A wavelength as the status bar shows it, with the program's decimal character.
QString WavelengthText(const core::AppState& state, double nm) {
    QString text = expr::ExactNumberText(nm);
    text.replace(QLatin1Char('.'), state.Config.DecimalSeparator);
    return text;
}

}  // namespace

int StartStepContext::Number() const {
    return State.Shell.ApparatusNumber;
}
int StartStepContext::Port() const {
    return State.Serial.CurrentPort;
}
int StartStepContext::YColumn() const {
    return (State.TableData.DateTimeColumns ? 2 : 0) + 2;
}
void StartStepContext::Frame(int preset) {
    State.Graphics.Frame = graph::PresetFrame(preset);
}
void StartStepContext::YDecimals(int decimals) {
    Result.YDecimals = decimals;
}
void StartStepContext::HeadingAfterY(const QString& text, int decimals) {
    Result.Headings.push_back({YColumn() + 1, text, decimals});
}
void StartStepContext::SetYName(const QString& name) {
    State.Store.YName = name;
}
const QString& StartStepContext::YName() const {
    return State.Store.YName;
}

void StartStepContext::Flush() {
    SerialPort(State).FlushInput(Port(), static_cast<std::uint16_t>(Number()));
}
void StartStepContext::Send(QByteArrayView text) {
    SerialPort(State).SendCommand(Port(), text);
}
void StartStepContext::Pause(int ms) {
    if (!State.Shell.SimulationOn)
        SerialPort(State).PauseMs(Port(), ms);
}
std::optional<QByteArray> StartStepContext::Query(QByteArrayView text) {
    return Kept(State, QueryReply(State, text));
}
std::optional<QByteArray> StartStepContext::QueryWithQueryCommand() {
    return Query(State.Serial.Apparatus.queryCommand);
}
std::optional<QByteArray> StartStepContext::Receive() {
    QByteArray reply = SerialPort(State).ReceiveReply(Port());
    State.Serial.LastReply = reply;
    return Kept(State, reply);
}

std::optional<Decoded> StartStepContext::Decode(const std::optional<QByteArray>& reply) {
    if (!reply)
        return std::nullopt;
    Menus.SensorChosen = State.Run.SensorChosen;
    Menus.SensorYText = State.Store.YName;
    ParsedReading parsed = ParseReading(Number(), {*reply, Menus, false});
    if (parsed.Failed)
        return std::nullopt;
    if (parsed.Decoding.YName)
        State.Store.YName = *parsed.Decoding.YName;
    return std::move(parsed.Decoding);
}

void CountingHistogramSetUp(core::AppState& state) {
    auto& store = state.Store;
    if (store.GraphStyle != core::GraphStyleCounting)
        return;
    state.Graphics.AxisType = core::AxisRoomBelow;
    state.Shell.InstrumentItems.NewTimeHidden = true;
    state.Run.TimeOrigin = 0.0;
    store.OperationFailed = 0;
    store.RangeLast = kHistogramBins;
    for (int i = 1; i <= kHistogramBins; ++i)
        store.XData[i] = i - 1;
}

bool FunctionReplyCheck(StartStepContext& c, QByteArrayView piece,
                        std::span<const FunctionMatch> list) {
    bool matched = false;
    for (const FunctionMatch& m : list) {
        if (piece == QByteArrayView(m.Reply)) {
            c.SetYName(QString::fromUtf16(m.YName));
            c.Frame(m.Frame);
            matched = true;
        }
    }
    return matched;
}

void LetterUnit(StartStepContext& c, QByteArrayView reply) {
    if (reply.isEmpty())
        return;
    static constexpr FunctionMatch kLetters[] = {
        {"V", u"U /V", 7}, {"A", u"I /A", 8}, {"O", u"R /ohm", 6},
        {"C", u"T /C", 4}, {"H", u"pH", 1},
    };
    FunctionReplyCheck(c, reply.first(1), kLetters);
}

void FrameByY(StartStepContext& c, std::span<const FunctionMatch> list) {
    for (const FunctionMatch& m : list) {
        if (c.YName() == QString::fromUtf16(m.YName))
            c.Frame(m.Frame);
    }
}

bool BalanceUnit(StartStepContext& c) {
    const std::optional<QByteArray> reply = c.QueryWithQueryCommand();
    if (!reply)
        return false;
    QByteArray t = *reply;
    if (c.Number() != kBoschSae200 && t.size() > 4)
        t.remove(0, 4);
    bool counting = false;
    int decimals = 0;
    const auto numberPart = [](char ch) {
        return ch == ' ' || ch == '-' || ch == '.' || (ch >= '0' && ch <= '9');
    };
    while (t.size() >= 2 && numberPart(t.front())) {
        const char ch = t.front();
        t.remove(0, 1);
        if (ch == '.')
            counting = true;
        else if (counting && ch != ' ')
            ++decimals;
    }
    for (qsizetype i = t.indexOf(' '); i >= 0 && t.size() > 2; i = t.indexOf(' '))
        t.remove(i, 1);
    t = t.trimmed();
    // What is left must be a unit: a reply of blanks or digits only names nothing.
    if (t.isEmpty() || numberPart(t.front()))
        return false;
    c.SetYName(QStringLiteral("m/") + QString::fromLatin1(t));
    c.YDecimals(decimals == 0 ? 1 : decimals);
    return true;
}

void WavelengthScanAxes(StartStepContext& c) {
    const StartStepSettings& s = c.Settings;
    if (!s.ScanState)
        return;
    auto& f = c.State.Graphics.Frame;
    f.xmin = static_cast<double>(s.ScanLow / 100) * kScanAxisStep;
    f.xmax = s.ScanHigh;
    f.xorigin = f.xmin + kScanAxisStep;
    f.xunit = kScanAxisStep;
    const double last = s.ScanStart + static_cast<double>(c.State.Store.MaxPoints - 1) * s.ScanStep;
    QString status = QStringLiteral("bølgelængdescan: [") + WavelengthText(c.State, s.ScanStart) +
                     QLatin1Char(';') + WavelengthText(c.State, last) + QLatin1Char(']');
    if (s.ScanBaseline)
        status += QStringLiteral(", måler basislinie.");
    c.State.Status().ShowMessage(status);
    c.State.Store.XName = QStringLiteral("wave/nm");
    if (c.Number() == kUvSpectrophotometer && s.ScanBaseline) {
        f.ymin = -5000;
        f.ymax = 50000;
        f.yorigin = 0;
        f.yunit = 5000;
    }
}

}  // namespace velora::acquisition
