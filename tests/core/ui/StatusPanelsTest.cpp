// The status bar's fields against plain labels of the same kind: what the user sees.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include "core/ui/StatusPanels.h"

namespace velora::core::ui {
namespace {

// The count field keeps a fixed size while the longest count fits it; it must look exactly as a
// label whose size follows its text, and a font too large for that size must not clip the count.
TEST(StatusPanelsTest, CountFieldLooksAsALabelThatFollowsItsText) {
    struct Case {
        int pointSize;  // 0: the application's font
        QString count;
    };
    const Case cases[] = {
        {0, QStringLiteral("N: 0")},      {0, QStringLiteral("N: 4396")},
        {0, QStringLiteral("N: 30001")},  {0, QStringLiteral("N: 100052")},
        {20, QStringLiteral("N: 7")},     {20, QStringLiteral("N: 100000")},
        {20, QStringLiteral("N: 88888")},
    };
    for (const Case& c : cases) {
        QStatusBar panelsBar;
        QStatusBar plainBar;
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
        for (QStatusBar* bar : {&panelsBar, &plainBar}) {
            bar->resize(640, bar->sizeHint().height());
            bar->show();
        }
        QApplication::processEvents();
        // A first count before the one compared, and a longer one: the field shows a run's
        // later texts, and a count after one that did not fit.
        for (const QString& text :
             {QStringLiteral("N: 1"), QStringLiteral("N: 1000000"), c.count}) {
            panels.ShowMessage(QStringLiteral("Måling"));
            panels.ShowCount(text);
            panels.ShowAxisNames(QStringLiteral("t/s"), QStringLiteral("U/V"));
            plain[0]->setText(QStringLiteral("Måling"));
            plain[1]->setText(text);
            plain[2]->setText(QStringLiteral("t/s"));
            plain[3]->setText(QStringLiteral("U/V"));
            QApplication::processEvents();
        }
        ASSERT_EQ(panelsBar.size(), plainBar.size()) << c.count.toStdString();
        EXPECT_EQ(panels.CountField()->geometry(), plain[1]->geometry())
            << c.pointSize << " " << c.count.toStdString();
        EXPECT_GE(panels.CountField()->contentsRect().width(),
                  panels.CountField()->fontMetrics().horizontalAdvance(c.count));
        EXPECT_TRUE(panelsBar.grab().toImage() == plainBar.grab().toImage())
            << c.pointSize << " " << c.count.toStdString();
    }
}

}  // namespace
}  // namespace velora::core::ui
