// The least a Qt Widgets program does before its first paint: an application object and one
// empty top-level window of the main window's first size. The start-up benchmark starts it the
// same way as the program, as the floor to measure the program's start against.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(720, 540);
    window.show();
    return QApplication::exec();
}
