// velora: the graphical program.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <cstdio>
#include <cstring>

#include "Version.h"
#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "files/SettingsReader.h"
#include "files/ui/QtMessageDialog.h"
#include "platform/SteadyClock.h"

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

    velora::core::AppState state;
    velora::platform::SteadyClock clock;
    state.InstallClock(clock);
    velora::files::ReadLocale(state);

    QMainWindow window;
    window.setObjectName(QStringLiteral("DataForm"));
    window.setWindowTitle(QStringLiteral("Velora"));
    window.resize(640, 480);
    window.setCentralWidget(new QLabel(&window));
    velora::files::ui::QtMessageDialog dialog(&window);
    state.InstallDialog(dialog);

    state.Shell.StartDirectory = QDir::currentPath();
    velora::files::ReadSettings(state);
    velora::core::ResetAnalysisState(state);

    window.statusBar()->showMessage(QStringLiteral("N: 0"));
    window.show();
    return QApplication::exec();
}
