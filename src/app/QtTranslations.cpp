/*
 * Looks for Qt's qtbase catalogue for Danish (Denmark) in Qt's translations folder and installs
 * it. The caller owns the translator and must keep it alive while installed.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velora::app {

bool InstallDanishQtTexts(QTranslator& translator) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator.load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder)) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace velora::app
