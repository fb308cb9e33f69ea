#pragma once
// Windows of the program fit the screen and their titles: a window that is placed or grows is
// moved (and, if it is larger than the screen, shrunk) so that its frame lies inside the screen's
// free area, and a dialog is wide enough for its caption.

class QWidget;

namespace velora::core::ui {

// Moves the top-level window so that its frame lies inside the available geometry of its screen
// (the primary screen for a window not shown yet).
void KeepInsideScreen(QWidget& window);

// Gives the window a minimum width that shows its whole title beside the window manager's
// buttons.
void WidenForTitle(QWidget& window);

}  // namespace velora::core::ui
