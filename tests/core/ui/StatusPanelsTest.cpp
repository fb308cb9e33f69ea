// The status bar's fields against plain labels of the same kind, in main windows: what the user
// sees.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <array>
#include <string>

#include "core/ui/StatusPanels.h"

namespace velora::core::ui {
namespace {

// The count and the readout fields keep a fixed size while their text surely fits; they must
// look exactly as labels whose size follows their text, and a text or a font too large for that
// size must not be clipped.
TEST(StatusPanelsTest, FieldsLookAsLabelsThatFollowTheirText) {
    struct Case {
        int pointSize;  // 0: the application's font
        QString count, x, y;
    };
    const Case cases[] = {
        {0, QStringLiteral("N: 0"), QStringLiteral("t:    0,00"), QStringLiteral("U:    0,00")},
        {0, QStringLiteral("N: 4396"), QStringLiteral("t:  219,75"), QStringLiteral("U: -12,345")},
        {0, QStringLiteral("N: 30001"), QStringLiteral("x: 1024"), QStringLiteral("y: 768")},
        {0, QStringLiteral("N: 100052"), QStringLiteral("f: 1234,5, A# -0,49"),
         QStringLiteral("U:    1,931E-9")},
        {0, QStringLiteral("N: 12"), QStringLiteral("λ:  532,00"), QStringLiteral("Ü:  WWWWWWW")},
        {20, QStringLiteral("N: 7"), QStringLiteral("t:    0,05"), QStringLiteral("U:    1,25")},
        {20, QStringLiteral("N: 100000"), QStringLiteral("t: 5000,00"), QStringLiteral("U: -0,1")},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.pointSize) + " " + c.count.toStdString() + " " +
                                 c.x.toStdString() + " " + c.y.toStdString();
        // As in the main window, which lays its status bar out before it shows.
        QMainWindow panelsWindow;
        QMainWindow plainWindow;
        QStatusBar& panelsBar = *panelsWindow.statusBar();
        QStatusBar& plainBar = *plainWindow.statusBar();
        if (c.pointSize > 0) {
            QFont font = QApplication::font();
            font.setPointSize(c.pointSize);
            panelsBar.setFont(font);
            plainBar.setFont(font);
        }
        StatusPanels panels(&panelsBar);
        // The fields as labels whose size follows the text.
        const std::pair<const char*, int> fields[] = {{"MessagePanel", 120},
                                                      {"Npanel", 70},
                                                      {"xPanel", 90},
                                                      {"YPanel", 90},
                                                      {"LambdaPanel", 60}};
        QLabel* plain[5];
        for (int i = 0; i < 5; ++i) {
            plain[i] =
                MakeStatusField(QString::fromLatin1(fields[i].first), fields[i].second, &plainBar);
            plainBar.addWidget(plain[i], i == 0 ? 1 : 0);
        }
        // The main window shows its first texts before it shows itself, when its status bar
        // has been laid out at a size of its own.
        for (QStatusBar* bar : {&panelsBar, &plainBar}) {
            bar->resize(100, 30);
            bar->layout()->activate();
        }
        panels.ShowCount(QStringLiteral("N: 0"));
        panels.ShowAxisNames(QStringLiteral("t: 0"), QStringLiteral("U: 0"));
        plain[1]->setText(QStringLiteral("N: 0"));
        plain[2]->setText(QStringLiteral("t: 0"));
        plain[3]->setText(QStringLiteral("U: 0"));
        for (QMainWindow* window : {&panelsWindow, &plainWindow}) {
            window->setCentralWidget(new QWidget);
            window->resize(720, 200);
            window->show();
        }
        QApplication::processEvents();
        const QLabel* steady[] = {panels.CountField(), panels.XField(), panels.YField()};
        // Texts too long for the window are clipped as the labels' are.
        auto expectAsPlain = [&](const char* stage, bool room) {
            ASSERT_EQ(panelsBar.size(), plainBar.size()) << name << stage;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(steady[i]->geometry(), plain[i + 1]->geometry()) << name << stage;
                EXPECT_TRUE(!room ||
                            steady[i]->contentsRect().width() >=
                                steady[i]->fontMetrics().horizontalAdvance(steady[i]->text()))
                    << name << stage;
            }
            EXPECT_TRUE(panelsBar.grab().toImage() == plainBar.grab().toImage()) << name << stage;
        };
        // A run's first texts, then texts too long and the case's texts after them.
        const QString tooLong = QStringLiteral("t: 123456789012345");
        const std::array<std::array<QString, 3>, 3> texts = {{
            {QStringLiteral("N: 1"), QStringLiteral("t: 0"), QStringLiteral("U: 0")},
            {QStringLiteral("N: 1000000"), tooLong, tooLong},
            {c.count, c.x, c.y},
        }};
        for (const auto& [count, x, y] : texts) {
            panels.ShowMessage(QStringLiteral("Måling"));
            panels.ShowCount(count);
            panels.ShowAxisNames(x, y);
            plain[0]->setText(QStringLiteral("Måling"));
            plain[1]->setText(count);
            plain[2]->setText(x);
            plain[3]->setText(y);
            QApplication::processEvents();
            expectAsPlain(count == texts[0][0] ? " (first)" : "", x != tooLong);
        }

        // A text set on the field itself, past the panels, is not clipped either.
        panels.XField()->setText(tooLong);
        plain[2]->setText(tooLong);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(panels.XField()->geometry(), plain[2]->geometry()) << name;
    }
}

}  // namespace
}  // namespace velora::core::ui
