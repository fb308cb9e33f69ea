// velora-cli: the command-line front end over the same logic, without widgets. Questions that
// the program would ask go to stderr and take the cancel answer.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "Version.h"
#include "acquisition/SerialPort.h"
#include "app/CliStart.h"
#include "app/LogicWiring.h"
#include "cli/AnalyseVerb.h"
#include "cli/ApparatusVerb.h"
#include "cli/ArgumentParser.h"
#include "cli/ConvertVerb.h"
#include "cli/DecodeVerb.h"
#include "cli/EvalVerb.h"
#include "cli/FitVerb.h"
#include "cli/InfoVerb.h"
#include "cli/LinkVerb.h"
#include "cli/LogVerb.h"
#include "cli/LoggerVerb.h"
#include "cli/MeasureVerb.h"
#include "cli/PictureVerb.h"
#include "cli/PlotVerb.h"
#include "cli/PrintVerb.h"
#include "cli/ProbeVerb.h"
#include "cli/RegressVerb.h"
#include "cli/SigrokVerb.h"
#include "cli/SimulateVerb.h"
#include "cli/SpectrumVerb.h"
#include "cli/TableVerb.h"
#include "cli/TitrateVerb.h"
#include "core/AppState.h"
#include "expr/FitGraphLoader.h"
#include "files/MultiInstrumentLog.h"
#include "files/SettingsReader.h"
#include "files/StderrMessageDialog.h"
#include "graph/Scaling.h"
#include "instruments/SigrokChoice.h"
#include "platform/SteadyClock.h"
#include "platform/StopSignals.h"
#include "platform/audio/AlsaDevices.h"
#include "platform/jpeg/JpegDecoder.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/SimScriptReader.h"
#include "table/TableCommands.h"

namespace {

// WholeUsage adds one line per verb after seven blanks, the width of "usage: ", so the verb lines
// sit under the head's.
constexpr char kUsageHead[] =
    "usage: velora-cli --version\n"
    "       velora-cli --help | help [VERB] | VERB --help\n"
    "       velora-cli VERB [ARGS...]\n";

using velora::core::AppState;

using velora::cli::VerbSpec;

struct Verb {
    // The verb's declaration (its name, words and options), from which its usage and help are
    // written.
    const VerbSpec& (*Spec)();
    // The verb draws or scales, measuring texts: it needs a QGuiApplication (fonts).
    bool Draws;
    // Gets the arguments after the verb's name. The VerbOutput's Out, Err and ExitCode are printed
    // by main only after the slots are cleared.
    velora::expr::VerbOutput (*Run)(AppState&, velora::app::LogicParts&, const QStringList&);
};

// One row a verb; each gets the state, the parts both programs keep and its arguments.
const Verb kVerbs[] = {
    {velora::cli::EvalSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         // eval needs only the formula state, not the whole state.
         return velora::cli::RunEvalVerb(state.Formulas, args);
     }},
    {velora::cli::PlotSpec, true,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunPlotVerb(state, args);
     }},
    {velora::cli::MeasureSpec, true,
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         return velora::cli::RunMeasureVerb(state, parts.Cycle, args);
     }},
    {velora::cli::SimulateSpec, true,
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         return velora::cli::RunSimulateVerb(state, parts.Cycle, parts.Simulation, args);
     }},
    {velora::cli::InfoSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunInfoVerb(state, args);
     }},
    {velora::cli::RegressSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunRegressVerb(state, args);
     }},
    {velora::cli::AnalyseSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunAnalyseVerb(state, args);
     }},
    {velora::cli::FitSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         // fit is given the loader that reads a graph to fit.
         return velora::cli::RunFitVerb(state, args, velora::expr::LoadGraphForFit);
     }},
    {velora::cli::ProbeSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunProbeVerb(state, args);
     }},
    {velora::cli::DecodeSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         // decode is given sim::Unescape to turn escapes into text.
         return velora::cli::RunDecodeVerb(state, args, velora::sim::Unescape);
     }},
    {velora::cli::LogSpec, true,
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         // Lives for the whole log run; the stop seam asks it whether a stop was requested.
         velora::platform::StopSignals stop;
         // Each line is flushed at once, so a reader of stdout sees it as soon as it is logged.
         const auto print = [](const std::string& line) {
             std::fputs(line.c_str(), stdout);
             std::fflush(stdout);
         };
         // A local that seams points to; it stays valid only because RunLogVerb returns before
         // this lambda ends.
         const velora::files::MultiLogParts multi{parts.Slots, parts.StartSettings, parts.Saver};
         // Makes a fresh SigrokChoice over parts.Sigrok for each connection.
         const auto connectSigrok = [&parts](AppState& s, velora::core::IMemoSink& memo,
                                             const QString& spec, const QString& channel) {
             velora::instruments::SigrokChoice choice(parts.Sigrok);
             return choice.ConnectNow(s, memo, spec, 0, channel);
         };
         const velora::files::LogSeams seams{[&stop] { return stop.Requested(); }, print, &multi,
                                             connectSigrok};
         return velora::cli::RunLogVerb(state, parts.Cycle, args, seams);
     }},
    {velora::cli::SigrokSpec, false,
     [](AppState&, velora::app::LogicParts& parts, const QStringList& args) {
         // sigrok needs only the library, not the state.
         return velora::cli::RunSigrokVerb(parts.Sigrok.Library(), args);
     }},
    {velora::cli::LinkSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunLinkVerb(state, args);
     }},
    {velora::cli::ApparatusSpec, false,
     [](AppState&, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunApparatusVerb(args);
     }},
    {velora::cli::ConvertSpec, true,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunConvertVerb(state, args, velora::graph::AutoscaleAll);
     }},
    {velora::cli::SpectrumSpec, false,
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         // parts.Sound exists here because FillLogicSlots ran before any verb.
         return velora::cli::RunSpectrumVerb(state, parts.Sound->View.Transform(), args);
     }},
    {velora::cli::PictureSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunPictureVerb(state, velora::platform::jpeg::DecodedImage, args);
     }},
    {velora::cli::TableSpec, false,
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         return velora::cli::RunTableVerb(state, parts.Files, args);
     }},
    {velora::cli::TitrateSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunTitrateVerb(state, args);
     }},
    {velora::cli::LoggerSpec, false,
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::cli::RunLoggerVerb(state, args);
     }},
    {velora::cli::PrintSpec, true,
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         const QChar decimal = state.Config.DecimalSeparator;
         // Reads each cell as the table shows it, with the separator captured once before the verb
         // runs.
         return velora::cli::RunPrintVerb(
             state, parts.Files, args, [&state, decimal](int column, int row) {
                 // The verb's rows count from 0 and the table's from 1: verb row 0 reads table row
                 // 1.
                 return velora::table::CellDisplayText(state.TableData, column, row + 1, decimal);
             });
     }},
};

