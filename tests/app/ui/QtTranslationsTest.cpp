// Qt's standard dialogs and buttons speak Danish once the program has installed Qt's catalogue.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTranslator>

#include "app/QtTranslations.h"

namespace velora::app {
namespace {

TEST(QtTranslationsTest, StandardButtonsAndFileDialogsSpeakDanish) {
    QTranslator translator;
    ASSERT_TRUE(InstallDanishQtTexts(translator));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuller"));
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    // The labels carry their mnemonic ("&Filnavn:").
    EXPECT_TRUE(files.labelText(QFileDialog::LookIn).remove(u'&').startsWith(u"Kig i"));
    EXPECT_TRUE(files.labelText(QFileDialog::FileName).remove(u'&').startsWith(u"Filnavn"));
    QCoreApplication::removeTranslator(&translator);
}

}  // namespace
}  // namespace velora::app
