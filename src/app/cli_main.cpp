// velora-cli: the command-line front end over the same logic, without widgets. Questions that
// the program would ask go to stderr and take the cancel answer.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "Version.h"
#include "acquisition/DecodeVerb.h"
#include "acquisition/ProbeVerb.h"
#include "acquisition/SerialPort.h"
#include "app/CliStart.h"
#include "app/LogicWiring.h"
#include "core/AppState.h"
#include "expr/EvalVerb.h"
#include "expr/FitGraphLoader.h"
#include "expr/FitVerb.h"
#include "files/InfoVerb.h"
#include "files/LogVerb.h"
#include "files/MeasureVerb.h"
#include "files/MultiLogVerb.h"
#include "files/PlotVerb.h"
#include "files/PrintVerb.h"
#include "files/SettingsReader.h"
#include "files/StderrMessageDialog.h"
#include "graph/AnalysisVerbs.h"
#include "graph/Scaling.h"
#include "graph/TitrateVerb.h"
#include "instruments/LinkVerb.h"
#include "instruments/LoggerVerb.h"
#include "picture/PictureVerb.h"
#include "platform/SteadyClock.h"
#include "platform/StopSignals.h"
#include "platform/audio/AlsaDevices.h"
#include "platform/jpeg/JpegDecoder.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/SimScriptReader.h"
#include "simulations/SimulateVerb.h"
#include "sound/SpectrumVerb.h"
#include "table/ConvertVerb.h"
#include "table/TableCommands.h"
#include "table/TableVerb.h"

namespace {

constexpr char kUsage[] =
    "usage: velora-cli --version\n"
    "       velora-cli --help | help [VERB] | VERB --help\n"
    "       velora-cli VERB [ARGS...]\n"
    "       velora-cli eval EXPR [--t VALUE] [--a1 VALUE ... --a9 VALUE]\n"
    "       velora-cli plot FILE -o OUT.png|OUT.svg|OUT.pdf [--size WxH]\n"
    "       velora-cli print FILE -o OUT.pdf [--table | --data] [--copies N]\n"
    "       velora-cli measure --simulate --interval S --count N -o OUT.DAT\n"
    "       velora-cli simulate halflife|poisson [--seed N] [--period S] [--count N]\n"
    "                           [--background B] -o OUT.DAT\n"
    "       velora-cli info FILE\n"
    "       velora-cli fit FILE --model EXPR --a1 V [--d1 STEP] ... [--a4 V --d4 STEP]\n"
    "                      [--presses N | --precise]\n"
    "       velora-cli probe --port COMn|PATH --apparatus N\n"
    "       velora-cli apparatus --list\n"
    "       velora-cli log --port COMn|PATH --apparatus N --interval S --count N -o OUT.DAT\n"
    "       velora-cli log --port P --apparatus N --port P --apparatus N ... --interval S\n"
    "                      --count N -o OUT.TXT\n"
    "       velora-cli link --port COMn|PATH --apparatus 93|94|102|103 [--send \"a,b,c\"] "
    "[--fetch]\n"
    "       velora-cli decode --apparatus N (--hex \"17 27 3D ...\" | --text \"...\") [--mode K] "
    "[--channel K]\n"
    "       velora-cli table FILE [--column \"C=EXPR\"]... [--statistics LETTER [--rows R1:R2]]\n"
    "       velora-cli regress FILE [--through-origin] [--from X1 --to X2] [--transform T]\n"
    "       velora-cli analyse FILE --integral [--simpson] | --mean | --extrema | --zeros\n"
    "                          [--from X1 --to X2] [--transform T]\n"
    "       velora-cli convert IN OUT\n"
    "       velora-cli titrate --acid NAME --ca C (--va V | --vb V) --base NAME --cb C\n"
    "                          [--points N] [--xmax V] [--temperature T] [--ionic] [--curve]\n"
    "       velora-cli spectrum FILE.wav|FILE.LYD [--peaks N] [--block N] [--start S]\n"
    "       velora-cli picture FILE.JPG --lamp Cd|He|Hg --basis X1,Y1,X2,Y2 "
    "[--scan X1,Y1,X2,Y2 -o OUT.DAT]\n"
    "       velora-cli logger --port COMn|PATH --status|--series N\n";

using velora::core::AppState;

struct Verb {
    const char* Name;
    velora::expr::VerbOutput (*Run)(AppState&, velora::app::LogicParts&, const QStringList&);
};

// One row a verb; each gets the state, the parts both programs keep and its arguments.
const Verb kVerbs[] = {
    {"eval",
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::expr::RunEvalVerb(state.Formulas, args);
     }},
    {"plot", [](AppState& state, velora::app::LogicParts&,
                const QStringList& args) { return velora::files::RunPlotVerb(state, args); }},
    {"measure",
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         return velora::files::RunMeasureVerb(state, parts.Cycle, args);
     }},
    {"simulate",
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         return velora::simulations::RunSimulateVerb(state, parts.Cycle, parts.Simulation, args);
     }},
    {"info", [](AppState& state, velora::app::LogicParts&,
                const QStringList& args) { return velora::files::RunInfoVerb(state, args); }},
    {"regress", [](AppState& state, velora::app::LogicParts&,
                   const QStringList& args) { return velora::graph::RunRegressVerb(state, args); }},
    {"analyse", [](AppState& state, velora::app::LogicParts&,
                   const QStringList& args) { return velora::graph::RunAnalyseVerb(state, args); }},
    {"fit",
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::expr::RunFitVerb(state, args, velora::expr::LoadGraphForFit);
     }},
    {"probe",
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::acquisition::RunProbeVerb(state, args);
     }},
    {"decode",
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::acquisition::RunDecodeVerb(state, args, velora::sim::Unescape);
     }},
    {"log",
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         velora::platform::StopSignals stop;
         const auto print = [](const std::string& line) {
             std::fputs(line.c_str(), stdout);
             std::fflush(stdout);
         };
         const velora::files::MultiLogParts multi{parts.Slots, parts.StartSettings, parts.Saver};
         return velora::files::RunLogVerb(state, parts.Cycle, args,
                                          {[&stop] { return stop.Requested(); }, print, &multi});
     }},
    {"link", [](AppState& state, velora::app::LogicParts&,
                const QStringList& args) { return velora::instruments::RunLinkVerb(state, args); }},
    {"apparatus",
     [](AppState&, velora::app::LogicParts&, const QStringList& args) {
         return velora::acquisition::RunApparatusVerb(args);
     }},
    {"convert",
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::table::RunConvertVerb(state, args, velora::graph::AutoscaleAll);
     }},
    {"spectrum",
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         return velora::sound::RunSpectrumVerb(state, parts.Sound->View.Transform(), args);
     }},
    {"picture",
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::picture::RunPictureVerb(state, velora::platform::jpeg::DecodedImage, args);
     }},
    {"table",
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         return velora::table::RunTableVerb(state, parts.Files, args);
     }},
    {"titrate", [](AppState& state, velora::app::LogicParts&,
                   const QStringList& args) { return velora::graph::RunTitrateVerb(state, args); }},
    {"logger",
     [](AppState& state, velora::app::LogicParts&, const QStringList& args) {
         return velora::instruments::RunLoggerVerb(state, args);
     }},
    {"print",
     [](AppState& state, velora::app::LogicParts& parts, const QStringList& args) {
         const QChar decimal = state.Config.DecimalSeparator;
         return velora::files::RunPrintVerb(
             state, parts.Files, args, [&state, decimal](int column, int row) {
                 return velora::table::CellDisplayText(state.TableData, column, row + 1, decimal);
             });
     }},
};

void WriteMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!velora::app::ShowsMessage(type, context.category))
        return;
    const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
}

int Fail(const char* message) {
    std::fprintf(stderr, "velora-cli: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(WriteMessage);
    // A verb that draws needs fonts: a GUI application, on the offscreen platform by default.
    const bool gui = argc > 1 && velora::files::VerbNeedsGui(argv[1]);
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
    if (verb == QStringLiteral("--version")) {
        std::printf("velora-cli %s\n%s\n", velora::kVersion, velora::kLicenceLine);
        return 0;
    }
    if (velora::app::AsksForHelp(args)) {
        const std::string usage = velora::app::UsageOf(kUsage, velora::app::HelpVerb(args));
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    const Verb* chosen = nullptr;
    for (const Verb& v : kVerbs) {
        if (verb == QLatin1String(v.Name))
            chosen = &v;
    }
    if (chosen == nullptr) {
        const QByteArray name = verb.toLocal8Bit();
        std::fprintf(stderr, "velora-cli: unknown verb '%s'\n", name.constData());
        std::fputs(kUsage, stderr);
        return 2;
    }

    // The clock, the serial devices and the dialog outlive the state, which uses them until it
    // is gone; the parts go before the state, with their slots emptied first.
    velora::platform::SteadyClock clock;
    velora::platform::TermiosDevices serialDevices;
    velora::files::StderrMessageDialog dialog;
    velora::core::SeededRandom random(velora::platform::RandomSeedFromClock());
    AppState state;
    state.InstallClock(clock);
    state.InstallRandom(random);
    velora::acquisition::SerialPort::InstallDevices(state, serialDevices);
    state.InstallDialog(dialog);
    velora::files::ReadLocale(state);
    velora::files::ReadSettings(state);

    velora::platform::audio::AlsaDevices soundCard(state.Config.SoundDevice);
    velora::app::LogicParts parts;
    velora::app::FillLogicSlots(state, parts);
    parts.Sound->Face.InstallDevices(soundCard.In, soundCard.Out);
    velora::app::CheckSlotsFilled(state, parts.Cycle, false);
    const velora::expr::VerbOutput r = chosen->Run(state, parts, args.mid(1));
    velora::app::ClearAllSlots(state, parts.Cycle);
    std::fputs(r.Out.c_str(), stdout);
    std::fputs(r.Err.c_str(), stderr);
    return r.ExitCode;
}
