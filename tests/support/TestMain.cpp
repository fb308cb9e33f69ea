// Test main: a Qt application on the offscreen platform (widgets for the GUI tests), then
// GoogleTest.

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef VELORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
