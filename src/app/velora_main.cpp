// velora: the graphical program.

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstring>

#include "Version.h"
#include "acquisition/SerialPort.h"
#include "app/QtTranslations.h"
#include "app/ui/DeferredWindowIcon.h"
#include "app/ui/WindowProgram.h"
#include "core/AppState.h"
#include "core/ui/MainWindow.h"
#include "files/SettingsReader.h"
#include "platform/StartupWarmUp.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velora %s\n%s\n", velora::kVersion, velora::kLicenceLine);
            return 0;
        }
    }

    // Beside the display connection and the settings: the font and sound configurations.
    velora::platform::StartupWarmUp warmUp;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velora"));
    QApplication::setApplicationVersion(QString::fromLatin1(velora::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("dk.velora.velora"));
    // The font list beside the translations and the settings (the font database is thread-safe).
    warmUp.ThenAlso([] { QFontDatabase::families(); });
    QTranslator qtTexts;
    velora::app::InstallDanishQtTexts(qtTexts);

    // The clock and the serial devices outlive the state, which uses them until it is gone; the
    // program's parts go before the state.
    velora::platform::SteadyClock clock;
    velora::platform::TermiosDevices serialDevices;
    velora::core::SeededRandom random(velora::platform::RandomSeedFromClock());
    velora::core::AppState state;
    state.InstallClock(clock);
    state.InstallRandom(random);
    velora::acquisition::SerialPort::InstallDevices(state, serialDevices);
    velora::files::ReadLocale(state);
    velora::files::ReadSettings(state);

    warmUp.Wait();
    velora::app::ui::WindowProgram program(state);
    velora::core::ui::MainWindow& window = program.Window();
    velora::app::ui::SetWindowIconAfterFirstPaint(window, [] {
        return QIcon::fromTheme(QStringLiteral("dk.velora.velora"),
                                QIcon(QStringLiteral(":/icons/velora.svg")));
    });
    window.show();
    const QStringList arguments = QApplication::arguments().mid(1);
    QTimer::singleShot(0, &window, [&window, arguments] { window.Start(arguments); });
    return QApplication::exec();
}
