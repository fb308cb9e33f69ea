// velora-cli: the command-line front end over the same logic, without widgets. Questions that
// the program would ask go to stderr and take the cancel answer.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "Version.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "expr/EvalVerb.h"
#include "expr/FitGraphLoader.h"
#include "expr/FitVerb.h"
#include "files/InfoVerb.h"
#include "files/MeasureVerb.h"
#include "files/PlotVerb.h"
#include "files/SettingsReader.h"
#include "files/StderrMessageDialog.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"

namespace {

constexpr char kUsage[] =
    "usage: velora-cli --version\n"
    "       velora-cli VERB [ARGS...]\n"
    "       velora-cli eval EXPR [--t VALUE] [--a1 VALUE ... --a9 VALUE]\n"
    "       velora-cli plot FILE -o OUT.png|OUT.svg|OUT.pdf [--size WxH]\n"
    "       velora-cli measure --simulate --interval S --count N -o OUT.DAT\n"
    "       velora-cli info FILE\n"
    "       velora-cli fit FILE --model EXPR --a1 V [--d1 STEP] ... [--presses N]\n";

int Fail(const char* message) {
    std::fprintf(stderr, "velora-cli: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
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
        std::printf("velora-cli %s\n", velora::kVersion);
        return 0;
    }
    if (verb == QStringLiteral("--help") || verb == QStringLiteral("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    // The clock and the serial devices outlive the state, which uses them until it is gone.
    velora::platform::SteadyClock clock;
    velora::platform::TermiosDevices serialDevices;
    velora::core::AppState state;
    velora::files::StderrMessageDialog dialog;
    state.InstallClock(clock);
    velora::acquisition::SerialPort::InstallDevices(state, serialDevices);
    state.InstallDialog(dialog);
    velora::files::ReadLocale(state);
    velora::files::ReadSettings(state);

    if (verb == QStringLiteral("eval")) {
        const auto r = velora::expr::RunEvalVerb(state.Formulas, args.mid(1));
        std::fputs(r.Out.c_str(), stdout);
        std::fputs(r.Err.c_str(), stderr);
        return r.ExitCode;
    }

    if (verb == QStringLiteral("plot") || verb == QStringLiteral("measure")) {
        const auto r = verb == QStringLiteral("plot")
                           ? velora::files::RunPlotVerb(state, args.mid(1))
                           : velora::files::RunMeasureVerb(state, args.mid(1));
        std::fputs(r.Out.c_str(), stdout);
        std::fputs(r.Err.c_str(), stderr);
        return r.ExitCode;
    }

    if (verb == QStringLiteral("info")) {
        const auto r = velora::files::RunInfoVerb(state, args.mid(1));
        std::fputs(r.Out.c_str(), stdout);
        std::fputs(r.Err.c_str(), stderr);
        return r.ExitCode;
    }

    if (verb == QStringLiteral("fit")) {
        const auto r = velora::expr::RunFitVerb(state, args.mid(1), velora::expr::LoadGraphForFit);
        std::fputs(r.Out.c_str(), stdout);
        std::fputs(r.Err.c_str(), stderr);
        return r.ExitCode;
    }

    const QByteArray name = verb.toLocal8Bit();
    std::fprintf(stderr, "velora-cli: unknown verb '%s'\n", name.constData());
    std::fputs(kUsage, stderr);
    return 2;
}
