/*
 * Applies a chosen entry of an instrument's function list, and prepares instruments before their
 * measurement dialog shows. ApplyFunctionChoice copies each field of the entry that does not say
 * "keep" into the apparatus settings, the store's y name and the decoders' menu values. Outside
 * simulation, RunSetup then walks the entry's set-up steps on the current port. PrepareInstrument
 * branches on the row's Preparation. Two kinds only derive the smallest interval from settings,
 * and the others ask the instrument once and take a y name or a range from the decoded reply.
 */
#include "acquisition/FunctionChoice.h"

#include <array>
#include <charconv>
#include <cmath>

#include "acquisition/DecoderTable.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "graph/LabelFormat.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// "w" and the wavelength in tenths of a nanometre, four digits.
QByteArray WavelengthCommand(double wavelength) {
    // The clamp to [0; 999.9] keeps the tenths within four digits: 254.3 nm gives 2543 and
    // "w2543", 12.5 gives 125 and "w0125", and anything above 999.9 gives 9999.
    const long tenths = std::lround(std::clamp(wavelength, 0.0, 9999.0 / 10.0) * 10.0);
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), tenths).ptr;
    QByteArray text(digits.data(), static_cast<qsizetype>(end - digits.data()));
    // rightJustified only pads on the left with zeros here, since the clamp leaves at most four
    // digits.
    return "w" + text.rightJustified(4, '0');
}

// Steps run in array order, all on the port state.Serial.CurrentPort held when the call began.
void RunSetup(core::AppState& state, const FunctionEntry& entry, double wavelength) {
    SerialPort port(state);
    const int p = state.Serial.CurrentPort;
    for (const SetupStep& step : entry.Setup) {
        switch (step.Kind) {
            case SetupKind::None:
                // A None step ends the list, so no step after the first None is run; unused slots
                // default to None.
                return;
            case SetupKind::Send:
                port.SendCommand(p, Bytes(step.Bytes));
                break;
            case SetupKind::Pause:
                port.PauseMs(p, step.Ms);
                break;
            case SetupKind::Frame:
                port.SendCommand(p, instruments::BuildFrame(step.Frame));
                break;
            case SetupKind::EnqHandshake:
                EnqHandshake(state);
                break;
            // The wavelength command is sent first, and the block exchange follows it.
            case SetupKind::UvMiniWavelength:
                port.SendCommand(p, WavelengthCommand(wavelength));
                instruments::UvMiniBlocks(state);
                break;
        }
    }
}

// One reply to the instrument's query, decoded; nullopt when it did not decode.
std::optional<ParsedReading> AskOnce(core::AppState& state, int number,
                                     const InstrumentMenuValues& menus) {
    // Uses the apparatus's query as it stands now, so an entry applied earlier decides what is
    // asked.
    const QByteArray reply = QueryReply(state, state.Serial.Apparatus.queryCommand);
    // A timeout or an empty reply gives nullopt without trying to decode.
    if (state.Serial.TimedOut || reply.isEmpty())
        return std::nullopt;
    ParsedReading parsed = ParseReading(number, {reply, menus, false});
    // A reply that decodes but does not read as a number also gives nullopt, so callers see one
    // kind of failure.
    if (parsed.Failed)
        return std::nullopt;
    return parsed;
}

}  // namespace

ThresholdMeaning ThresholdMeaningOf(int number) {
    return instruments::Instrument(number).Run.Field;
}

bool ThresholdInRange(ThresholdMeaning meaning, double value) {
    switch (meaning) {
        case ThresholdMeaning::Wavelength:
            // Both bounds count as in range, so 190 and 1100 pass while 189.9 does not.
            return value >= 190.0 && value <= 1100.0;
        case ThresholdMeaning::Dose:
            return value >= 0.1 && value <= 5.0;
        case ThresholdMeaning::Change:
            break;
    }
    // A change threshold accepts any value, negatives included.
    return true;
}

QString ThresholdLabel(ThresholdMeaning meaning) {
    switch (meaning) {
        case ThresholdMeaning::Wavelength:
            return QStringLiteral("Bølgelængde/nm: [190; 1100]");
        case ThresholdMeaning::Dose:
            return QStringLiteral("Dosis/mL: [0.1; 5.0]");
        case ThresholdMeaning::Change:
            break;
    }
    return QStringLiteral("Bagatelgrænse for tilvækst:");
}

QString ThresholdFieldText(ThresholdMeaning meaning, const StartStepSettings& settings,
                           QChar decimal) {
    switch (meaning) {
        case ThresholdMeaning::Wavelength:
            return graph::FixedText(settings.Wavelength, 1, decimal);
        case ThresholdMeaning::Dose:
            return graph::FixedText(settings.Dose, 1, decimal);
        case ThresholdMeaning::Change:
            break;
    }
    // The change threshold has no preset text; the field starts empty.
    return {};
}

