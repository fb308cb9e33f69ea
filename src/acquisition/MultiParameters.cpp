#include "acquisition/MultiParameters.h"

#include <algorithm>
#include <cmath>

#include "acquisition/FunctionChoice.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/SlotReadingSource.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MultiCycle.h"
#include "core/RunTexts.h"
#include "expr/ModelText.h"
#include "graph/LabelFormat.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

constexpr double kTickSeconds = 0.05;
constexpr double kSeveralLowest = 0.1;

// The ports as the run will read them: the kind decides which.
core::MultiPorts PortsOf(const core::AppState& state, bool several) {
    return core::ChosenMultiPorts(
        state, several ? core::AcquireSeveralInstruments : core::AcquireTwoInstruments);
}

int PortAt(const core::MultiPorts& ports, int i) {
    return ports.Ports[static_cast<std::size_t>(i)];
}

// The heading of an instrument's column: its function's y name, else its reading default's.
QString HeadingOf(const core::ApparatusSettings& slot, int entry) {
    if (const FunctionEntry* e = instruments::FunctionEntryOf(slot.apparatus, entry); e && e->YName)
        return QString::fromUtf16(e->YName);
    if (const instruments::ReadingRow* row = ReadingDefaultsOf(slot.apparatus);
        row && !row->YName.empty())
        return QString::fromUtf8(row->YName.data(), static_cast<qsizetype>(row->YName.size()));
    return slot.displayName;
}

// The heading of instrument i's second value: a temperature, marked with the instrument's
// letter (two instruments) or number (several) when more than one has one.
QString SecondValueHeading(int i, int seconds, bool several) {
    if (seconds < 2)
        return QStringLiteral("t/°C");
    const QString mark = several ? core::IntegerText(i + 1) : QString(QChar(u'A' + i));
    return QStringLiteral("t") + mark + QStringLiteral("/°C");
}

void SetHeading(core::AppState& state, int column, const QString& text) {
    auto& t = state.TableData;
    if (column < 1 || column >= core::TableGridColumnLimit)
        return;
    t.Cells[column][1] = text;
    t.ColumnIsText[column] = 0;
    t.ColCount = std::max(t.ColCount, column + 1);
}

}  // namespace

int MultiCountLimit(bool several) {
    return several ? 1024 : 1000;
}

QString MultiMaxLabel(bool several) {
    return QStringLiteral("Max antal målinger: [1..") +
           core::IntegerText(MultiCountLimit(several)) + QStringLiteral("]");
}

double MultiMinInterval(const core::AppState& state, bool several, const MultiParameterForm& form) {
    const core::MultiPorts ports = PortsOf(state, several);
    double minimum = several ? kSeveralLowest : kTickSeconds;
    for (int i = 0; i < ports.Count; ++i) {
        const int port = PortAt(ports, i);
        const core::ApparatusSettings& slot = state.Serial.ApparatusSlots[port];
        const double m = MinIntervalAfterChoice(
            slot.apparatus, form.Functions[static_cast<std::size_t>(port)], slot.minInterval);
        minimum = std::max(minimum, m);
    }
    return minimum;
}

QString MultiMinTimeText(const core::AppState& state, bool several,
                         const MultiParameterForm& form) {
    const double m = MultiMinInterval(state, several, form);
    // As many decimals as the minimum has (up to two): a minimum shown rounded down, such as
    // 0,2 for 0,25, would be refused when typed.
    const int decimals = m == std::floor(m) ? 0 : (m * 10.0 == std::floor(m * 10.0) ? 1 : 2);
    return QStringLiteral("mindste tid ") +
           graph::FixedText(m, decimals, state.Config.DecimalSeparator);
}

MultiParameterForm LoadMultiParameterForm(const core::AppState& state, bool several) {
    MultiParameterForm f;
    const QChar decimal = state.Config.DecimalSeparator;
    // The time starts at a value OK takes: never below the smallest time the dialog shows.
    const double interval =
        std::max(several ? 1.0 : state.Run.Interval, MultiMinInterval(state, several, f));
    f.Time = graph::FixedText(interval, interval < 1.0 ? 2 : 1, decimal);
    f.MaxCount = core::IntegerText(
        std::clamp<std::int32_t>(state.Store.MaxPoints, 1, MultiCountLimit(several)));
    f.DateTime = state.TableData.DateTimeColumns;
    return f;
}

