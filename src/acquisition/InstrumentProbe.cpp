/*
 * Serves the command line's probe and catalogue reports. ConnectInstrument optionally opens a
 * port, records the instrument number, applies its reading defaults and, when the port did not
 * fail, runs the probe into an in-memory memo sink. ReportProbe formats the result from the state
 * fields the probe leaves: the last reply and the line settings. CatalogueListing walks every
 * number up to the highest and skips those without a name.
 */
#include "acquisition/InstrumentProbe.h"

#include <optional>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ProbeApparatus.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/Sinks.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// Collects the probe's memo lines for stderr.
class StderrMemo final : public core::IMemoSink {
  public:
    void Append(const QString& line) override { m_lines.append(line); }
    // Clear does nothing, so every line the probe appends is kept for the report.
    void Clear() override {}
    QStringList Lines() const override { return m_lines; }

  private:
    QStringList m_lines;
};

std::string Number(long long v) {
    return core::IntegerText(v).toStdString();
}

// Bytes outside 32..126 as \xHH.
std::string Visible(const QByteArray& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        // Only printable ASCII passes as it is; a carriage return, for example, becomes "\x0D".
        if (b >= 32 && b <= 126) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

std::string LineText(const core::LineSettings& line) {
    static constexpr char kParity[] = {'N', 'O', 'E', 'M', 'S'};
    // A parity index outside 0..4 shows as N, and any stop-bit value other than 2 shows as 1. For
    // example, 9600 baud, parity 2, 8 bits and 1 stop bit give "9600 E81".
    const char parity = line.Parity < sizeof kParity ? kParity[line.Parity] : 'N';
    return Number(line.BaudRate) + ' ' + parity + Number(line.DataBits) +
           (line.StopBits == 2 ? '2' : '1');
}

// " 7: Andre apparater" -> "Andre apparater".
std::string WithoutNumber(std::string_view entry) {
    const std::size_t colon = entry.find(": ");
    // Text without ": " is kept whole.
    return std::string(colon == std::string_view::npos ? entry : entry.substr(colon + 2));
}

}  // namespace

std::optional<PortChoice> ParsePort(const QString& text) {
    // Only exactly four characters count as a COM name: "com3" gives index 2, while "COM0" and
    // numbers above ComPortCount give nullopt. "COM10" is five characters, so it falls through as
    // a path.
    if (text.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive) && text.size() == 4) {
        const int n = text[3].digitValue();
        if (n >= 1 && n <= core::ComPortCount)
            return PortChoice{n - 1, QString()};
        return std::nullopt;
    }
    if (text.isEmpty())
        return std::nullopt;
    // Any other non-empty text is a device path and takes the first port's index.
    return PortChoice{0, text};
}

std::string ConnectInstrument(core::AppState& state, const std::optional<PortChoice>& port,
                              int number, std::string& memoLines) {
    std::string problem;
    if (port) {
        // The path is written into config slot Index + 1 before the port is opened.
        if (!port->Path.isEmpty())
            state.Config.ComPortPath[port->Index + 1] = port->Path;
        SerialPort serial(state);
        serial.OpenComPort(port->Index);
        if (state.Store.OperationFailed) {
            problem = "COM" + Number(port->Index + 1) + " (" +
                      serial.DevicePath(port->Index).toStdString() +
                      ") cannot be used: " + state.Serial.LastReply.toStdString();
            // The open's reason now sits in problem, so it is cleared here to keep it off the
            // report's reply line.
            state.Serial.LastReply.clear();
        }
    }
    const QString names = QString::fromStdString(instruments::NamesOf(number));
    state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
    // The reading defaults get " 1: " and the first of the names, when several are separated by "
    // / ".
    ApplyReadingDefaults(state, number,
                         QStringLiteral(" 1: ") + names.section(QStringLiteral(" / "), 0, 0));
    StderrMemo memo;
    // The probe is skipped when the port could not be used.
    if (problem.empty())
        ProbeApparatus(state, number, memo);
    for (const QString& line : memo.Lines())
        memoLines += line.toStdString() + "\n";
    // Connection is judged only by InstrumentConnected being nonzero after the probe.
    if (problem.empty() && state.Shell.InstrumentConnected == 0)
        problem = "the instrument did not answer as " + names.toStdString();
    return problem;
}

expr::VerbOutput ReportProbe(core::AppState& state, const std::optional<PortChoice>& port,
                             int number) {
    expr::VerbOutput out;
    const int n = number;
    std::string memoLines;
    const std::string problem = ConnectInstrument(state, port, n, memoLines);
    const bool connected = problem.empty();
    out.Out = "apparatus: " + Number(n) + "\nname: " + instruments::NamesOf(n) +
              "\nconnected: " + (connected ? "yes" : "no") +
              "\nreply: " + Visible(state.Serial.LastReply) +
              "\nline: " + LineText(state.Serial.Line) + "\n";
    out.Err = memoLines;
    // A port that cannot be used says why; a probe that failed said it in its lines.
    if (problem.rfind("COM", 0) == 0)
        out.Err += "velora-cli probe: " + problem + "\n";
    out.ExitCode = connected ? 0 : 1;
    return out;
}

std::string CatalogueListing() {
    std::string out;
    for (int n = 1; n <= apparatus::Highest; ++n) {
        const instruments::ListRow& row = instruments::Instrument(n).List;
        if (row.Names[0].empty())
            continue;
        std::string suppliers;
        // Supplier bits start at 2, and bit b names entry b - 1, so bit 3 names
        // SupplierFilterNames[2]. Bits 0 and 1 are never listed.
        for (int bit = 2; bit <= instruments::SupplierFilterCount; ++bit) {
            if ((row.Suppliers & (1u << bit)) == 0)
                continue;
            if (!suppliers.empty())
                suppliers += ", ";
            suppliers +=
                WithoutNumber(instruments::SupplierFilterNames[static_cast<std::size_t>(bit - 1)]);
        }
        const std::string subject =
            row.Subject >= 2 && row.Subject <= instruments::SubjectFilterCount
                ? WithoutNumber(
                      instruments::SubjectFilterNames[static_cast<std::size_t>(row.Subject - 1)])
                : std::string();
        out +=
            Number(n) + '\t' + instruments::NamesOf(n) + '\t' + subject + '\t' + suppliers + '\n';
    }
    return out;
}

}  // namespace velora::acquisition