// Filters first, then formats with Qt's log pattern in the local 8-bit encoding and writes one
// line to stderr.
void WriteMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!velora::app::ShowsMessage(type, context.category))
        return;
    const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
}

// Exact match on the spec's name; null for anything else, including options such as "--help".
const Verb* FindVerb(const QString& name) {
    for (const Verb& v : kVerbs) {
        if (name == QLatin1String(v.Spec().Name))
            return &v;
    }
    return nullptr;
}

// The whole usage: an entry for each verb, in the order of the table.
std::string WholeUsage() {
    std::string usage = kUsageHead;
    for (const Verb& v : kVerbs)
        usage += "       " + velora::cli::Synopsis(v.Spec(), 7);
    return usage;
}

// A verb's help from its declaration; the whole usage for no verb or an unknown one.
std::string HelpOf(const QString& verb) {
    // For an empty or unknown verb, UsageOf returns the whole usage unchanged.
    if (const Verb* v = FindVerb(verb))
        return velora::cli::HelpText(v->Spec());
    return velora::app::UsageOf(WholeUsage(), verb);
}

// Usage errors exit with 2, like an unknown verb.
int Fail(const char* message) {
    std::fprintf(stderr, "velora-cli: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Installed before any application exists, so messages during set-up also go through the
    // filter.
    qInstallMessageHandler(WriteMessage);
    // A verb that draws needs fonts: a GUI application, on the offscreen platform by default.
    const Verb* named = argc > 1 ? FindVerb(QString::fromLocal8Bit(argv[1])) : nullptr;
    const bool gui = named != nullptr && named->Draws;
    // A platform the user set in the environment is kept.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<QGuiApplication>(argc, argv)
            : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Fail("no verb given; try --help");
    const QString& verb = args.front();
    // "--version" counts only as the first argument.
    if (verb == QStringLiteral("--version")) {
        std::printf("velora-cli %s\n%s\n", velora::kVersion, velora::kLicenceLine);
        return 0;
    }
    // Help is handled before the verb lookup, so "help fit" and "--help" are not reported as
    // unknown verbs.
    if (velora::app::AsksForHelp(args)) {
        const std::string usage = HelpOf(velora::app::HelpVerb(args));
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    const Verb* chosen = FindVerb(verb);
    if (chosen == nullptr) {
        const QByteArray name = verb.toLocal8Bit();
        std::fprintf(stderr, "velora-cli: unknown verb '%s'\n", name.constData());
        std::fputs(WholeUsage().c_str(), stderr);
        return 2;
    }

    // The clock, the serial devices and the dialog outlive the state, which uses them until it
    // is gone; the parts go before the state, with their slots emptied first.
    velora::platform::SteadyClock clock;
    velora::platform::TermiosDevices serialDevices;
    velora::files::StderrMessageDialog dialog;
    // Seeded from the clock, so each run draws a different sequence.
    velora::core::SeededRandom random(velora::platform::RandomSeedFromClock());
    AppState state;
    state.InstallClock(clock);
    state.InstallRandom(random);
    velora::acquisition::SerialPort::InstallDevices(state, serialDevices);
    state.InstallDialog(dialog);
    // Read before the parts are made, since AlsaDevices takes Config.SoundDevice.
    velora::files::ReadLocale(state);
    velora::files::ReadSettings(state);

    // Declared before parts, so it is destroyed after the sound face that holds its In and Out.
    velora::platform::audio::AlsaDevices soundCard(state.Config.SoundDevice);
    velora::app::LogicParts parts;
    velora::app::FillLogicSlots(state, parts);
    parts.Sound->Face.InstallDevices(soundCard.In, soundCard.Out);
    // Only logic slots are checked; this program has no window slots to fill.
    velora::app::CheckSlotsFilled(state, parts.Cycle, false);
    // args.mid(1) drops the verb's own name.
    const velora::expr::VerbOutput r = chosen->Run(state, parts, args.mid(1));
    // Slots are emptied right after the run, before the parts go at the end of main.
    velora::app::ClearAllSlots(state, parts.Cycle);
    std::fputs(r.Out.c_str(), stdout);
    std::fputs(r.Err.c_str(), stderr);
    return r.ExitCode;
}