MultiCheck ApplyMultiParameters(core::AppState& state, bool several, const MultiParameterForm& form,
                                SlotReadingSource& slots, StartStepSettings& settings,
                                bool xyGraph) {
    auto& run = state.Run;
    auto& store = state.Store;
    const double minimum = MultiMinInterval(state, several, form);
    const std::optional<double> interval = expr::ReadNumber(form.Time);
    if (!interval || !core::UsableInterval(*interval) || *interval < minimum)
        return {MultiField::Time, MultiMinTimeText(state, several, form)};
    // A count outside the range could never meet the run's stop rule sensibly.
    const std::optional<long long> count = core::ParseInteger(form.MaxCount.trimmed());
    if (!count || *count < 1 || *count > MultiCountLimit(several))
        return {MultiField::MaxCount, {}};

    const core::MultiPorts ports = PortsOf(state, several);
    const int offset = form.DateTime ? 2 : 0;
    state.Table().ClearTable();
    state.TableData.KeepAfterRun = true;
    state.TableData.DateTimeColumns = form.DateTime;
    if (form.DateTime) {
        SetHeading(state, 1, QStringLiteral("Dato"));
        SetHeading(state, 2, QStringLiteral("kl"));
    }
    SetHeading(state, offset + 1, QStringLiteral("t/s"));
    const QString yName = store.YName;
    const int port0 = state.Serial.CurrentPort;
    const std::uint16_t number0 = state.Shell.ApparatusNumber;
    QStringList headings;
    for (int i = 0; i < ports.Count; ++i) {
        const int port = PortAt(ports, i);
        core::ApparatusSettings& slot = state.Serial.ApparatusSlots[port];
        const int entry = form.Functions[static_cast<std::size_t>(port)];
        // Each instrument is switched on its own port with its own settings.
        state.Serial.CurrentPort = port;
        state.Shell.ApparatusNumber = slot.apparatus;
        const core::ApparatusSettings active = state.Serial.Apparatus;
        state.Serial.Apparatus = slot;
        ApplyFunctionChoice(state, slot, slot.apparatus, entry, settings, slots.Menus(port),
                            settings.Wavelength);
        state.Serial.Apparatus = active;
        headings << HeadingOf(slot, entry);
        SetHeading(state, offset + 2 + i, headings.back());
    }
    state.Serial.CurrentPort = port0;
    state.Shell.ApparatusNumber = number0;
    store.YName = yName;
    // A meter that gives a second value (a pH meter's temperature) has it in a column after the
    // instruments' own.
    run.SecondValueMask = 0;
    int seconds = 0;
    for (int i = 0; i < ports.Count; ++i) {
        const int number = state.Serial.ApparatusSlots[PortAt(ports, i)].apparatus;
        if (!instruments::Instrument(number).Reply.SecondValue)
            continue;
        run.SecondValueMask = static_cast<std::uint8_t>(run.SecondValueMask | (1u << i));
        ++seconds;
    }
    for (int i = 0, column = offset + 2 + ports.Count; i < ports.Count; ++i) {
        if ((run.SecondValueMask & (1u << i)) != 0)
            SetHeading(state, column++, SecondValueHeading(i, seconds, several));
    }
    // The table holds the run's columns and no empty ones, so the saved rows have no padding.
    state.TableData.ColCount = offset + 2 + ports.Count + seconds;

    run.AcquisitionKind = several ? core::AcquireSeveralInstruments : core::AcquireTwoInstruments;
    run.XYGraphRun = xyGraph && !several;
    run.Interval = *interval;
    run.IntervalTicks = core::IntervalTicksOf(*interval);
    run.RequestedStep = *interval;
    run.Averaging = false;
    run.AverageEvery = 0;
    run.Continuous = !form.ReturnEach;
    store.MaxPoints =
        form.ReturnEach ? core::ReportedPointLimit : static_cast<std::int32_t>(*count);
    run.SaveContinuously = form.SaveTable;
    run.TriggerKind = 0;
    run.WaitingForTrigger = false;
    run.ChangeThreshold = 0.0;
    store.XName = run.XYGraphRun && !headings.isEmpty() ? headings.front() : QStringLiteral("t/s");
    if (!headings.isEmpty())
        store.YName = run.XYGraphRun && headings.size() > 1 ? headings[1] : headings.front();
    for (int i = 0; i < headings.size() && i + 1 <= core::GraphSlotCount; ++i)
        store.GraphNames[i + 1] = headings[i];
    return {};
}

}  // namespace velora::acquisition