double MinIntervalAfterChoice(int number, int entry, double current) {
    const FunctionEntry* e = instruments::FunctionEntryOf(number, entry);
    // A missing entry, or a negative MinInterval such as the default -1, hands back current
    // unchanged.
    if (e == nullptr || e->MinInterval < 0.0)
        return current;
    return e->MinInterval;
}

void ApplyFunctionChoice(core::AppState& state, core::ApparatusSettings& apparatus, int number,
                         int entry, StartStepSettings& settings, InstrumentMenuValues& menus,
                         double wavelength) {
    // Recorded before the lookup, so an entry outside the list still changes FunctionChoice.
    settings.FunctionChoice = entry;
    const FunctionEntry* e = instruments::FunctionEntryOf(number, entry);
    if (e == nullptr)
        return;
    if (!e->Query.empty())
        apparatus.queryCommand = Bytes(e->Query);
    if (e->MinInterval >= 0.0)
        apparatus.minInterval = e->MinInterval;
    // A sensor chosen for the run keeps its y name over the entry's.
    if (e->YName != nullptr && !state.Run.SensorChosen)
        state.Store.YName = QString::fromUtf16(e->YName);
    if (e->Channel > 0)
        menus.Channel = e->Channel;
    if (e->Input >= 0) {
        // One Input value sets both the input and the quantity menu.
        menus.Input = e->Input;
        menus.Quantity = e->Input;
    }
    // In simulation the values above still apply, but nothing is sent.
    if (!state.Shell.SimulationOn)
        RunSetup(state, *e, wavelength);
}

QString Dmi4FunctionYName(QByteArrayView reply) {
    static constexpr const char16_t* kNames[] = {
        u"no dose", u"0.05 mL dose", u"P/mb", u"pH",   u"T/°C", u"f/Hz", u"R/ohm",
        u"U/V",     u"U/V",          u"I/mA", u"I/mA", u"I/A",  u"I/A"};
    // The trimmed reply must read as a whole number from 0 to 12. "3" gives "pH", while "2.5",
    // "-1" or "13" give an empty name.
    const std::optional<double> v = ReadStrictNumber(reply.toByteArray().trimmed());
    if (!v || *v < 0 || *v != std::floor(*v) || *v >= static_cast<double>(std::size(kNames)))
        return {};
    return QString::fromUtf16(kNames[static_cast<std::size_t>(*v)]);
}

void PrepareInstrument(core::AppState& state, StartStepSettings& settings,
                       InstrumentMenuValues& menus, const PreparationMenus& preparation) {
    const int number = state.Shell.ApparatusNumber;
    auto& apparatus = state.Serial.Apparatus;
    const instruments::Preparation prepare = instruments::Instrument(number).Prepare;
    // These two kinds run before the simulation check, so they apply in simulation too. An
    // IntegrationTime of 2 gives a smallest interval of 3.
    if (prepare == instruments::Preparation::IntegrationInterval) {
        apparatus.minInterval = settings.IntegrationTime + 1.0;
        return;
    }
    if (prepare == instruments::Preparation::DoseInterval) {
        // With burette dosing off, the smallest interval is left as it was. With it on and a pause
        // of 4, it becomes 5.
        if (preparation.BuretteDosing)
            apparatus.minInterval = 1.0 + preparation.BurettePause;
        return;
    }
    // The remaining kinds query the instrument, so they are skipped in simulation.
    if (state.Shell.SimulationOn)
        return;
    switch (prepare) {
        case instruments::Preparation::ModeNamesQuantity:
            // The meter's mode names the quantity the run will measure.
            if (const auto parsed = AskOnce(state, number, menus); parsed && parsed->Decoding.YName)
                state.Store.YName = *parsed->Decoding.YName;
            break;
        case instruments::Preparation::ReportedRange:
            // A reply that fails leaves ReportedRange unchanged.
            if (const auto parsed = AskOnce(state, number, menus))
                settings.ReportedRange = parsed->Decoding.PrefixScale;
            break;
        case instruments::Preparation::ActiveFunction: {
            const QString name = Dmi4FunctionYName(QueryReply(state, "F"));
            // An unreadable reply gives an empty name, which keeps the current y name.
            if (!name.isEmpty())
                state.Store.YName = name;
            break;
        }
        case instruments::Preparation::None:
        case instruments::Preparation::IntegrationInterval:
        case instruments::Preparation::DoseInterval:
            break;
    }
}

}  // namespace velora::acquisition
