// Shipped files are found beside the program, wherever its build folder lies.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "core/text/SharedDataFiles.h"

namespace velora::core::text {
namespace {

TEST(SharedDataFilesTest, TheBuildFindsShippedFilesBesideItsPrograms) {
    // Without the source tree's hint the program relies on its own place alone.
    const QByteArray sourceDir = qgetenv("VELORA_SOURCE_DIR");
    qunsetenv("VELORA_SOURCE_DIR");
    const QString vernier = FindShippedFile(QStringLiteral("vernier.ini"));
    const QString manual = FindShippedFile(QStringLiteral("manual/velora.html"));
    const QString missing = FindShippedFile(QStringLiteral("findes-ikke.ini"));
    qputenv("VELORA_SOURCE_DIR", sourceDir);

    const QString beside =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/velora/");
    EXPECT_EQ(vernier, QFileInfo(beside + QStringLiteral("vernier.ini")).canonicalFilePath());
    EXPECT_FALSE(vernier.isEmpty());
    EXPECT_EQ(manual, QFileInfo(beside + QStringLiteral("manual/velora.html")).canonicalFilePath());
    EXPECT_TRUE(missing.isEmpty());
}

}  // namespace
}  // namespace velora::core::text
