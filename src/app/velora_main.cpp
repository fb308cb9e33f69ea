// velora: the graphical program.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "Version.h"
#include "acquisition/SerialPort.h"
#include "acquisition/ui/MeasureWiring.h"
#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/ui/TDataForm.h"
#include "expr/ui/InstallModelFunction.h"
#include "files/SettingsReader.h"
#include "files/ui/FilesWiring.h"
#include "files/ui/QtMessageDialog.h"
#include "graph/GraphView.h"
#include "graph/ui/GraphWiring.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"
#include "table/ui/InstallTableWindow.h"

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velora %s\n", velora::kVersion);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velora"));
    QApplication::setApplicationVersion(QString::fromLatin1(velora::kVersion));

    // The clock and the serial devices outlive the state, which uses them until it is gone.
    velora::platform::SteadyClock clock;
    velora::platform::TermiosDevices serialDevices;
    velora::core::AppState state;
    velora::core::MeasurementCycle cycle;
    state.InstallClock(clock);
    state.InstallRunControl(cycle);
    velora::acquisition::SerialPort::InstallDevices(state, serialDevices);
    velora::files::ReadLocale(state);

    velora::files::ui::QtMessageDialog dialog;
    state.InstallDialog(dialog);
    velora::core::ui::TDataForm window(state, velora::files::SettingsFolders());
    velora::files::ui::QtMessageDialog windowDialog(&window);
    state.InstallDialog(windowDialog);
    const auto graphView = velora::graph::ui::InstallGraph(state, window);
    velora::table::ui::InstallTableWindow(state, window);
    velora::expr::ui::InstallModelFunction(state, window);
    const auto files = velora::files::ui::InstallFiles(state, window, cycle);
    const auto measurement = velora::acquisition::ui::InstallMeasurement(state, window, cycle);
    window.show();

    const QStringList arguments = QApplication::arguments().mid(1);
    QTimer::singleShot(0, &window, [&window, arguments] { window.Start(arguments); });
    const int rc = QApplication::exec();
    state.InstallDialog(dialog);  // the window's dialog goes with the window
    return rc;
}
