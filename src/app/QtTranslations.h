#pragma once
// Qt's own texts (the buttons of standard dialogs, the open and save dialogs) in Danish, like
// every other text of the program, whatever the user's locale.

class QTranslator;

namespace velora::app {

// Loads Qt's Danish catalogue into translator and installs it in the application; false when the
// catalogue is not installed (the dialogs then stay in Qt's English).
bool InstallDanishQtTexts(QTranslator& translator);

}  // namespace velora::app
