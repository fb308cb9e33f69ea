// The program's icon comes once the main window has painted, and comes then.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "app/ui/DeferredWindowIcon.h"

namespace velora::app::ui {
namespace {

TEST(DeferredWindowIcon, TheIconIsSetAfterTheFirstPaint) {
    QApplication::setWindowIcon(QIcon());
    QWidget window;
    window.resize(120, 80);
    int made = 0;
    SetWindowIconAfterFirstPaint(window, [&made] {
        ++made;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    });
    QApplication::processEvents();
    EXPECT_EQ(made, 0);  // not shown, not painted
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&made] { return made > 0; }, 2000));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    window.update();
    QApplication::processEvents();
    EXPECT_EQ(made, 1);  // once only
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
}  // namespace velora::app::ui
