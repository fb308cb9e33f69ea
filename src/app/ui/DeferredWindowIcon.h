#pragma once
// The program's icon is found in the desktop's icon theme, which means reading the theme's index
// and picture files: work that the first picture on screen need not wait for. It is set once the
// main window has painted for the first time.

#include <QIcon>
#include <functional>

class QWidget;

namespace velora::app::ui {

// Sets the application's window icon to makeIcon() just after window's first paint.
void SetWindowIconAfterFirstPaint(QWidget& window, std::function<QIcon()> makeIcon);

}  // namespace velora::app::ui
